/*
 * Tests the shared task-dialog base through TTestTaskDialog. The areas covered are FreitextFolgt,
 * the shared controls' names, tags and texts, the time-out list, and the order in which
 * TaskBearbeiten loads, builds the comment, checks, stores and leaves. ImModalenDialog is called
 * first with a callback that acts inside the dialog. TaskBearbeiten then runs the dialog modally
 * and returns true only when OK closed it.
 */
#include "TestTaskDialog.h"

#include "DialogTestHilfe.h"
#include "Modal.h"
#include "TaskObjekt.h"
#include "TestUmgebung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sends a real left mouse click, so the button's signals run as they do for an operator.
void klick(QWidget *dialog, const char *knopf)
{
    QTest::mouseClick(Kind<QAbstractButton>(dialog, knopf), Qt::LeftButton);
}

// The run flag is set, the free comment is chosen and the time-out is 300, which is item 9, "5
// Minuten". The stored default "alt :P" is exactly what the test dialog builds from the parameter
// "alt".
t_TaskObjekt BeispielTask()
{
    t_TaskObjekt task;
    TaskNachArtVorbelegen(task, ta_Programm, /*logOrdner=*/{});
    task.Flags = kFlagAusfuehren;
    task.Parameter = QStringLiteral("alt");
    task.Beschreibung = {true, QStringLiteral("alt :P"), QStringLiteral("mein Kommentar")};
    task.Timeout = 300;
    return task;
}

// The task's stored bytes, so that "unchanged" covers every field.
QByteArray Bytes(const t_TaskObjekt &task)
{
    return task.Hauptblock().Packen() + task.Erweiterung().Packen();
}

} // namespace

TEST(TaskDialog, FreeCommentFollowsWhenEmptyOrTheStartOfTheOldDefault)
{
    // The free comment is replaced by the new default only when it is empty or a case-sensitive
    // start of the old default. "alt x" runs past "alt", "Alt" differs in case and "lt" does not
    // start "alt", so those three keep their text.
    const struct {
        const char *frei;
        const char *alterStandard;
        const char *ergebnis;
    } kFaelle[] = {
        {"", "alt", "NEU"},
        {"", "", "NEU"},
        {"alt", "alt", "NEU"},
        {"al", "alt", "NEU"},
        {"alt x", "alt", "alt x"},
        {"Alt", "alt", "Alt"},
        {"lt", "alt", "lt"},
        {"mein Text", "alt", "mein Text"},
    };
    for (const auto &f : kFaelle) {
        EXPECT_EQ(TDV_TaskDialog::FreitextFolgt(QString::fromUtf8(f.frei), QString::fromUtf8(f.alterStandard),
                                                QStringLiteral("NEU")),
                  QString::fromUtf8(f.ergebnis))
            << f.frei << " / " << f.alterStandard;
    }
}

TEST(TaskDialog, SharedPartCarriesTheCommonNamesTagsAndTexts)
{
    TTestTaskDialog form;
    // Each row names a shared control with its tag and two expected texts, which TeilePruefen
    // checks against the form.
    const t_Teil kTeile[] = {
        {"GrBoxKommentar", 7, "Kommentar", ""},
        {"StandardKommentar_Schalter", 8, "Standard", ""},
        {"FreitextKommentar_Schalter", 9, "Freitext", ""},
        {"StandardKommentar_Eingabe", 10, "", "Kommentar für die Taskliste"},
        {"FreitextKommentar_Eingabe", 11, "", "Kommentar für die Taskliste"},
        {"Ausfuehren_Schalter", 12, "Ausführen", ""},
        {"Bearbeiten_Knopf", 13, "Bearbeiten...", "Bearbeiten der ausgewählten Parameterdatei"},
        {"OkKnopf", 14, "&Ok", "Übernehmen der Auswertungskonfiguration."},
        {"AbbruchKnopf", 15, "&Abbruch", "Verwerfen der Änderungen und Beenden."},
        {"Timeout_Label", 40, "Timeout", "Programmende nach Timeout erzwingen."},
    };
    TeilePruefen(&form, kTeile);
    // The default comment can only be read, and both comment edits hold at most 255 characters.
    EXPECT_FALSE(Kind<QLineEdit>(&form, "StandardKommentar_Eingabe")->isEnabled());
    EXPECT_EQ(Kind<QLineEdit>(&form, "StandardKommentar_Eingabe")->maxLength(), 255);
    EXPECT_EQ(Kind<QLineEdit>(&form, "FreitextKommentar_Eingabe")->maxLength(), 255);
    EXPECT_TRUE(Kind<QPushButton>(&form, "OkKnopf")->isDefault());
    auto *timeout = Kind<QComboBox>(&form, "Timeout_Auswahl");
    EXPECT_FALSE(timeout->isEditable());
    EXPECT_FALSE(timeout->property("tag").isValid());
}

