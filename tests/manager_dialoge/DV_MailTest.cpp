/*
 * Tests the e-mail task dialog: each test gives `bearbeiten` an action that works the open dialog,
 * then checks what `TaskBearbeiten` returned, what it stored in the task and what it wrote to the
 * body file `<Nummer>.EMI` and the attachment list `<Nummer>.EMA` in the program folder. The
 * fixture builds task 7 with recipients, subject, the run flag and a time-out of 60, and the form
 * reads the fixture's `einstellungen`. The file dialogs and messages the form shows go through
 * `bediener`, which records them and answers file dialogs from its `dateiAntworten` queue in
 * order.
 */
#include "DV_Mail.h"

#include "BedienerAufzeichnung.h"
#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "FakeClock.h"
#include "KR_SPR_Auswerten.h"
#include "LocaleGuard.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TaskObjekt.h"
#include "TestUmgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Both stored blocks of a task, to see that it is unchanged.
QByteArray bloecke(const t_TaskObjekt &task)
{
    // Packing both blocks gives one byte string covering every stored field, so the Cancel and
    // failure tests can show the task is untouched without comparing each member.
    return task.Hauptblock().Packen() + task.Erweiterung().Packen();
}

// Fixed locale, so the German texts the tests expect, such as the write error, come out the same
// on any machine.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

// Gives an empty string when no such child exists, so a renamed memo shows up as a failed
// comparison rather than a crash.
QString memo(QWidget *d, const char *name)
{
    const auto *m = Kind<QPlainTextEdit>(d, name);
    return m ? m->toPlainText() : QString();
}

// Does nothing when the memo is missing; the later file checks then catch it.
void memoSetzen(QWidget *d, const char *name, const QString &text)
{
    if (auto *m = Kind<QPlainTextEdit>(d, name))
        m->setPlainText(text);
}

class EMailDialog : public UmgebungTest {
protected:
    // Number 7 is what names the files 7.EMI and 7.EMA; the comment follows the pattern
    // "recipients - subject", which the form rebuilds on Ok.
    EMailDialog()
    {
        task.Art = ta_EMail;
        task.Nummer = 7;
        task.Flags = kFlagAusfuehren;
        task.Programmdatei = QStringLiteral("anna@example.org");
        task.Parameter = QStringLiteral("Bericht");
        task.Beschreibung.Standardkommentar = QStringLiteral("anna@example.org - Bericht");
        task.Timeout = 60;
    }

    // Path of a file in the test folder's program directory, where the form reads and writes the
    // task's files.
    QString datei(const char *name) const { return ordner.programm() + u'/' + QString::fromUtf8(name); }

    // The action is queued first because `TaskBearbeiten` shows the dialog modally; the result is
    // true only when the dialog was accepted.
    bool bearbeiten(const std::function<void(QWidget *)> &aktion)
    {
        ImModalenDialog(aktion);
        return form.TaskBearbeiten(task);
    }

    // Members are built in declaration order, so the locale is in force before the form exists;
    // `einstellungen` must stay declared before `form`, which is built from it.
    const LocaleGuard locale{kDeutsch};
    t_MailTexte texte;
    // Records every message and file dialog the form raises; the tests read `texte()`, `eintraege`
    // and `anzahl` from it.
    t_BedienerAufzeichnung bediener;
    TEmailSettings einstellungen;
    // Several tests change `einstellungen` after this point and expect the dialog to follow, so
    // the form must see this same object.
    TForm_eMailEinstellungen form{einstellungen};
    t_TaskObjekt task;
};

} // namespace

