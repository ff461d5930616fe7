#include "FensterRahmen.h"

#include "QtDrucken.h"

#include <gtest/gtest.h>

// A frame that reaches beyond the right or the bottom edge moves back by as much; one
// wider or higher than the screen keeps its title bar on the screen, at the left or top
// edge; one above or left of the screen stays where it is.
TEST(RahmenImBildschirm, MovesTheFrameBackFromTheRightAndTheBottom)
{
    const QRect kBildschirm(0, 0, 1024, 768);
    const struct {
        QRect rahmen;
        QPoint ergebnis;
    } kFaelle[] = {
        {QRect(100, 80, 906, 485), QPoint(100, 80)},   {QRect(118, 283, 906, 485), QPoint(118, 283)},
        {QRect(300, 200, 906, 485), QPoint(118, 200)}, {QRect(100, 400, 906, 485), QPoint(100, 283)},
        {QRect(700, 700, 906, 485), QPoint(118, 283)}, {QRect(100, 50, 906, 1553), QPoint(100, 0)},
        {QRect(300, 50, 1300, 485), QPoint(0, 50)},    {QRect(-50, -20, 906, 485), QPoint(-50, -20)},
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(RahmenImBildschirm(f.rahmen, kBildschirm), f.ergebnis) << ::testing::PrintToString(f.rahmen);
    // The available area of a screen with a panel at its top.
    EXPECT_EQ(RahmenImBildschirm(QRect(100, 500, 906, 485), QRect(0, 30, 1024, 738)), QPoint(100, 283));
    EXPECT_EQ(RahmenImBildschirm(QRect(100, 50, 906, 1000), QRect(0, 30, 1024, 738)), QPoint(100, 30));
}
