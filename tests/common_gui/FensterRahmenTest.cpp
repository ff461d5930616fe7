#include "FensterRahmen.h"

#include "QtDrucken.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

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

// A dialog's frame lies wholly within the screen area: one beyond any edge moves back onto
// it by as much, one larger than the area stands at its left or top edge.
TEST(RahmenGanzImBildschirm, MovesTheFrameOntoTheScreenFromEveryEdge)
{
    const QRect kBildschirm(0, 30, 1024, 738); // a panel at the top
    const struct {
        QRect rahmen;
        QPoint ergebnis;
    } kFaelle[] = {
        {QRect(222, 100, 580, 538), QPoint(222, 100)}, // inside
        {QRect(162, -20, 580, 538), QPoint(162, 30)},  // title bar above the area
        {QRect(-40, 200, 580, 538), QPoint(0, 200)},   // left of the screen
        {QRect(600, 200, 580, 538), QPoint(444, 200)}, // beyond the right edge
        {QRect(229, 425, 447, 381), QPoint(229, 387)}, // beyond the bottom edge
        {QRect(900, 700, 580, 538), QPoint(444, 230)}, // beyond the bottom right corner
        {QRect(100, 100, 1100, 800), QPoint(0, 30)},   // larger than the area
    };
    for (const auto &f : kFaelle)
        EXPECT_EQ(RahmenGanzImBildschirm(f.rahmen, kBildschirm), f.ergebnis) << ::testing::PrintToString(f.rahmen);
}

// The application keeps a dialog within the screen (800 x 800 offscreen, where a frame is 2
// pixels wide): shown at a place off the screen, and grown beyond an edge while it is shown.
TEST(DialogeImBildschirm, ADialogLiesWithinTheScreenWhenShownAndWhenItGrows)
{
    QDialog dialog;
    ASSERT_EQ(dialog.screen()->availableGeometry(), QRect(0, 0, 800, 800));
    dialog.resize(300, 200);
    dialog.move(-50, 700);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.frameGeometry(), QRect(0, 596, 304, 204)) << "shown";

    const struct {
        QPoint ort;    // of the frame
        QSize groesse; // grown to
        QRect rahmen;
    } kFaelle[] = {
        {{100, 100}, {300, 200}, {100, 100, 304, 204}},
        {{600, 650}, {300, 200}, {496, 596, 304, 204}},
        {{50, 50}, {900, 300}, {0, 50, 800, 304}},
        {{50, 50}, {300, 1000}, {50, 0, 304, 800}},
    };
    for (const auto &f : kFaelle) {
        dialog.resize(100, 100);
        dialog.move(f.ort);
        dialog.resize(f.groesse);
        EXPECT_EQ(dialog.frameGeometry(), f.rahmen) << ::testing::PrintToString(f.rahmen);
    }
}