// The files are read with any line end and written in Windows-1252 with CR LF.
TEST_F(EMailDialog, LoadsAndStoresBodyAndAttachmentFiles)
{
    // The body mixes CR LF, a lone CR and a lone LF, and its last word has Windows-1252 bytes, so
    // reading has to handle each line end and the encoding.
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "Guten Tag,\r\nanbei der Bericht.\rGr\xFC\xDF" "e\n");
    // The list has no final line end, and its second entry carries a wildcard and a bracketed
    // suffix that must pass through unchanged.
    ordner.schreibe(QStringLiteral("programm/7.EMA"), "/daten/Bericht.PDF\n/daten/*.csv;[H24]");
    QString inhalt;
    QString anhaenge;
    QString hinweisInhalt;
    QString hinweisAnhang;
    bool weitere = false;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        inhalt = memo(d, "Memo1");
        anhaenge = memo(d, "Anhang_Liste");
        hinweisInhalt = Kind<QGroupBox>(d, "Inh_Box")->toolTip();
        hinweisAnhang = Kind<QGroupBox>(d, "Anh_Box")->toolTip();
        weitere = !Kind<QPushButton>(d, "Weitere_Knopf")->isHidden();
        memoSetzen(d, "Memo1", inhalt + QStringLiteral("\nIhr Leitstand"));
        Klick(d, "OkKnopf");
    }));
    // All three line ends became `\n` and the final line end was dropped; the Windows-1252 bytes
    // read back as "Grüße".
    EXPECT_EQ(inhalt, QStringLiteral("Guten Tag,\nanbei der Bericht.\nGrüße"));
    EXPECT_EQ(anhaenge, QStringLiteral("/daten/Bericht.PDF\n/daten/*.csv;[H24]"));
    // The hint gives only the file name, not its folder.
    EXPECT_EQ(hinweisInhalt, QStringLiteral("Edit: 7.EMI"));
    EXPECT_EQ(hinweisAnhang, QStringLiteral("Edit: 7.EMA"));
    // Weitere is shown because the loaded list is not empty.
    EXPECT_TRUE(weitere);
    // On writing, every line, the last included, ends in CR LF, and the text goes back out in
    // Windows-1252.
    EXPECT_EQ(DateiInhalt(datei("7.EMI")), QByteArray("Guten Tag,\r\nanbei der Bericht.\r\nGr\xFC\xDF" "e\r\nIhr Leitstand\r\n"));
    // The last entry gains a CR LF although the file it was read from had none.
    EXPECT_EQ(DateiInhalt(datei("7.EMA")), QByteArray("/daten/Bericht.PDF\r\n/daten/*.csv;[H24]\r\n"));
}

TEST_F(EMailDialog, StoresTheTaskFieldsOnOk)
{
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        auto *an = Kind<QLineEdit>(d, "Programmdatei_Eingabe");
        an->selectAll();
        QTest::keyClicks(an, QStringLiteral("bert@example.org; carla@example.org"));
        auto *betreff = Kind<QLineEdit>(d, "Parameter_Eingabe");
        betreff->selectAll();
        QTest::keyClicks(betreff, QStringLiteral("Monatsbericht"));
        Kind<QCheckBox>(d, "Ausfuehren_Schalter")->click();
        // Index 9 of the choice stores 300 seconds, as checked below.
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(9);
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(task.Programmdatei, QStringLiteral("bert@example.org; carla@example.org"));
    EXPECT_EQ(task.Parameter, QStringLiteral("Monatsbericht"));
    // Clicking the box cleared `kFlagAusfuehren`, the only flag the fixture set, so no flag
    // remains.
    EXPECT_EQ(task.Flags, 0);
    // The comment is rebuilt from the new recipients and subject.
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("bert@example.org; carla@example.org - Monatsbericht"));
    EXPECT_EQ(task.Timeout, 300);
}

// The task's fields are set, but there are no files, which is what makes the dialog open empty.
TEST_F(EMailDialog, ANewTaskOpensEmptyWithoutHintsAndWithoutWeitere)
{
    QStringList gesehen;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        gesehen << memo(d, "Memo1") << memo(d, "Anhang_Liste") << Kind<QGroupBox>(d, "Inh_Box")->toolTip()
                << Kind<QGroupBox>(d, "Anh_Box")->toolTip();
        EXPECT_TRUE(Kind<QPushButton>(d, "Weitere_Knopf")->isHidden());
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(gesehen, (QStringList{{}, {}, {}, {}}));
    // What the dialog showed is what the next run sends: two empty files.
    EXPECT_EQ(DateiInhalt(datei("7.EMI")), QByteArray());
    EXPECT_EQ(DateiInhalt(datei("7.EMA")), QByteArray());
}

