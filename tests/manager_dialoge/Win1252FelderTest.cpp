#include "DV_EMailTest.h"
#include "DV_InternetEinstellungen.h"
#include "DV_Mail.h"
#include "DV_Opt.h"
#include "DV_ProgrammEinstellungen.h"
#include "DV_astart.h"
#include "DatenAbrufEinstellungen.h"
#include "LumivarEinstellungen.h"

#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "KonfigSatz.h"
#include "LocaleGuard.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every dialog whose fields go into a Windows-1252 file, opened on stored data, with the
// names of its OK and Abbruch buttons. The action runs while the dialog is shown and
// must close it.
class Win1252FelderTest : public DialogTest {
protected:
    using t_Aktion = std::function<void(QWidget *)>;
    struct t_Dialog {
        const char *name;
        std::function<bool(const t_Aktion &)> oeffnen;
        const char *ok;
        const char *abbruch; // nullptr: the window's close box
    };

    Win1252FelderTest()
    {
        programmTask.Art = ta_Programm;
        programmTask.Programmdatei = QStringLiteral("/opt/mess/prog");
        AnzeigeTaskInitialisieren(anzeigeTask);
        anzeigeTask.Ausgabe.Typ = aa_ExportDatei; // shows the export file
        anzeigeTask.Ausgabe.Drucker = -1;
        TaskNachArtVorbelegen(internetTask, ta_Internet, {});
        TaskNachArtVorbelegen(abrufTask, ta_Datenabruf, {});
        mailTask.Art = ta_EMail;
        mailTask.Nummer = 7;
        mailTask.Programmdatei = QStringLiteral("anna@example.org");
        mailTask.Parameter = QStringLiteral("Bericht");
        einstellungen.SendVia = 1;
    }

    // The dialogs, each opened on its own data.
    t_Dialog programm{"program task", [this](const t_Aktion &a) { return bearbeiten(programmForm, programmTask, a); },
                      "OkKnopf", "AbbruchKnopf"};
    t_Dialog anzeige{"display task", [this](const t_Aktion &a) { return bearbeiten(anzeigeForm, anzeigeTask, a); },
                     "OkKnopf", "AbbruchKnopf"};
    t_Dialog internet{"internet task", [this](const t_Aktion &a) { return bearbeiten(internetForm, internetTask, a); },
                      "OkKnopf", "AbbruchKnopf"};
    t_Dialog abruf{"data retrieval task", [this](const t_Aktion &a) { return bearbeiten(abrufForm, abrufTask, a); },
                   "OkKnopf", "AbbruchKnopf"};
    t_Dialog mail{"e-mail task", [this](const t_Aktion &a) { return bearbeiten(mailForm, mailTask, a); }, "OkKnopf",
                  "AbbruchKnopf"};
    t_Dialog optionen{"options",
                      [this](const t_Aktion &a) {
                          ImModalenDialog(a);
                          return optionenForm.OptionenBearbeiten(konfig, einstellungen);
                      },
                      "btOK", "btCancel"};
    t_Dialog automatik{"automatic start",
                       [this](const t_Aktion &a) {
                           ImModalenDialog([a](QWidget *d) {
                               // The watched mask is open to typing in the mode "nach Update".
                               Kind<QComboBox>(d, "AutoStart_Modus_Auswahl")->setCurrentIndex(2);
                               a(d);
                           });
                           return automatikForm.Ausfuehren(autoSatz);
                       },
                       "OkKnopf", "AbbruchKnopf"};
    t_Dialog testMail{"test e-mail",
                      [this](const t_Aktion &a) {
                          ImModalenDialog(a);
                          ShowSendTestEMail(einstellungen, nullptr);
                          return false;
                      },
                      nullptr, nullptr};

    static void schliessen(QWidget *d, const char *knopf)
    {
        if (knopf)
            Klick(d, knopf);
        else
            d->close();
    }

    const LocaleGuard locale{QLocale(QLocale::German, QLocale::Germany)};
    t_MailTexte texte;
    t_TaskObjekt programmTask;
    t_TaskObjekt anzeigeTask;
    t_TaskObjekt internetTask;
    t_TaskObjekt abrufTask;
    t_TaskObjekt mailTask;
    t_KonfigSatz konfig;
    TEmailSettings einstellungen;
    t_AutoStartSatz autoSatz;
    TForm_ProgrammEinstellungen programmForm;
    TForm_LumivarEinstellungen anzeigeForm;
    TForm_InternetEinstellungen internetForm;
    TForm_DatenAbrufEinstellungen abrufForm;
    TForm_eMailEinstellungen mailForm{einstellungen};
    TFoSettingsDV optionenForm;
    TFrmAutomatischerProgrammstart automatikForm;
};

// Types the text character by character as a keyboard of its language does (QTest's
// key clicks take ASCII only).
void Tippen(QWidget *feld, const QString &text)
{
    for (const char32_t zeichen : text.toUcs4()) {
        const QString z = QString::fromUcs4(&zeichen, 1);
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, z);
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, z);
        QApplication::sendEvent(feld, &los);
    }
}

} // namespace

