/*
 * Tests for the options dialog, which is opened modally through OptionenBearbeiten on the
 * fixture's configuration record and mail settings. Each test queues operator actions with
 * ImModalenDialog, and they run once the dialog shows. The tests then check whether the call
 * reports the dialog as confirmed and what it wrote back to konfig and settings. Other tests cover
 * the send-method radio buttons and the read-only state of the mail edits, the file-selection
 * buttons, the help signal, the modal test-mail dialog against a local SMTP test server, and
 * translation by component tag.
 */
#include "DV_Opt.h"

#include "BedienerAufzeichnung.h"
#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "KR_SPR_Auswerten.h"
#include "KonfigSatz.h"
#include "LocaleGuard.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// German locale installed for each test by the fixture's LocaleGuard, so texts and number parsing
// follow German rules.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

// Types the text over the edit's text, as the operator would: a read-only edit keeps it.
void tippen(QWidget *dialog, const char *edit, const QString &text)
{
    // A missing edit is skipped silently. selectAll makes the typed keys replace the old text
    // rather than append to it.
    if (auto *e = Kind<QLineEdit>(dialog, edit)) {
        e->selectAll();
        QTest::keyClicks(e, text);
    }
}

QString text(QWidget *dialog, const char *edit)
{
    // Returns an empty string when no edit of that name exists, so a wrong name shows up as a
    // mismatch in the expected list.
    const auto *e = Kind<QLineEdit>(dialog, edit);
    return e ? e->text() : QString();
}

// The fixture fills the record and settings with distinct values so that each field's round trip
// through the dialog can be told apart. The sender address carries surrounding blanks and a tab to
// show trimming.
class Optionen : public UmgebungTest {
protected:
    Optionen()
    {
        konfig.ListenPfad = QStringLiteral("/daten/listen/");
        konfig.LumivarProgramm = QStringLiteral("/opt/Lumivar/lumivar");
        konfig.CorbaltProgramm = QStringLiteral("/opt/Corbalt/corbalt");
        // Kept as written, placeholder included: the load test expects this exact text both in the
        // edit and back in the record.
        konfig.QuessaProgramm = QStringLiteral("[&IMPO_PROG]quessa");
        konfig.MirtonelProgramm = QStringLiteral("/opt/Mirtonel/mirtonel");
        konfig.LinksAufloesen = true;
        konfig.NachholMinuten = 5;
        // SendVia 1 selects the rbSmtp button, per the load test and the method table further
        // down.
        settings.SendVia = 1;
        settings.FromAddress = QStringLiteral("  dorvant@example.org \t");
        settings.SenderAddress = QStringLiteral("Dorvant Leitstand");
        settings.Host = QStringLiteral("mail.example.org");
        settings.UserName = QStringLiteral("anna");
        settings.Password = QStringLiteral("geheim");
        settings.TestAddress = QStringLiteral("test@example.org");
    }

    // Opens the dialog, lets the action work on it and returns the result.
    bool bearbeiten(const std::function<void(QWidget *)> &aktion)
    {
        // Must come before the call: OptionenBearbeiten blocks in its modal loop, and the queued
        // action is what ends it.
        ImModalenDialog(aktion);
        // Returns true only when the operator confirms with btOK; Cancel and closing the window
        // both return false.
        return form.OptionenBearbeiten(konfig, settings);
    }

    const LocaleGuard locale{kDeutsch};
    t_MailTexte texte;
    t_KonfigSatz konfig;
    TEmailSettings settings;
    TFoSettingsDV form;
};

} // namespace