TEST_F(EMailDialog, CancelWritesNothingAndKeepsTheTask)
{
    // Only the body file exists; Cancel must neither change it nor create the list.
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "alt\r\n");
    const t_TaskObjekt vorher = task;
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        memoSetzen(d, "Memo1", QStringLiteral("neu"));
        memoSetzen(d, "Anhang_Liste", QStringLiteral("/neu.txt"));
        Kind<QLineEdit>(d, "Parameter_Eingabe")->setText(QStringLiteral("anders"));
        // The memo and subject edits are discarded with the dialog.
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_EQ(DateiInhalt(datei("7.EMI")), QByteArray("alt\r\n"));
    EXPECT_FALSE(QFile::exists(datei("7.EMA")));
    EXPECT_EQ(bloecke(task), bloecke(vorher));
}

TEST_F(EMailDialog, EmptiedBodyAndListAreWrittenEmpty)
{
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "alt\r\n");
    ordner.schreibe(QStringLiteral("programm/7.EMA"), "/alt.txt\r\n");
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        // Emptied memos must give zero-byte files, not a lone CR LF as the per-line rule would
        // suggest.
        memoSetzen(d, "Memo1", {});
        memoSetzen(d, "Anhang_Liste", {});
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(DateiInhalt(datei("7.EMI")), QByteArray());
    EXPECT_EQ(DateiInhalt(datei("7.EMA")), QByteArray());
}

// A file that cannot be written (here a folder stands in its place) is reported, the
// dialog stays open and the task is not stored. Neither file is written then, so that a
// Cancel after it finds the body as it was.
TEST_F(EMailDialog, AWriteFailureIsShownAndTheDialogStaysOpen)
{
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "alt\r\n");
    // A folder at the list's path makes that write fail.
    ASSERT_TRUE(QDir().mkpath(datei("7.EMA")));
    const t_TaskObjekt vorher = task;
    bool offen = false;
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        memoSetzen(d, "Memo1", QStringLiteral("neu"));
        Kind<QLineEdit>(d, "Parameter_Eingabe")->setText(QStringLiteral("anders"));
        Klick(d, "OkKnopf");
        // Read right after Ok, so it shows that the failed write kept the dialog open.
        offen = d->isVisible();
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_TRUE(offen);
    // Exactly one message, so the failure is reported once.
    ASSERT_EQ(bediener.texte().size(), 1);
    EXPECT_EQ(bediener.texte()[0],
              QStringLiteral("Fehler beim Schreiben der Datei ") + datei("7.EMA") + QStringLiteral(" aufgetreten."));
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    EXPECT_EQ(bloecke(task), bloecke(vorher));
    EXPECT_EQ(DateiInhalt(datei("7.EMI")), QByteArray("alt\r\n"));
}

