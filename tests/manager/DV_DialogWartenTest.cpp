// The main window while one of its dialogs is shown or waits: the dialog stays in charge
// of the task it edits, the window takes no operator entry meanwhile, and the running
// list is never replaced under its run.

#include "HauptTestHilfe.h"

#include "DV_EMailTest.h"
#include "DV_ListenLauf.h"
#include "DV_Signale.h"
#include "EmailSettings.h"
#include "EnvGuard.h"
#include "Execute.h"
#include "KR_Link.h"
#include "KonfigSatz.h"
#include "MailTestHilfe.h"
#include "Modal.h"
#include "ParameterListe.h"
#include "ProtokollZeilen.h"
#include "TestUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>

#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const QString kHelfer = QStringLiteral(START_HELFER);

QAbstractButton *Knopf(QWidget *dialog, const char *name)
{
    auto *k = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name));
    EXPECT_NE(k, nullptr) << name;
    return k;
}

void Klicken(QWidget *dialog, const char *name)
{
    if (QAbstractButton *k = Knopf(dialog, name))
        QTest::mouseClick(k, Qt::LeftButton);
}

// The free comment of the dialog's task.
void FreiKommentieren(QWidget *dialog, const QString &text)
{
    dialog->findChild<QRadioButton *>(QStringLiteral("FreitextKommentar_Schalter"))->setChecked(true);
    dialog->findChild<QLineEdit *>(QStringLiteral("FreitextKommentar_Eingabe"))->setText(text);
}

// The task at a position of the open list.
t_ParameterListe::TaskZeiger Task(int position)
{
    t_ParameterListe::TaskZeiger t;
    EXPECT_TRUE(Konfiguration->Taskliste->TaskLesen(position, t)) << position;
    return t;
}

// The comments of the open list's tasks, as the grid shows them.
QStringList Kommentare()
{
    QStringList k;
    for (int i = 1; i <= Konfiguration->Taskliste->TaskAnzahl(); ++i) {
        const t_ParameterListe::TaskZeiger t = Task(i);
        k.append(t->Beschreibung.Freitext ? t->Beschreibung.Freitextkommentar : t->Beschreibung.Standardkommentar);
    }
    return k;
}

// The programs started from the dialogs sleep until the test ends them.
class DialogWartenTest : public HauptTest {
protected:
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    const EnvGuard schlaf{"MARVIK_HELFER_SCHLAF_MS", "30000"};
};

} // namespace

