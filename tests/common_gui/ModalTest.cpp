#include "Modal.h"

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

// A dialog helper whose dialog never opened is forgotten at the end of its test, so that
// its action does not answer the dialog of a later test.
TEST(ImModalenDialog, ATimerWhoseDialogNeverOpenedEndsWithTheTest)
{
    bool frueheresAngefasst = false;
    ImModalenDialog([&](QWidget *dialog) {
        frueheresAngefasst = true;
        static_cast<QDialog *>(dialog)->reject();
    });
    ModaleDialogeVergessen(); // what the test main does at the end of a test

    bool beantwortet = false;
    ImModalenDialog([&](QWidget *dialog) {
        beantwortet = true;
        static_cast<QDialog *>(dialog)->accept();
    });
    QDialog dialog;
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(beantwortet);
    EXPECT_FALSE(frueheresAngefasst);
}