TEST_F(Optionen, LoadsEveryFieldAndStoresItBackUnchanged)
{
    QStringList geladen;
    bool konfigSichtbar = true;
    bool maskiert = false;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        // The order here must match the expected list below, one entry per edit.
        for (const char *e : {"ParaPfadName_EditFeld", "edLumivarPath", "edCorbaltPath", "edQuessaPath",
                              "edMirtonelPath", "Nachhol_Edit", "edFromAddr", "edFromName", "edHost", "edUser",
                              "edPassword"})
            geladen.append(text(d, e));
        geladen.append(Kind<QCheckBox>(d, "LinksAufloesen_Schalter")->isChecked() ? QStringLiteral("links")
                                                                                 : QStringLiteral("-"));
        geladen.append(Kind<QRadioButton>(d, "rbSmtp")->isChecked() ? QStringLiteral("smtp") : QStringLiteral("-"));
        // The configuration-path edit exists but is hidden on this form.
        konfigSichtbar = !Kind<QLineEdit>(d, "edKonfigPath")->isHidden();
        maskiert = Kind<QLineEdit>(d, "edPassword")->echoMode() == QLineEdit::Password;
        Klick(d, "btOK");
    }));
    EXPECT_EQ(geladen, (QStringList{"/daten/listen/", "/opt/Lumivar/lumivar", "/opt/Corbalt/corbalt",
                                    "[&IMPO_PROG]quessa", "/opt/Mirtonel/mirtonel", "5", "dorvant@example.org",
                                    "Dorvant Leitstand", "mail.example.org", "anna", "geheim", "links", "smtp"}));
    EXPECT_FALSE(konfigSichtbar);
    EXPECT_TRUE(maskiert);

    EXPECT_EQ(konfig.LumivarProgramm, QStringLiteral("/opt/Lumivar/lumivar"));
    EXPECT_EQ(konfig.CorbaltProgramm, QStringLiteral("/opt/Corbalt/corbalt"));
    EXPECT_EQ(konfig.QuessaProgramm, QStringLiteral("[&IMPO_PROG]quessa"));
    EXPECT_EQ(konfig.MirtonelProgramm, QStringLiteral("/opt/Mirtonel/mirtonel"));
    EXPECT_TRUE(konfig.LinksAufloesen);
    EXPECT_EQ(konfig.NachholMinuten, 5);
    EXPECT_EQ(konfig.ListenPfad, QStringLiteral("/daten/listen/"));
    EXPECT_EQ(settings.SendVia, 1);
    EXPECT_EQ(settings.FromAddress, QStringLiteral("dorvant@example.org")) << "stored trimmed";
    EXPECT_EQ(settings.SenderAddress, QStringLiteral("Dorvant Leitstand"));
    EXPECT_EQ(settings.Host, QStringLiteral("mail.example.org"));
    EXPECT_EQ(settings.UserName, QStringLiteral("anna"));
    EXPECT_EQ(settings.Password, QStringLiteral("geheim"));
}

