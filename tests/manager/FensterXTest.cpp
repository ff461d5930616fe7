// Windows under a real X server with a window manager: what the offscreen platform cannot
// show. This program runs under Xvfb with openbox (marvik_add_test ... X).

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The session itself: a window gets a frame from the window manager, so its frame is
// larger than its client area, and a dialog shown above its parent becomes the active one.
TEST(FensterXTest, AWindowGetsAFrameAndItsDialogTheFocus)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QMainWindow fenster;
    fenster.resize(400, 300);
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.frameGeometry().height() > fenster.geometry().height(); }, 5000));

    QDialog dialog(&fenster);
    dialog.show();
    // A dialog counts as active while its parent is; the focus tells which one the window
    // manager gave the keyboard.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == dialog.windowHandle(); }, 5000));
}

} // namespace
