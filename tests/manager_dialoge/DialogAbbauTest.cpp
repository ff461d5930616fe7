#include "DV_EMailTest.h"
#include "DV_InternetEinstellungen.h"
#include "DV_Mail.h"
#include "DV_Opt.h"
#include "DV_ProgrammEinstellungen.h"
#include "DV_TransferEinstellungen.h"
#include "DV_VerarbeitungEinstellungen.h"
#include "DatenAbrufEinstellungen.h"
#include "LumivarEinstellungen.h"

#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TEmailSettings &einstellungen()
{
    static TEmailSettings e;
    return e;
}

// A dialog and, for a task dialog, the kind of task it edits.
struct Dialog {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> erzeugen;
    int art; // -1: no task dialog
};

const Dialog kDialoge[] = {
    {"Programm", [] { return std::make_unique<TForm_ProgrammEinstellungen>(); }, ta_Programm},
    {"Internet", [] { return std::make_unique<TForm_InternetEinstellungen>(); }, ta_Internet},
    {"Verarbeitung", [] { return std::make_unique<TForm_VerarbeitungEinstellungen>(); }, ta_Verarbeitung},
    {"Transfer", [] { return std::make_unique<TForm_TransferEinstellungen>(); }, ta_Programm},
    {"Lumivar", [] { return std::make_unique<TForm_LumivarEinstellungen>(); }, ta_Lumivar},
    {"Abfrage", [] { return std::make_unique<TForm_LumivarEinstellungen>(); }, ta_Abfrage},
    {"DatenAbruf", [] { return std::make_unique<TForm_DatenAbrufEinstellungen>(); }, ta_Datenabruf},
    {"Mail", [] { return std::make_unique<TForm_eMailEinstellungen>(einstellungen()); }, ta_EMail},
    {"Optionen", [] { return std::make_unique<TFoSettingsDV>(); }, -1},
    {"TestEMail", [] { return std::make_unique<TFoSendTestEMail>(); }, -1},
};

} // namespace

// A dialog destroyed while one of its fields has the focus, after it has edited a task
// (so that its change handlers are attached): the focus leaves the field while the
// dialog's widgets are destroyed, when the dialog's own part is gone, and no handler of
// the dialog may run then.
TEST_F(DialogTest, ADialogIsDestroyedWhileAFieldHasTheFocus)
{
    for (const Dialog &d : kDialoge) {
        const int felder = static_cast<int>(d.erzeugen()->findChildren<QLineEdit *>().size());
        for (int i = 0; i < felder; ++i) {
            std::unique_ptr<QDialog> dialog = d.erzeugen();
            QLineEdit *feld = dialog->findChildren<QLineEdit *>().at(i);
            SCOPED_TRACE(std::string(d.name) + " " + feld->objectName().toStdString());
            if (d.art >= 0) {
                t_TaskObjekt task;
                TaskNachArtVorbelegen(task, static_cast<quint8>(d.art), /*logOrdner=*/{});
                ImModalenDialog([](QWidget *offen) { Klick(offen, "AbbruchKnopf"); });
                EXPECT_FALSE(static_cast<TDV_TaskDialog *>(dialog.get())->TaskBearbeiten(task));
            }
            if (!feld->isVisibleTo(dialog.get()) || !feld->isEnabled())
                continue;
            dialog->show();
            Fokussieren(feld);
            ASSERT_TRUE(feld->hasFocus());
            dialog.reset();
        }
    }
}