TEST_F(Optionen, StoresWhatWasTypedOnOkAndNothingOnCancel)
{
    const auto aendern = [](QWidget *d) {
        tippen(d, "edLumivarPath", QStringLiteral("/neu/lumivar"));
        tippen(d, "edCorbaltPath", QStringLiteral("/neu/corbalt"));
        tippen(d, "edQuessaPath", QStringLiteral("/neu/Quessa"));
        tippen(d, "edMirtonelPath", QStringLiteral("/neu/mirtonel"));
        // Toggles resolving links from true to false, so OK must store false.
        Kind<QCheckBox>(d, "LinksAufloesen_Schalter")->click();
        tippen(d, "Nachhol_Edit", QStringLiteral("30"));
        // Switches to the mail page before its buttons are clicked.
        Kind<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        // Once SendVia 0 is chosen, every mail edit turns read-only, so the typing below leaves
        // them as loaded.
        Kind<QRadioButton>(d, "rbOutlook")->click();
        tippen(d, "edFromAddr", QStringLiteral("neu@example.org"));
        tippen(d, "edFromName", QStringLiteral("Neuer Name"));
        tippen(d, "edHost", QStringLiteral("smtp.example.org"));
        tippen(d, "edUser", QStringLiteral("bert"));
        tippen(d, "edPassword", QStringLiteral("anders"));
        tippen(d, "ParaPfadName_EditFeld", QStringLiteral("/woanders/"));
    };

    // First pass: every change is made, then Cancel. The stored values checked next must be the
    // fixture's.
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        aendern(d);
        Klick(d, "btCancel");
    }));
    EXPECT_EQ(konfig.LumivarProgramm, QStringLiteral("/opt/Lumivar/lumivar"));
    EXPECT_EQ(konfig.NachholMinuten, 5);
    EXPECT_EQ(settings.SendVia, 1);
    EXPECT_EQ(settings.Host, QStringLiteral("mail.example.org"));

    // The next opening shows the stored values again, then OK stores the changes.
    QString wiederGeladen;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        wiederGeladen = text(d, "edLumivarPath");
        aendern(d);
        Klick(d, "btOK");
    }));
    EXPECT_EQ(wiederGeladen, QStringLiteral("/opt/Lumivar/lumivar"));
    EXPECT_EQ(konfig.LumivarProgramm, QStringLiteral("/neu/lumivar"));
    EXPECT_EQ(konfig.CorbaltProgramm, QStringLiteral("/neu/corbalt"));
    EXPECT_EQ(konfig.QuessaProgramm, QStringLiteral("/neu/Quessa")) << "paths keep their case";
    EXPECT_EQ(konfig.MirtonelProgramm, QStringLiteral("/neu/mirtonel"));
    EXPECT_FALSE(konfig.LinksAufloesen);
    EXPECT_EQ(konfig.NachholMinuten, 30);
    // Typed into, yet left as it was.
    EXPECT_EQ(konfig.ListenPfad, QStringLiteral("/daten/listen/")) << "the list folder is never stored";
    // Read-only under Outlook, and stored all the same.
    EXPECT_EQ(settings.SendVia, 0);
    // The typing was ignored by the read-only edit, so the loaded trimmed address comes back. The
    // test address is not on the page at all.
    EXPECT_EQ(settings.FromAddress, QStringLiteral("dorvant@example.org"));
    EXPECT_EQ(settings.Host, QStringLiteral("mail.example.org"));
    EXPECT_EQ(settings.TestAddress, QStringLiteral("test@example.org"));
}

// The catch-up window is at least a minute: other entries keep the stored minutes, and
// the rest of the page is stored all the same.
// The caller applies the new options whenever the dialog was confirmed, whatever the
// automatic mode.
TEST_F(Optionen, ConfirmedIsTrueInEveryAutomaticMode)
{
    // Automatic modes 0 to 2 all give the same result: OK confirms, while Cancel and closing the
    // window do not.
    for (const quint8 modus : {0, 1, 2}) {
        konfig.AutoStart.Modus = modus;
        EXPECT_TRUE(bearbeiten([](QWidget *d) { Klick(d, "btOK"); })) << int(modus);
        EXPECT_FALSE(bearbeiten([](QWidget *d) { Klick(d, "btCancel"); })) << int(modus);
        // Closing the window without a button counts as not confirmed.
        EXPECT_FALSE(bearbeiten([](QWidget *d) { d->close(); })) << int(modus);
    }
}

TEST_F(Optionen, CatchUpMinutesAreAWholeNumberOfAtLeastOne)
{
    // Each case pairs a raw entry with the minutes expected after OK. For example, "0", "-3",
    // "abc", "" and "2,5" all leave the stored 5, while "1" and "90" are taken over.
    const struct {
        const char *eingabe;
        qint32 minuten;
    } kFaelle[] = {
        {"1", 1}, {"90", 90}, {"0", 5}, {"-3", 5}, {"abc", 5}, {"", 5}, {"2,5", 5},
    };
    for (const auto &f : kFaelle) {
        konfig.NachholMinuten = 5;
        // Clearing the path and typing it anew shows that the rest of the page is still stored
        // when the minutes entry is rejected.
        konfig.CorbaltProgramm.clear();
        EXPECT_TRUE(bearbeiten([&](QWidget *d) {
            // setText, not typing, so that a validator on the edit cannot filter the bad entries
            // out before OK.
            Kind<QLineEdit>(d, "Nachhol_Edit")->setText(QString::fromUtf8(f.eingabe));
            tippen(d, "edCorbaltPath", QStringLiteral("/neu/corbalt"));
            Klick(d, "btOK");
        }));
        EXPECT_EQ(konfig.NachholMinuten, f.minuten) << f.eingabe;
        EXPECT_EQ(konfig.CorbaltProgramm, QStringLiteral("/neu/corbalt")) << f.eingabe;
    }
}