TEST(TaskDialog, TimeoutListHoldsTheChoicesAndTwoEmptyItems)
{
    // Items 19 and 20 are empty and, like "----", give 0 seconds. "1, 5 Stunden" is 5400.
    const struct {
        int index;
        const char *text;
        quint16 sekunden;
    } kAuswahlen[] = {
        {0, "----", 0},           {1, "2 Sekunden", 2},     {2, "5 Sekunden", 5},
        {3, "10 Sekunden", 10},   {4, "20 Sekunden", 20},   {5, "30 Sekunden", 30},
        {6, "45 Sekunden", 45},   {7, "1 Minute", 60},      {8, "2 Minuten", 120},
        {9, "5 Minuten", 300},    {10, "10 Minuten", 600},  {11, "20 Minuten", 1200},
        {12, "30 Minuten", 1800}, {13, "45 Minuten", 2700}, {14, "1 Stunde", 3600},
        {15, "1, 5 Stunden", 5400}, {16, "2 Stunden", 7200}, {17, "5 Stunden", 18000},
        {18, "10 Stunden", 36000}, {19, "", 0},              {20, "", 0},
    };
    TTestTaskDialog form;
    auto *timeout = Kind<QComboBox>(&form, "Timeout_Auswahl");
    // ASSERT ends the test here if the count differs, because the indexes below would otherwise
    // miss.
    ASSERT_EQ(timeout->count(), 21);
    for (const auto &a : kAuswahlen) {
        EXPECT_EQ(timeout->itemText(a.index), QString::fromUtf8(a.text)) << a.index;
        timeout->setCurrentIndex(a.index);
        EXPECT_EQ(form.TimeoutAuswahlSekunden(), a.sekunden) << a.index;
    }
}

// Every stored time-out round trips: a listed one through its item, an unlisted one
// through an extra item that the next task no longer shows.
TEST(TaskDialog, TimeoutRoundTripIncludingUnlistedValues)
{
    // Listed values keep 21 items. Values 90, 65535 and 1 each add a 22nd item "<n> Sekunden",
    // with the singular for 1. The row for 120 that follows 1 shows 21 again, so loading drops the
    // extra item.
    const struct {
        quint16 gespeichert;
        const char *gezeigt;
        int anzahl;
    } kFaelle[] = {
        {0, "----", 21},        {2, "2 Sekunden", 21},  {5400, "1, 5 Stunden", 21},
        {36000, "10 Stunden", 21}, {90, "90 Sekunden", 22}, {65535, "65535 Sekunden", 22},
        {1, "1 Sekunde", 22},  {120, "2 Minuten", 21},
    };
    TTestTaskDialog form;
    auto *timeout = Kind<QComboBox>(&form, "Timeout_Auswahl");
    for (const auto &f : kFaelle) {
        t_TaskObjekt task = BeispielTask();
        task.Timeout = f.gespeichert;
        // Each row reuses the form, so the callback also sees whether the previous row's extra
        // item is gone.
        ImModalenDialog([&](QWidget *dialog) {
            EXPECT_EQ(timeout->currentText(), QString::fromUtf8(f.gezeigt));
            EXPECT_EQ(timeout->count(), f.anzahl);
            klick(dialog, "OkKnopf");
        });
        EXPECT_TRUE(form.TaskBearbeiten(task));
        EXPECT_EQ(task.Timeout, f.gespeichert) << f.gespeichert;
    }
}