// While the dialog waits for the program its button started, OK and Abbruch cannot end
// it and the main window takes no entry: the edit lands on its own task, and no other
// task is changed or deleted. The task is found by itself, not by the row it had.
TEST_F(DialogWartenTest, AnEditThatWaitsStaysWithItsTask)
{
    const struct {
        const char *name;
        QList<t_TestTask> liste;
        // Opens the dialog (the action runs in it).
        std::function<void()> oeffnen;
        // What the operator does in the dialog before its button waits.
        std::function<void(QWidget *)> vorher;
        const char *ende; // the button that ends the dialog, also during the wait
        // What the operator does in the main window during the wait.
        std::function<void()> imFenster;
        QStringList nachher;
    } kFaelle[] = {
        {"OK, then the first row deleted",
         {{ta_Programm, QStringLiteral("/opt/a/eins"), {}, QStringLiteral("eins")},
          {ta_Programm, kHelfer, QStringLiteral("zwei"), QStringLiteral("zwei")},
          {ta_Programm, QStringLiteral("/opt/a/drei"), {}, QStringLiteral("drei")}},
         [this] {
             fenster->ZeileWaehlen(2);
             Ausloesen("Aktion_Bearbeiten");
         },
         [](QWidget *d) { FreiKommentieren(d, QStringLiteral("zwei neu")); },
         "OkKnopf",
         [this] {
             fenster->ZeileWaehlen(1);
             Ausloesen("Aktion_Loeschen");
         },
         {QStringLiteral("eins"), QStringLiteral("zwei neu"), QStringLiteral("drei")}},
        {"a new task: Abbruch, then its row moved up",
         {{ta_Programm, QStringLiteral("/opt/a/eins"), {}, QStringLiteral("eins")},
          {ta_Programm, QStringLiteral("/opt/a/zwei"), {}, QStringLiteral("zwei")}},
         [this] { Ausloesen("Anhaengen_MP0"); },
         [](QWidget *d) { d->findChild<QLineEdit *>(QStringLiteral("Programmdatei_Eingabe"))->setText(kHelfer); },
         "AbbruchKnopf",
         [this] {
             fenster->ZeileWaehlen(3);
             Ausloesen("Aktion_NachOben");
         },
         {QStringLiteral("eins"), QStringLiteral("zwei")}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        StartListe(f.liste);
        Erzeugen();
        Zeigen();
        bediener.eintraege.clear();
        bool offenWaehrend = false;
        ImModalenDialog([&](QWidget *d) {
            f.vorher(d);
            Sobald([] { return ProzessLaeuft(); },
                   [&, d] {
                       Klicken(d, f.ende);
                       f.imFenster();
                       offenWaehrend = d->isVisible();
                       ProzessBeenden();
                   });
            Klicken(d, "Bearbeiten_Knopf");
            if (d->isVisible())
                Klicken(d, f.ende);
        });
        f.oeffnen();
        EXPECT_TRUE(offenWaehrend);
        EXPECT_EQ(Kommentare(), f.nachher);
        // The main window's refusal.
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
        fenster.reset();
    }
}

// While a dialog waits, opening another task of its kind is refused: the dialog is never
// loaded with the other task, so each task keeps its own fields (the e-mail task keeps
// its own recipients and body).
TEST_F(DialogWartenTest, AnotherTaskOfTheKindIsNotOpenedWhileTheDialogWaits)
{
    const QString logA = ordner.schreibe(QStringLiteral("log/a.log"), "a");
    const QString logB = ordner.schreibe(QStringLiteral("log/b.log"), "b");
    const QString parameterA = QStringLiteral("PROCTYPE=A\r\nLOGFILE=") + logA + QStringLiteral("\r\n");
    const QString parameterB = QStringLiteral("PROCTYPE=T\r\nLOGFILE=") + logB + QStringLiteral("\r\n");
    t_SmtpTestServer::Optionen stumm;
    stumm.schweigen = t_SmtpTestServer::t_Schweigen::Immer;
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"), stumm);
    const t_FristGuard frist(1500ms);
    const struct {
        const char *name;
        QList<t_TestTask> liste;
        const char *knopf;
        // The wait has begun.
        std::function<bool(QWidget *)> wartet;
        std::function<void()> warteEnde;
        // The first task's fields after its dialog's OK.
        QString aProgramm;
        QString aParameter;
    } kFaelle[] = {
        {"processing: the log display",
         {{ta_Verarbeitung, {}, parameterA, QStringLiteral("A")},
          {ta_Verarbeitung, {}, parameterB, QStringLiteral("B")}},
         "DateiAusgabe_Knopf",
         [](QWidget *) { return ProzessLaeuft(); },
         [] { ProzessBeenden(); },
         QString(),
         parameterA + QStringLiteral("PROCONLYUNPROCESSED=0\r\n")},
        {"e-mail: the test",
         {{ta_EMail, QStringLiteral("a@example.org"), QStringLiteral("Betreff A"), QStringLiteral("A")},
          {ta_EMail, QStringLiteral("b@example.org"), QStringLiteral("Betreff B"), QStringLiteral("B")}},
         "Test_Knopf",
         [](QWidget *d) { return !Knopf(d, "Test_Knopf")->isEnabled(); },
         [] {},
         QStringLiteral("a@example.org"),
         QStringLiteral("Betreff A")},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        StartListe(f.liste);
        Erzeugen();
        Zeigen();
        Konfiguration->LumivarProgramm = ordner.wurzel() + QStringLiteral("/lumivar/LumiVAR.EXE");
        QFile::remove(ordner.wurzel() + QStringLiteral("/lumivar/LV_Erg.EXE"));
        QDir().mkpath(ordner.wurzel() + QStringLiteral("/lumivar"));
        ASSERT_TRUE(QFile::copy(kHelfer, ordner.wurzel() + QStringLiteral("/lumivar/LV_Erg.EXE")));
        TEmailSettings &mail = *fenster->EMailEinstellungen;
        mail.SendVia = 1;
        mail.Host = QStringLiteral("127.0.0.1");
        mail.FromAddress = QStringLiteral("dorvant@example.org");
        const t_ParameterListe::TaskZeiger a = Task(1);
        const t_ParameterListe::TaskZeiger b = Task(2);
        const QByteArray bVorher = b->Hauptblock().Packen() + b->Erweiterung().Packen();
        const bool email = a->Art == ta_EMail;
        if (email) {
            ordner.schreibe(QStringLiteral("programm/%1.EMI").arg(a->Nummer), "Text A\r\n");
            ordner.schreibe(QStringLiteral("programm/%1.EMI").arg(b->Nummer), "Text B\r\n");
        }
        bediener.eintraege.clear();
        ImModalenDialog([&](QWidget *d) {
            Sobald([&f, d] { return f.wartet(d); },
                   [&] {
                       Klicken(d, "OkKnopf");
                       fenster->ZeileWaehlen(2);
                       Ausloesen("Aktion_Bearbeiten");
                       f.warteEnde();
                   });
            Klicken(d, f.knopf);
            if (d->isVisible())
                Klicken(d, "OkKnopf");
        });
        fenster->ZeileWaehlen(1);
        Ausloesen("Aktion_Bearbeiten");
        EXPECT_EQ(Task(1).get(), a.get());
        EXPECT_EQ(a->Programmdatei, f.aProgramm);
        EXPECT_EQ(a->Parameter, f.aParameter);
        EXPECT_EQ(b->Hauptblock().Packen() + b->Erweiterung().Packen(), bVorher);
        if (email) {
            EXPECT_EQ(DateiInhalt(ordner.programm() + QStringLiteral("/%1.EMI").arg(a->Nummer)),
                      QByteArray("Text A\r\n"));
        }
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
        fenster.reset();
    }
}

// While a dialog is shown, every entry of the operator into the main window is refused
// with a beep through one guard, whichever way it comes: an action (what a shortcut or a
// menu item ends in), a per-kind menu item, the grid's double click and Return, a drop, a
// click on a sibling label; the close is refused without a beep when it is not the
// operator's own.
TEST_F(DialogWartenTest, TheMainWindowTakesNoEntryWhileADialogIsShown)
{
    StartListe({{ta_Programm, QStringLiteral("/opt/a/eins"), {}, QStringLiteral("eins")},
                {ta_Programm, QStringLiteral("/opt/a/zwei"), {}, QStringLiteral("zwei")}});
    Zeigen();
    const QString datei = ordner.schreibe(QStringLiteral("ablage/bericht.txt"), "x");
    const struct {
        const char *name;
        std::function<void()> eingabe;
        int piepen;
    } kFaelle[] = {
        {"an action", [this] { Ausloesen("Aktion_Loeschen"); }, 1},
        {"a per-kind menu item", [this] { Ausloesen("Anhaengen_MI0"); }, 1},
        {"Return in the grid", [this] { QTest::keyClick(&Gitter(), Qt::Key_Return); }, 1},
        {"a double click in the grid", [this] { emit Gitter().cellDoubleClicked(1, 0); }, 1},
        {"a drop",
         [this, &datei] {
             QMimeData daten;
             daten.setUrls({QUrl::fromLocalFile(datei)});
             QDragEnterEvent hinein(QPoint(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(Teil<QWidget>("DateiAblage1"), &hinein);
             QDropEvent ablegen(QPointF(5, 5), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(Teil<QWidget>("DateiAblage1"), &ablegen);
         },
         1},
        {"a click on a sibling label",
         [this] {
             QLabel *label = Teil<QLabel>("Lumivar_Label");
             QMouseEvent los(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(label, &los);
         },
         1},
        {"the close", [this] { fenster->close(); }, 0},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        fenster->ZeileWaehlen(1);
        bediener.eintraege.clear();
        bool offen = false;
        ImModalenDialog([&](QWidget *d) {
            f.eingabe();
            offen = d->isVisible();
            static_cast<QDialog *>(d)->reject();
        });
        Ausloesen("Aktion_Bearbeiten");
        EXPECT_TRUE(offen);
        EXPECT_TRUE(fenster->isVisible());
        EXPECT_EQ(Kommentare(), (QStringList{QStringLiteral("eins"), QStringLiteral("zwei")}));
        EXPECT_TRUE(AnwenderLink->Liste().isEmpty());
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), f.piepen);
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);
    }
}

// Neu, Öffnen, Schließen and Rücksetzen (which opens the last list anew) would end or
// replace the running list: during a list run they are refused with a beep, as a second
// run is, and the run runs every task.
TEST_F(DialogWartenTest, TheRunningListIsNeitherReplacedNorClosed)
{
    const EnvGuard kurz("MARVIK_HELFER_SCHLAF_MS", "0");
    QList<t_TestTask> sechs;
    for (int i = 1; i <= 6; ++i)
        sechs.append({ta_Programm, kHelfer, QString::number(i), QString::number(i)});
    for (const char *aktion : {"Aktion_Neu", "Aktion_Oeffnen", "Aktion_Schliessen", "Aktion_Ruecksetzen"}) {
        SCOPED_TRACE(aktion);
        StartListe(sechs);
        Erzeugen();
        Zeigen();
        fenster->Lauf().PauseSetzen(20ms);
        Konfiguration->Taskliste->Geaendert = true;
        bediener.eintraege.clear();
        bediener.antworten = {kn_Nein}; // do not save the changed list
        const qsizetype vorher = ProtokollZeilen().size();
        Sobald([this] { return fenster->Lauf().Laeuft(); }, [this, aktion] { Ausloesen(aktion); });
        Ausloesen("Aktion_SofortAusfuehren");
        const QStringList zeilen = ProtokollZeilen().mid(vorher);
        EXPECT_EQ(zeilen.filter(QStringLiteral("Start: ")).size(), 6) << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(Konfiguration->Taskliste->TaskAnzahl(), 6);
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);
        fenster.reset();
    }
}

// A signal while a dialog's test sending waits for a server that never answers: the
// sending is cut off at once, the dialog closes and so does the window, within a second
// or two, not when the sending would have given up.
TEST_F(DialogWartenTest, ASignalCutsADialogsTestSendingOffAndEndsTheProgram)
{
    const t_SmtpTestServer server(ordner.wurzel() + QStringLiteral("/smtp"),
                                  {{}, {}, {}, {}, t_SmtpTestServer::t_Schweigen::Immer});
    const t_FristGuard frist(30s);
    const struct {
        const char *name;
        const char *knopf; // the button that sends
        std::function<void()> oeffnen;
        std::function<void(QWidget *)> vorher;
    } kFaelle[] = {
        {"the e-mail task dialog's test", "Test_Knopf",
         [this] {
             fenster->ZeileWaehlen(1);
             Ausloesen("Aktion_Bearbeiten");
         },
         [](QWidget *) {}},
        {"the test e-mail dialog", "Button1",
         [this] { ShowSendTestEMail(*fenster->EMailEinstellungen, fenster.get()); },
         [](QWidget *d) { Kind<QLineEdit>(d, "Edit1")->setText(QStringLiteral("anna@example.org")); }},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        StartListe({{ta_EMail, QStringLiteral("anna@example.org"), QStringLiteral("Bericht"), QStringLiteral("Mail")}});
        Zeigen();
        TEmailSettings &mail = *fenster->EMailEinstellungen;
        mail.SendVia = 1;
        mail.Host = QStringLiteral("127.0.0.1");
        mail.FromAddress = QStringLiteral("dorvant@example.org");
        const qsizetype zeilenVorher = ProtokollZeilen().size();
        t_SignalEnde signalEnde;
        signalEnde.FensterSetzen(fenster.get());
        QElapsedTimer uhr;
        ImModalenDialog([&](QWidget *d) {
            f.vorher(d);
            Sobald([&, d] { return !Knopf(d, f.knopf)->isEnabled(); },
                   [&] {
                       uhr.start();
                       ::kill(::getpid(), SIGTERM);
                   });
            Klicken(d, f.knopf);
        });
        f.oeffnen();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fenster->isHidden(); }, 10000));
        EXPECT_TRUE(uhr.isValid());
        EXPECT_LT(uhr.elapsed(), 2000);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(
            ProtokollZeilen().mid(zeilenVorher).filter(QStringLiteral("Programm durch Signal SIGTERM beendet.")).size(),
            1);
        fenster.reset();
        AnwendungEndetZuruecksetzen();
    }
}