TEST_F(Optionen, MailEditsFollowTheSendingMethod)
{
    // sender address, sender name, host, user, password
    const struct {
        const char *knopf;
        // One flag per edit in kEdits order: true means the edit is writable under that method.
        bool an[5];
    } kFaelle[] = {
        {"rbOutlook", {false, false, false, false, false}},
        {"rbSmtp", {true, true, true, true, true}},
        {"rbMapi", {false, false, true, true, true}},
    };
    const char *const kEdits[] = {"edFromAddr", "edFromName", "edHost", "edUser", "edPassword"};
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        for (const auto &f : kFaelle) {
            // Buttons are clicked in turn, and the last one, rbMapi, stays chosen, so SendVia 2 is
            // stored.
            Kind<QRadioButton>(d, f.knopf)->click();
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(!Kind<QLineEdit>(d, kEdits[i])->isReadOnly(), f.an[i]) << f.knopf << " " << kEdits[i];
        }
        Klick(d, "btOK");
    }));
    EXPECT_EQ(settings.SendVia, 2);
}

TEST_F(Optionen, TheMethodIsLoadedWithItsEnablingAndAnUnknownOneSurvives)
{
    const struct {
        qint32 sendVia;
        const char *gewaehlt; // nullptr: no choice shown
        bool hostAn;
        bool absenderAn;
    } kFaelle[] = {
        {0, "rbOutlook", false, false},
        {1, "rbSmtp", true, true},
        {2, "rbMapi", true, false},
        {7, nullptr, true, true},
        {-1, nullptr, true, true},
    };
    for (const auto &f : kFaelle) {
        settings.SendVia = f.sendVia;
        EXPECT_TRUE(bearbeiten([&](QWidget *d) {
            for (const char *k : {"rbOutlook", "rbSmtp", "rbMapi"})
                EXPECT_EQ(Kind<QRadioButton>(d, k)->isChecked(), f.gewaehlt && qstrcmp(k, f.gewaehlt) == 0) << k;
            EXPECT_EQ(!Kind<QLineEdit>(d, "edHost")->isReadOnly(), f.hostAn) << f.sendVia;
            EXPECT_EQ(!Kind<QLineEdit>(d, "edFromAddr")->isReadOnly(), f.absenderAn) << f.sendVia;
            Klick(d, "btOK");
        }));
        EXPECT_EQ(settings.SendVia, f.sendVia);
    }
}

TEST_F(Optionen, TextsOfTheMailPageComeFromTheLanguageModule)
{
    // Read straight from the form without opening it, so these are the texts set at construction.
    EXPECT_EQ(Kind<QGroupBox>(&form, "rgSendVia")->title(), QStringLiteral("senden über"));
    EXPECT_EQ(Kind<QRadioButton>(&form, "rbOutlook")->text(), QStringLiteral("Outlook"));
    EXPECT_EQ(Kind<QRadioButton>(&form, "rbSmtp")->text(), QStringLiteral("direkt (SMTP)"));
    EXPECT_EQ(Kind<QRadioButton>(&form, "rbMapi")->text(), QStringLiteral("Mail API"));
    EXPECT_EQ(Kind<QGroupBox>(&form, "GroupBox1")->title(), QStringLiteral("Absender"));
    EXPECT_EQ(Kind<QGroupBox>(&form, "GroupBox3")->title(), QStringLiteral("Anmeldung"));
    // The base number for this form's translated texts.
    EXPECT_EQ(form.TextBasis(), 6200);
    EXPECT_EQ(Kind<QTabWidget>(&form, "PageControl1")->currentIndex(), 0);
}