TEST_F(EMailDialog, NeuReplacesTheListAndWeitereAddsOnlyNewFiles)
{
    ordner.schreibe(QStringLiteral("programm/7.EMA"), "/daten/Bericht.pdf\r\n");
    // Neu cancelled, Neu with two files, Weitere with duplicates differing in case.
    bediener.dateiAntworten = {
        {},
        {true, QStringLiteral("/a/Eins.txt"), 0, {QStringLiteral("/a/Eins.txt"), QStringLiteral("/a/[yyyy]*.csv")}},
        {true, QStringLiteral("/A/EINS.TXT"), 0,
         {QStringLiteral("/A/EINS.TXT"), QStringLiteral("/a/Zwei.txt"), QStringLiteral("/a/zwei.TXT"), QStringLiteral("/a/Über.txt")}},
    };
    QStringList listen;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        Klick(d, "Button1");
        listen << memo(d, "Anhang_Liste");
        Klick(d, "Button1");
        listen << memo(d, "Anhang_Liste");
        Klick(d, "Weitere_Knopf");
        listen << memo(d, "Anhang_Liste");
        Klick(d, "OkKnopf");
    }));
    // The cancelled Neu kept the list from the file, the second Neu replaced it, and Weitere
    // appended only files not yet listed, compared without case: /A/EINS.TXT and /a/zwei.TXT were
    // dropped, and order was kept.
    EXPECT_EQ(listen, (QStringList{
                          QStringLiteral("/daten/Bericht.pdf"),
                          QStringLiteral("/a/Eins.txt\n/a/[yyyy]*.csv"),
                          QStringLiteral("/a/Eins.txt\n/a/[yyyy]*.csv\n/a/Zwei.txt\n/a/Über.txt"),
                      }));
    // Every click opened a file dialog, the cancelled one included.
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiOeffnen), 3);
    // The first recorded entry is the first file dialog, since nothing was shown before it.
    const t_DateiAnfrage &anfrage = bediener.eintraege[0].anfrage;
    EXPECT_EQ(anfrage.titel, QStringLiteral("Anhänge auswählen"));
    EXPECT_EQ(anfrage.filter, QStringList{QStringLiteral("Alle Dateien (*)")});
    EXPECT_EQ(anfrage.wahl, t_Dateiwahl::Mehrere);
    // Ü is written in Windows-1252, like the body.
    EXPECT_EQ(DateiInhalt(datei("7.EMA")), QByteArray("/a/Eins.txt\r\n/a/[yyyy]*.csv\r\n/a/Zwei.txt\r\n/a/\xDC" "ber.txt\r\n"));
}

TEST_F(EMailDialog, WeitereShowsOnceNeuFilledTheList)
{
    // The one answer names a single file and carries an empty list; Weitere must still appear
    // after it.
    bediener.dateiAntworten = {{true, QStringLiteral("/a/Eins.txt"), 0, {}}};
    bool vorher = true;
    bool nachher = false;
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        vorher = !Kind<QPushButton>(d, "Weitere_Knopf")->isHidden();
        Klick(d, "Button1");
        nachher = !Kind<QPushButton>(d, "Weitere_Knopf")->isHidden();
        Klick(d, "OkKnopf");
    }));
    EXPECT_FALSE(vorher);
    EXPECT_TRUE(nachher);
}

TEST_F(EMailDialog, CaptionNamesTheSendingMethod)
{
    // `sendVia` values 0, 1 and 2 add a bracketed method to the caption, and an unknown value such
    // as 7 leaves the bare caption.
    const struct {
        qint32 sendVia;
        const char *titel;
    } kFaelle[] = {
        {0, "Einstellungen eMail-Versand [Outlook]"},
        {1, "Einstellungen eMail-Versand [SMTP]"},
        {2, "Einstellungen eMail-Versand [Mail API]"},
        {7, "Einstellungen eMail-Versand"},
    };
    for (const auto &f : kFaelle) {
        einstellungen.SendVia = f.sendVia;
        QString titel;
        // Each case cancels, so `bearbeiten` returns false and nothing is stored between cases.
        EXPECT_FALSE(bearbeiten([&](QWidget *d) {
            titel = d->windowTitle();
            Klick(d, "AbbruchKnopf");
        }));
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
    }
}

