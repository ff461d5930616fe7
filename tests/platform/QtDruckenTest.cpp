/*
 * Checks that gtest prints QString quoted, QStringList one quoted item per line or {} when empty,
 * and QByteArray as a count plus hex bytes.
 */
#include "QtDrucken.h"

#include <gtest/gtest.h>

TEST(QtDrucken, ShowsTextListsAndBytesReadably)
{
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("Übung")), "\"Übung\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("a"), QStringLiteral("b")}), "{\n  \"a\"\n  \"b\"\n}");
    EXPECT_EQ(::testing::PrintToString(QStringList{}), "{}");
    EXPECT_EQ(::testing::PrintToString(QByteArray("\x01\xff", 2)), "2 bytes: 01 ff");
}