// Each selection button fills the edit its tag names.
TEST_F(Optionen, PathSelectionByButtonTag)
{
    const struct {
        const char *knopf;
        // A pointer to a member of the record, so one loop can check the chosen field and compare
        // all the others.
        QString t_KonfigSatz::*feld;
    } kFaelle[] = {
        {"Lumivar_AuswahlKnopf", &t_KonfigSatz::LumivarProgramm},
        {"Corbalt_AuswahlKnopf", &t_KonfigSatz::CorbaltProgramm},
        {"QuesSA_AuswahlKnopf", &t_KonfigSatz::QuessaProgramm},
        {"Mirtonel_AuswahlKnopf", &t_KonfigSatz::MirtonelProgramm},
    };
    for (const auto &f : kFaelle) {
        const t_KonfigSatz vorher = konfig;
        // The recorder is created inside the loop, so each case starts with an empty record of
        // operator prompts.
        t_BedienerAufzeichnung bediener;
        // Queues one answer for the file dialog, which returns this path for the selection button.
        bediener.dateiAntworten.append({true, QStringLiteral("/gewaehlt/Programm"), 0, {}});
        EXPECT_TRUE(bearbeiten([&](QWidget *d) {
            Klick(d, f.knopf);
            Klick(d, "btOK");
        }));
        EXPECT_EQ(konfig.*f.feld, QStringLiteral("/gewaehlt/Programm")) << f.knopf;
        for (const auto &andere : kFaelle) {
            if (andere.feld != f.feld) {
                EXPECT_EQ(konfig.*andere.feld, vorher.*andere.feld) << f.knopf;
            }
        }
        // Exactly one file-open prompt per button. Its title is checked on the first recorded
        // entry.
        ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiOeffnen), 1);
        EXPECT_EQ(bediener.eintraege[0].anfrage.titel, QStringLiteral("Programm auswählen"));
        // Restores the fixture values so that the next case compares against the same starting
        // record.
        konfig = vorher;
    }
}

TEST_F(Optionen, HelpButtonAsksForTheFormsHelpContext)
{
    // Records each emission of HilfeAngefordert together with its argument.
    QSignalSpy hilfe(&form, &TFoSettingsDV::HilfeAngefordert);
    form.HilfeKontext = 5;
    // Help does not end the dialog, so Cancel is still needed and the result is false.
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        Klick(d, "btHelp");
        Klick(d, "btCancel");
    }));
    ASSERT_EQ(hilfe.size(), 1);
    // The signal carries the form's HilfeKontext, here 5.
    EXPECT_EQ(hilfe[0][0].toInt(), 5);
}