// The time-out choice shows for a task with recipients and stays hidden for one without,
// even after recipients are typed.
TEST_F(EMailDialog, TimeOutChoiceShowsOnlyForATaskWithRecipients)
{
    const struct {
        const char *empfaenger;
        bool sichtbar;
    } kFaelle[] = {{"anna@example.org", true}, {"", false}};
    for (const auto &f : kFaelle) {
        task.Programmdatei = QString::fromUtf8(f.empfaenger);
        // Both start opposite to the expected value, so a check still fails if the action never
        // ran.
        bool beimOeffnen = !f.sichtbar;
        bool nachDemTippen = !f.sichtbar;
        EXPECT_FALSE(bearbeiten([&](QWidget *d) {
            beimOeffnen = Kind<QComboBox>(d, "Timeout_Auswahl")->isVisible();
            EXPECT_EQ(Kind<QLabel>(d, "Timeout_Label")->isVisible(), beimOeffnen);
            // Typing in recipients while the dialog is open must not change whether the choice is
            // shown.
            QTest::keyClicks(Kind<QLineEdit>(d, "Programmdatei_Eingabe"), QStringLiteral("x@y"));
            nachDemTippen = Kind<QComboBox>(d, "Timeout_Auswahl")->isVisible();
            Klick(d, "AbbruchKnopf");
        }));
        EXPECT_EQ(beimOeffnen, f.sichtbar) << f.empfaenger;
        EXPECT_EQ(nachDemTippen, f.sichtbar) << f.empfaenger;
    }
}

// The test sends the message as the dialog shows it, whole, with the placeholders of its
// attachments replaced, and shows nothing on success.
TEST_F(EMailDialog, TestButtonSendsTheWholeMessageThroughTheProgramSettings)
{
    // The fixed clock makes the placeholders `[yyyy]-[mm]` resolve to 2027-01, so the attachment
    // is `bericht_2027-01.txt`.
    const FakeClock uhr(QDateTime(QDate(2027, 1, 5), QTime(12, 0)));
    // The test server keeps each message it receives under this folder, and `nachrichten()` reads
    // them back.
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"));
    einstellungen.SendVia = 1;
    einstellungen.Host = QStringLiteral("127.0.0.1");
    einstellungen.FromAddress = QStringLiteral("dorvant@example.org");
    ordner.schreibe(QStringLiteral("programm/bericht_2027-01.txt"), "Zahlen\r\n");
    // Lines of 120 characters check that the body is sent whole and not shortened.
    const QString zeile(120, u'z');
    bool knopfFrei = false;
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        memoSetzen(d, "Memo1", zeile + u'\n' + zeile + u'\n' + zeile);
        memoSetzen(d, "Anhang_Liste", ordner.programm() + QStringLiteral("/bericht_[yyyy]-[mm].txt"));
        Klick(d, "Test_Knopf");
        // The button must be enabled again once the test send has finished.
        knopfFrei = Kind<QPushButton>(d, "Test_Knopf")->isEnabled();
        Klick(d, "AbbruchKnopf");
    }));
    EXPECT_TRUE(knopfFrei);
    EXPECT_TRUE(bediener.texte().isEmpty());
    const QList<QJsonObject> mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0][u"subject"].toString(), QStringLiteral("Bericht"));
    EXPECT_EQ(mails[0][u"rcpt_tos"].toArray().first().toString(), QStringLiteral("anna@example.org"));
    QString text = mails[0][u"body"].toString();
    // Line ends are normalised before comparing, since the mail body may carry CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The sent body ends in a line end although the memo's last line had none.
    EXPECT_EQ(text, zeile + u'\n' + zeile + u'\n' + zeile + u'\n');
    const QJsonArray anhaenge = mails[0][u"attachments"].toArray();
    ASSERT_EQ(anhaenge.size(), 1);
    EXPECT_EQ(anhaenge[0].toObject()[u"filename"].toString(), QStringLiteral("bericht_2027-01.txt"));
    EXPECT_FALSE(QFile::exists(datei("7.EMI"))) << "the test writes no file";
}