TEST(TaskDialog, UnlistedTimeoutIsReplacedByAnotherChoice)
{
    TTestTaskDialog form;
    auto *timeout = Kind<QComboBox>(&form, "Timeout_Auswahl");
    const struct {
        int index;
        quint16 sekunden;
    } kFaelle[] = {{7, 60}, {19, 0}, {0, 0}};
    for (const auto &f : kFaelle) {
        t_TaskObjekt task = BeispielTask();
        task.Timeout = 90;
        ImModalenDialog([&](QWidget *dialog) {
            timeout->setCurrentIndex(f.index);
            klick(dialog, "OkKnopf");
        });
        EXPECT_TRUE(form.TaskBearbeiten(task));
        EXPECT_EQ(task.Timeout, f.sekunden) << f.index;
    }
}

TEST(TaskDialog, OkStoresRunSwitchParameterCommentAndTimeout)
{
    TTestTaskDialog form;
    t_TaskObjekt task = BeispielTask();
    ImModalenDialog([&](QWidget *dialog) {
        EXPECT_TRUE(Kind<QCheckBox>(dialog, "Ausfuehren_Schalter")->isChecked());
        EXPECT_TRUE(Kind<QRadioButton>(dialog, "FreitextKommentar_Schalter")->isChecked());
        EXPECT_FALSE(Kind<QRadioButton>(dialog, "StandardKommentar_Schalter")->isChecked());
        EXPECT_EQ(Kind<QLineEdit>(dialog, "FreitextKommentar_Eingabe")->text(), QStringLiteral("mein Kommentar"));
        EXPECT_EQ(Kind<QComboBox>(dialog, "Timeout_Auswahl")->currentText(), QStringLiteral("5 Minuten"));
        Kind<QCheckBox>(dialog, "Ausfuehren_Schalter")->setChecked(false);
        Kind<QRadioButton>(dialog, "StandardKommentar_Schalter")->setChecked(true);
        Kind<QLineEdit>(dialog, "Parameter_Eingabe")->setText(QStringLiteral("neu"));
        // Item 14 is "1 Stunde", which is stored as 3600.
        Kind<QComboBox>(dialog, "Timeout_Auswahl")->setCurrentIndex(14);
        klick(dialog, "OkKnopf");
    });
    EXPECT_TRUE(form.TaskBearbeiten(task));
    EXPECT_EQ(task.Flags & kFlagAusfuehren, 0);
    EXPECT_EQ(task.Parameter, QStringLiteral("neu"));
    EXPECT_FALSE(task.Beschreibung.Freitext);
    // The time-out choice rebuilt the comment; the free comment does not follow.
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("neu :P"));
    EXPECT_EQ(task.Beschreibung.Freitextkommentar, QStringLiteral("mein Kommentar"));
    EXPECT_EQ(task.Timeout, 3600);
    // TaskVerlassen runs once for the single exit.
    EXPECT_EQ(form.verlassen, 1);
}

TEST(TaskDialog, CancelAndTheCloseBoxLeaveTheTaskAsItWas)
{
    TTestTaskDialog form;
    // The close box leaves like cancel: the task stays unchanged and TaskVerlassen still runs,
    // giving 2 after both passes.
    for (const bool schliessfeld : {false, true}) {
        t_TaskObjekt task = BeispielTask();
        task.Timeout = 90;
        const QByteArray vorher = Bytes(task);
        ImModalenDialog([&](QWidget *dialog) {
            Kind<QCheckBox>(dialog, "Ausfuehren_Schalter")->setChecked(false);
            Kind<QLineEdit>(dialog, "Parameter_Eingabe")->setText(QStringLiteral("anders"));
            Kind<QLineEdit>(dialog, "FreitextKommentar_Eingabe")->setText(QStringLiteral("x"));
            Kind<QComboBox>(dialog, "Timeout_Auswahl")->setCurrentIndex(3);
            if (schliessfeld)
                dialog->close();
            else
                klick(dialog, "AbbruchKnopf");
        });
        EXPECT_FALSE(form.TaskBearbeiten(task));
        EXPECT_EQ(Bytes(task), vorher) << schliessfeld;
    }
    EXPECT_EQ(form.verlassen, 2);
}