// Typed or pasted, a character that Windows-1252 has not never enters a field that is
// stored in such a file; the characters it has go in as usual. Each refusal beeps, and a
// tool tip at the field says why: it names the refused characters, except in the masked
// password field, whose tip shows nothing of what was typed.
TEST_F(Win1252FelderTest, FieldsRefuseTypedAndPastedCharactersOutsideWindows1252)
{
    const QString kHinweis = QStringLiteral("Zeichen, die nicht gespeichert werden können, werden nicht angenommen");
    const struct {
        const t_Dialog &dialog;
        const char *feld;
    } kFaelle[] = {
        {programm, "Programmdatei_Eingabe"},
        {programm, "Parameter_Eingabe"},
        {programm, "FreitextKommentar_Eingabe"},
        {anzeige, "Parameterdatei_Eingabe"},
        {anzeige, "ExportDatei_Eingabe"},
        {internet, "Parameterdatei_Eingabe"},
        {abruf, "Parameterdatei_Eingabe"},
        {mail, "Programmdatei_Eingabe"},
        {mail, "Parameter_Eingabe"},
        {optionen, "edLumivarPath"},
        {optionen, "edFromName"},
        {optionen, "edHost"},
        {optionen, "edUser"},
        {optionen, "edPassword"},
        {automatik, "Ueberwachung_Edit"},
        {testMail, "Edit1"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(std::string(f.dialog.name) + " " + f.feld);
        bediener.eintraege.clear();
        QString getippt;
        QString passwort;
        QString eingefuegt;
        QString gutEingefuegt;
        QStringList hinweise;
        QList<int> pieptoene;
        bool maskiert = false;
        f.dialog.oeffnen([&](QWidget *d) {
            auto *edit = Kind<QLineEdit>(d, f.feld);
            maskiert = edit->echoMode() != QLineEdit::Normal;
            // What the field says after each step: the beeps so far, and after a refusal
            // its tool tip.
            const auto merken = [&] {
                pieptoene.append(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen));
                if (pieptoene.size() < 4)
                    hinweise.append(QToolTip::isVisible() ? QToolTip::text() : QString());
            };
            Fokussieren(edit);
            edit->clear();
            Tippen(edit, QStringLiteral("Łódź"));
            getippt = edit->text();
            merken();
            edit->clear();
            Tippen(edit, QStringLiteral("geheimł"));
            passwort = edit->text();
            merken();
            edit->clear();
            QApplication::clipboard()->setText(QStringLiteral("/opt/Ωmega"));
            QTest::keySequence(edit, QKeySequence::Paste);
            eingefuegt = edit->text();
            merken();
            QApplication::clipboard()->setText(QStringLiteral("/opt/Omega"));
            QTest::keySequence(edit, QKeySequence::Paste);
            gutEingefuegt = edit->text();
            merken();
            schliessen(d, f.dialog.abbruch);
        });
        EXPECT_EQ(getippt, QStringLiteral("ód"));
        EXPECT_EQ(passwort, QStringLiteral("geheim"));
        EXPECT_EQ(eingefuegt, QString());
        EXPECT_EQ(gutEingefuegt, QStringLiteral("/opt/Omega"));
        // "Łódź" is refused twice, "geheimł" and the paste once each, the good paste not.
        EXPECT_EQ(pieptoene, (QList<int>{2, 3, 4, 4}));
        if (maskiert) {
            EXPECT_EQ(hinweise, QStringList(3, kHinweis + u'.'));
        } else {
            EXPECT_EQ(hinweise, (QStringList{kHinweis + QStringLiteral(": ź"), kHinweis + QStringLiteral(": ł"),
                                             kHinweis + QStringLiteral(": Ω")}));
        }
    }
    EXPECT_EQ(bediener.texte(), QStringList());
}

// What came in without typing (a picked file name, a multi-line text) is checked at OK:
// the message names the characters, the dialog stays open, and nothing is stored.
TEST_F(Win1252FelderTest, OkNamesCharactersOutsideWindows1252AndKeepsTheDialogOpen)
{
    const struct {
        const t_Dialog &dialog;
        const char *feld;
        const char *text;
        const char *zeichen;
    } kFaelle[] = {
        {programm, "Programmdatei_Eingabe", "/opt/Ωmega/prog", "Ω"},
        {anzeige, "Parameterdatei_Eingabe", "/para/Łódź.VPA", "Ł ź"},
        {mail, "Memo1", "Grüße aus Łódź 😀", "Ł ź 😀"},
        {mail, "Anhang_Liste", "/daten/Bericht.PDF\n/daten/Ωmega.csv", "Ω"},
        {optionen, "edMirtonelPath", "/opt/Ωmega/mirtonel", "Ω"},
        {automatik, "Ueberwachung_Edit", "/daten/Ωmega*.dat", "Ω"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(std::string(f.dialog.name) + " " + f.feld);
        bediener.eintraege.clear();
        const QByteArray programmVorher = TaskBytes(programmTask);
        const QByteArray anzeigeVorher = TaskBytes(anzeigeTask);
        const QString mirtonelVorher = konfig.MirtonelProgramm;
        bool offen = false;
        bool fokus = false;
        const bool gespeichert = f.dialog.oeffnen([&](QWidget *d) {
            QWidget *feld = Kind<QWidget>(d, f.feld);
            if (auto *memo = qobject_cast<QPlainTextEdit *>(feld))
                memo->setPlainText(QString::fromUtf8(f.text));
            else
                qobject_cast<QLineEdit *>(feld)->setText(QString::fromUtf8(f.text));
            Klick(d, f.dialog.ok);
            offen = d->isVisible();
            fokus = d->focusWidget() == feld;
            schliessen(d, f.dialog.abbruch);
        });
        EXPECT_TRUE(offen);
        EXPECT_TRUE(fokus);
        EXPECT_FALSE(gespeichert);
        EXPECT_EQ(bediener.texte(),
                  QStringList{QStringLiteral("Der Text enthält Zeichen, die nicht gespeichert werden können: ")
                              + QString::fromUtf8(f.zeichen)});
        EXPECT_EQ(TaskBytes(programmTask), programmVorher);
        EXPECT_EQ(TaskBytes(anzeigeTask), anzeigeVorher);
        EXPECT_EQ(konfig.MirtonelProgramm, mirtonelVorher);
    }
}