TEST_F(EMailDialog, AFailedTestIsShownAndTheDialogStaysOpen)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"),
                                  {QStringLiteral("anna"), QStringLiteral("richtig"), {}, {}});
    einstellungen.SendVia = 1;
    einstellungen.Host = QStringLiteral("127.0.0.1");
    einstellungen.FromAddress = QStringLiteral("dorvant@example.org");
    einstellungen.UserName = QStringLiteral("anna");
    einstellungen.Password = QStringLiteral("falsch");
    bool offen = false;
    // A failed test does not block Ok afterwards, so the task is stored.
    EXPECT_TRUE(bearbeiten([&](QWidget *d) {
        Klick(d, "Test_Knopf");
        offen = d->isVisible();
        EXPECT_TRUE(Kind<QPushButton>(d, "Test_Knopf")->isEnabled());
        Klick(d, "OkKnopf");
    }));
    EXPECT_TRUE(offen);
    ASSERT_EQ(bediener.eintraege.size(), 1);
    const t_Nachricht &box = bediener.eintraege[0].nachricht;
    EXPECT_EQ(box.titel, QStringLiteral("Fehler beim E-Mail-Versand"));
    EXPECT_EQ(box.symbol, t_Symbol::Fehler);
    EXPECT_EQ(box.knoepfe, t_Knoepfe(kn_Ok));
    EXPECT_FALSE(box.text.isEmpty());
    // The shown error text must not repeat the configured password.
    EXPECT_FALSE(box.text.contains(QStringLiteral("falsch"))) << "the password reached the message";
    // Nothing reached the server, since logging in failed.
    EXPECT_TRUE(server.nachrichten().isEmpty());
}

TEST_F(EMailDialog, RendersOffscreen)
{
    // Both files exist, so the picture shows a filled body and list.
    ordner.schreibe(QStringLiteral("programm/7.EMI"), "Guten Tag,\r\nanbei der Bericht.\r\n");
    ordner.schreibe(QStringLiteral("programm/7.EMA"), "/daten/Bericht.pdf\r\n");
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        // Renders the dialog under the form's class name while it is open.
        Abbilden(d, QStringLiteral("TForm_eMailEinstellungen"));
        Klick(d, "AbbruchKnopf");
    }));
}

// The form's components carry the tags of the text base 6800; the test button is the
// shared row's second button and the time-out label carries tag 16, whose hint the list
// takes when a task is opened. The caption is set at the show, from text 6820.
TEST_F(EMailDialog, TranslatedByTag)
{
    // A text's part before `|` is the caption and the part after it is the hint, as 6802 and 6816
    // show.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"), {
        {6801, QStringLiteral("Recipients:")},
        {6802, QStringLiteral("Subject|Recipients of the message")},
        {6803, QStringLiteral("Content")},
        {6804, QStringLiteral("Attachments")},
        {6805, QStringLiteral("New...")},
        {6806, QStringLiteral("More...")},
        {6813, QStringLiteral("Send test")},
        {6816, QStringLiteral("Time-out|End after the time-out.")},
    });
    const t_KR_SPR_Auswerten modul(praefix);
    // Stopping here when the module did not load keeps a loading fault from showing up as eleven
    // wrong texts.
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    // Translation is applied to the form before it is shown.
    form.Uebersetzen(modul);
    einstellungen.SendVia = 1;
    QStringList gesehen;
    EXPECT_FALSE(bearbeiten([&](QWidget *d) {
        gesehen << Kind<QGroupBox>(d, "GrBoxProgramm")->title() << Kind<QLabel>(d, "Label3")->text()
                << Kind<QLineEdit>(d, "Programmdatei_Eingabe")->toolTip() << Kind<QGroupBox>(d, "Inh_Box")->title()
                << Kind<QGroupBox>(d, "Anh_Box")->title() << Kind<QPushButton>(d, "Button1")->text()
                << Kind<QPushButton>(d, "Weitere_Knopf")->text() << Kind<QPushButton>(d, "Test_Knopf")->text()
                << Kind<QLabel>(d, "Timeout_Label")->text() << Kind<QComboBox>(d, "Timeout_Auswahl")->toolTip()
                << d->windowTitle();
        Klick(d, "AbbruchKnopf");
    }));
    // The caption stays German because the module has no text 6820.
    EXPECT_EQ(gesehen, (QStringList{"Recipients:", "Subject", "Recipients of the message", "Content", "Attachments",
                                    "New...", "More...", "Send test", "Time-out", "End after the time-out.",
                                    "Einstellungen eMail-Versand [SMTP]"}));
}