// Loading the controls does not rebuild the comment; the entry builds it once and from
// then on each edit of a control with the handler does.
TEST(TaskDialog, HandlersAreDetachedWhileLoadingAndAttachedForTheShow)
{
    TTestTaskDialog form;
    t_TaskObjekt task = BeispielTask();
    // The stored default "alt gespeichert" differs from the built "alt :P", so the text at show
    // tells whether the entry rebuilt it.
    task.Beschreibung = {false, QStringLiteral("alt gespeichert"), QString()};
    int beimZeigen = -1;
    QString standardBeimZeigen;
    QString freiNachAenderung;
    ImModalenDialog([&](QWidget *dialog) {
        beimZeigen = form.kommentarAufrufe;
        standardBeimZeigen = Kind<QLineEdit>(dialog, "StandardKommentar_Eingabe")->text();
        auto *parameter = Kind<QLineEdit>(dialog, "Parameter_Eingabe");
        Fokussieren(parameter);
        parameter->selectAll();
        // "xyz" replaces "alt". Moving focus to the free comment ends editing and the handler
        // rebuilds the comment, which is the second call. The free comment is empty at entry, so
        // it follows to "alt". "alt" starts the old default "alt :P", so it follows again to
        // "xyz".
        QTest::keyClicks(parameter, QStringLiteral("xyz"));
        Kind<QLineEdit>(dialog, "FreitextKommentar_Eingabe")->setFocus();
        freiNachAenderung = Kind<QLineEdit>(dialog, "FreitextKommentar_Eingabe")->text();
        klick(dialog, "OkKnopf");
    });
    EXPECT_TRUE(form.TaskBearbeiten(task));
    EXPECT_EQ(beimZeigen, 1);
    EXPECT_EQ(standardBeimZeigen, QStringLiteral("alt :P"));
    EXPECT_EQ(form.kommentarAufrufe, 2);
    EXPECT_EQ(freiNachAenderung, QStringLiteral("xyz"));
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("xyz :P"));

    // Detached: an edit rebuilds nothing.
    form.AenderungsbehandlerSetzen({});
    auto *parameter = Kind<QLineEdit>(&form, "Parameter_Eingabe");
    emit parameter->editingFinished();
    EXPECT_EQ(form.kommentarAufrufe, 2);
    int eigene = 0;
    // A new handler replaces the dialog's own one, so only the lambda runs.
    form.AenderungsbehandlerSetzen([&] { ++eigene; });
    emit parameter->editingFinished();
    EXPECT_EQ(eigene, 1);
    EXPECT_EQ(form.kommentarAufrufe, 2);
}

TEST(TaskDialog, FailedCheckKeepsTheDialogOpen)
{
    TTestTaskDialog form;
    // The check fails for the first OK. The dialog stays open, the task is untouched, and cancel
    // does not run the check, so pruefungen ends at 1.
    form.pruefungBesteht = false;
    t_TaskObjekt task = BeispielTask();
    const QByteArray vorher = Bytes(task);
    bool nochOffen = false;
    ImModalenDialog([&](QWidget *dialog) {
        Kind<QLineEdit>(dialog, "Parameter_Eingabe")->setText(QStringLiteral("neu"));
        klick(dialog, "OkKnopf");
        nochOffen = dialog->isVisible();
        form.pruefungBesteht = true;
        klick(dialog, "AbbruchKnopf");
    });
    EXPECT_FALSE(form.TaskBearbeiten(task));
    EXPECT_TRUE(nochOffen);
    EXPECT_EQ(form.pruefungen, 1);
    EXPECT_EQ(Bytes(task), vorher);
}
