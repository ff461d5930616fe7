/*
 * Tests the transfer dialog shown with show() and no task. The tests check that changing the
 * time-out rebuilds the range comment, with the free comment following by the same start rule, and
 * that Bearbeiten starts LV_Trans.EXE from lumivar under the test root or reports its absence.
 */
#include "DV_TransferEinstellungen.h"

#include "DialogTestHilfe.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "NumEdit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TransferDialogTest : public DialogTest {
protected:
    TForm_TransferEinstellungen form;
};

} // namespace

// Nothing opens the form with a task; the time-out list is the one control that
// rebuilds its comment.
TEST_F(TransferDialogTest, CommentNamesTheRangeAndTheFreeCommentFollows)
{
    EXPECT_EQ(Form_TransferEinstellungen, &form);
    const struct {
        double von, bis;
        const char *frei;
        const char *standard;
        const char *freiNachher;
    } kFaelle[] = {
        {1, 5, "", "Transfer-Vorgänge: von 1 bis 5", "Transfer-Vorgänge: von 1 bis 5"},
        {2, 99, "Transfer-Vorgänge: von 1", "Transfer-Vorgänge: von 2 bis 99", "Transfer-Vorgänge: von 2 bis 99"},
        {3, 4, "Nachtlauf", "Transfer-Vorgänge: von 3 bis 4", "Nachtlauf"},
    };
    form.show();
    auto *timeout = Kind<QComboBox>(&form, "Timeout_Auswahl");
    for (const auto &f : kFaelle) {
        Kind<TNumEdit>(&form, "Von_Edit")->SetValue(f.von);
        Kind<TNumEdit>(&form, "Bis_Edit")->SetValue(f.bis);
        Kind<QLineEdit>(&form, "FreitextKommentar_Eingabe")->setText(QString::fromUtf8(f.frei));
        // Stepping the index modulo 5 changes the selection in every row, and each change rebuilds
        // the comment from the current range. In row 2, "Transfer-Vorgänge: von 1" starts the old
        // default "…von 1 bis 5", so it follows. In row 3, "Nachtlauf" stays.
        timeout->setCurrentIndex((timeout->currentIndex() + 1) % 5);
        EXPECT_EQ(Kind<QLineEdit>(&form, "StandardKommentar_Eingabe")->text(), QString::fromUtf8(f.standard));
        EXPECT_EQ(Kind<QLineEdit>(&form, "FreitextKommentar_Eingabe")->text(), QString::fromUtf8(f.freiNachher));
    }
}

TEST_F(TransferDialogTest, EditStartsTheTransferProgramOfTheDisplayProgramFolder)
{
    helferKopie(ordner.wurzel() + QStringLiteral("/lumivar/LV_Trans.EXE"));
    form.show();
    Klick(&form, "Bearbeiten_Knopf");
    // The transfer program is started with no arguments.
    EXPECT_TRUE(helferLief());
    EXPECT_EQ(helferArgumente(), QStringList{});
    EXPECT_TRUE(bediener.texte().isEmpty());
}

TEST_F(TransferDialogTest, AMissingTransferProgramIsReported)
{
    form.show();
    Klick(&form, "Bearbeiten_Knopf");
    // The message names the full path of the missing program.
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Fehler beim Ausführen von ") + ordner.wurzel()
                                            + QStringLiteral("/lumivar/LV_Trans.EXE")});
}