// The test sends with the page as it stands, before anything is stored; Abbruch then
// discards the page but keeps the test address the test remembered.
TEST_F(Optionen, TestSendsWithTheUnsavedPageAndKeepsOnlyTheTestAddress)
{
    // Local SMTP server that accepts only the login bert with password neu and records each
    // received message.
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"),
                                  {QStringLiteral("bert"), QStringLiteral("neu"), {}, {}});
    // Attachment file that the test mail is expected to send along.
    ordner.schreibe(QStringLiteral("programm/TESTANHANG.TXT"), "Anhang\r\n");
    // Starts at SendVia 0, so the page must be switched to SMTP by the operator, and only the
    // unsaved page holds the SMTP values.
    settings.SendVia = 0;
    QStringList protokoll;
    QString vorgeschlagen;
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        Kind<QRadioButton>(d, "rbSmtp")->click();
        tippen(d, "edFromAddr", QStringLiteral("seite@example.org"));
        tippen(d, "edFromName", QStringLiteral("Seitenname"));
        tippen(d, "edHost", QStringLiteral("127.0.0.1"));
        tippen(d, "edUser", QStringLiteral("bert"));
        tippen(d, "edPassword", QStringLiteral("neu"));
        // Queued before btTest is clicked: the test dialog is itself modal, and this action runs
        // inside it.
        ImModalenDialog([&](QWidget *test) {
            auto *edit = Kind<QLineEdit>(test, "Edit1");
            // The address field is prefilled with the stored TestAddress.
            vorgeschlagen = edit->text();
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("neu@example.org"));
            // Button1 sends; afterwards Memo1 holds the log lines, and the last one must report
            // the connection closed.
            Klick(test, "Button1");
            protokoll = Kind<QPlainTextEdit>(test, "Memo1")->toPlainText().split(u'\n');
            // Button2 closes the test dialog, and control returns to the options dialog for
            // Cancel.
            Klick(test, "Button2");
        });
        Klick(d, "btTest");
        Klick(d, "btCancel");
    }));
    EXPECT_EQ(vorgeschlagen, QStringLiteral("test@example.org"));
    EXPECT_TRUE(protokoll.last().endsWith(QStringLiteral("Verbindung beendet."))) << protokoll.join(u'\n').toStdString();
    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 1);
    // The sender and login come from the page as typed, not from the stored settings.
    EXPECT_EQ(mails[0][u"mail_from"].toString(), QStringLiteral("seite@example.org"));
    EXPECT_EQ(mails[0][u"from"].toString(), QStringLiteral("Seitenname <seite@example.org>"));
    EXPECT_EQ(mails[0][u"auth"].toObject()[u"login"].toString(), QStringLiteral("bert"));

    EXPECT_EQ(settings.TestAddress, QStringLiteral("neu@example.org"));
    EXPECT_EQ(settings.SendVia, 0);
    EXPECT_EQ(settings.Host, QStringLiteral("mail.example.org"));
    EXPECT_EQ(settings.UserName, QStringLiteral("anna"));
    EXPECT_EQ(settings.Password, QStringLiteral("geheim"));
    // Every stored field keeps its old value except TestAddress, which takes the address entered
    // in the test dialog.
    EXPECT_FALSE(settings.OnStatus);
}

// While the test dialog sends, neither it nor the options can be closed, and the options
// are not opened a second time: when the sending gives up, both dialogs are still there,
// and the options end as the operator ends them (the end of the sending used to write
// into options whose show had been taken over by a second one, and the program died).
TEST_F(Optionen, WhileTheTestSendsNeitherDialogEndsNorOpensAgain)
{
    t_BedienerAufzeichnung bediener;
    t_SmtpTestServer::Optionen stumm;
    // A server that never answers, so sending stays busy long enough for the checks below.
    stumm.schweigen = t_SmtpTestServer::t_Schweigen::Immer;
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"), stumm);
    // Sets a 1500 millisecond limit for the silent server run.
    const t_FristGuard frist(std::chrono::milliseconds(1500));
    ordner.schreibe(QStringLiteral("programm/TESTANHANG.TXT"), "Anhang\r\n");
    // Points sending at the local server without touching the page.
    settings.Host = QStringLiteral("127.0.0.1");
    bool testOffen = false;
    bool optionenOffen = false;
    bool zweitesMal = true;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        ImModalenDialog([&](QWidget *test) {
            auto *senden = Kind<QPushButton>(test, "Button1");
            // Runs the block once the send button is disabled, that is, while the mail is being
            // sent.
            Sobald([senden] { return !senden->isEnabled(); },
                   [&, test, d] {
                       // Escape must not close the test dialog during sending.
                       QTest::keyClick(test, Qt::Key_Escape);
                       testOffen = test->isVisible();
                       // OK must not close the options either while the test is running.
                       Klick(d, "btOK");
                       optionenOffen = d->isVisible();
                       // A nested call while the dialog is already open must return false at once,
                       // and the outer show keeps running.
                       zweitesMal = form.OptionenBearbeiten(konfig, settings);
                   });
            // Button1 starts sending. Button2 then closes the test dialog after the send has given
            // up.
            Klick(test, "Button1");
            Klick(test, "Button2");
        });
        Klick(d, "btTest");
        // Typed after the test dialog ended, to show that the options still take input and store
        // it on OK.
        tippen(d, "edUser", QStringLiteral("bert"));
        Klick(d, "btOK");
    }));
    EXPECT_TRUE(testOffen);
    EXPECT_TRUE(optionenOffen);
    EXPECT_FALSE(zweitesMal);
    EXPECT_EQ(settings.UserName, QStringLiteral("bert"));
    EXPECT_EQ(settings.TestAddress, QStringLiteral("test@example.org"));
    // The recorder must hold exactly two beeps by the end of the test.
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 2);
}

TEST_F(Optionen, RendersBothPagesOffscreen)
{
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        // Saves an offscreen image of each tab under the given name.
        Abbilden(d, QStringLiteral("TFoSettingsDV_Dateien"));
        Kind<QTabWidget>(d, "PageControl1")->setCurrentIndex(1);
        Abbilden(d, QStringLiteral("TFoSettingsDV_eMail"));
        Klick(d, "btOK");
    }));
}

// The form's components carry the tags of the text base 6200.
TEST_F(Optionen, TranslatedByTag)
{
    // Writes an English language module with these numbered texts and returns the prefix the
    // module is loaded from.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"), {
        {6220, QStringLiteral("Options")},
        {6231, QStringLiteral("Files|File paths")},
        {6232, QStringLiteral("Mail")},
        {6208, QStringLiteral("|Select the display program")},
        {6214, QStringLiteral("Resolve links")},
        {6219, QStringLiteral("Catch-up time")},
        {6245, QStringLiteral("Mail address")},
        {6250, QStringLiteral("Password")},
        {6252, QStringLiteral("Test mail")},
        {6206, QStringLiteral("OK")},
        {6207, QStringLiteral("Cancel")},
        {6251, QStringLiteral("Help")},
    });
    const t_KR_SPR_Auswerten modul(praefix);
    // Stops the test if the module did not load, because every text check below would fail for
    // that reason alone.
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    form.Uebersetzen(modul);
    auto *seiten = Kind<QTabWidget>(&form, "PageControl1");
    const QStringList gesehen{
        form.windowTitle(),
        seiten->tabText(0),
        seiten->tabToolTip(0),
        seiten->tabText(1),
        Kind<QToolButton>(&form, "Lumivar_AuswahlKnopf")->toolTip(),
        Kind<QCheckBox>(&form, "LinksAufloesen_Schalter")->text(),
        Kind<QGroupBox>(&form, "GroupBox2")->title(),
        Kind<QLabel>(&form, "Label6")->text(),
        Kind<QLabel>(&form, "Label10")->text(),
        Kind<QPushButton>(&form, "btTest")->text(),
        Kind<QPushButton>(&form, "btOK")->text(),
        Kind<QPushButton>(&form, "btCancel")->text(),
        Kind<QPushButton>(&form, "btHelp")->text(),
    };
    // A text with a bar is split: the part before it becomes the visible text, and the part after
    // it becomes the hint. So "Files|File paths" gives the tab text and its tooltip, and "|Select
    // the display program" leaves only a tooltip.
    EXPECT_EQ(gesehen, (QStringList{"Options", "Files", "File paths", "Mail", "Select the display program",
                                    "Resolve links", "Catch-up time", "Mail address", "Password", "Test mail", "OK",
                                    "Cancel", "Help"}));
    // Translating keeps the selection button's icon.
    EXPECT_FALSE(Kind<QToolButton>(&form, "Lumivar_AuswahlKnopf")->icon().isNull());
}
