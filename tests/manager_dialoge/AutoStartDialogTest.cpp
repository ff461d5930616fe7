/*
 * Tests the automatic start dialog end to end. Each test builds a start record and runs the dialog
 * modally, acting on its widgets through a callback queued with ImModalenDialog. It then checks
 * the record and the shared configuration that OK wrote back. The fixture sets a German locale and
 * a fake clock, so proposed and rolled-forward start times are predictable. bediener records the
 * operator interactions (messages, beeps, choosers) and also feeds the choosers their answers. The
 * tests cover proposals, moving past starts forward, validation, mode-dependent layout, locale
 * date formats, choosers and monthly starts.
 */
#include "DV_astart.h"

#include "BedienerAufzeichnung.h"
#include "DialogTestHilfe.h"
#include "FakeClock.h"
#include "KR_Sprache.h"
#include "KonfigVerwaltung.h"
#include "LocaleGuard.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QDir>
#include <QToolButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The dialog on a real configuration record, in a German locale, at 16.12.2026 14:03:20.
class AutoStartDialogTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // The configuration manager is built before the dialog, and TearDown destroys them in
        // reverse, so the dialog never outlives it.
        verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
        dialog = std::make_unique<TFrmAutomatischerProgrammstart>();
    }
    void TearDown() override
    {
        dialog.reset();
        verwaltung.reset();
    }

    // Runs the dialog; the action works on it while it is open and must close it.
    bool ausfuehren(t_AutoStartSatz &satz, std::function<void(QWidget *)> aktion)
    {
        // The action is queued first because Ausfuehren blocks until the dialog closes. An action
        // that does not close the dialog leaves the test waiting.
        ImModalenDialog(std::move(aktion));
        // True only when the dialog closed through OK, which is the only way the tests see the
        // record written.
        return dialog->Ausfuehren(satz);
    }

    static QLineEdit *edit(QWidget *d, const char *name) { return Kind<QLineEdit>(d, name); }
    static void modus(QWidget *d, int index) { Kind<QComboBox>(d, "AutoStart_Modus_Auswahl")->setCurrentIndex(index); }
    // The clicks go through QTest, so the buttons' own click handling runs just as it does for an
    // operator.
    static void ok(QWidget *d) { QTest::mouseClick(Kind<QPushButton>(d, "OkKnopf"), Qt::LeftButton); }
    static void abbruch(QWidget *d) { QTest::mouseClick(Kind<QPushButton>(d, "AbbruchKnopf"), Qt::LeftButton); }

    // Builds a record from the mode, the day-first start date text, the time, the interval and the
    // unit index; the other fields keep their defaults.
    static t_AutoStartSatz satzMit(quint8 modus, const char *datum, const char *zeit, qint32 intervall, quint8 einheit)
    {
        t_AutoStartSatz satz;
        satz.Modus = modus;
        satz.StartDatum = QString::fromLatin1(datum);
        satz.StartZeit = QString::fromLatin1(zeit);
        satz.Intervall = intervall;
        satz.Einheit = einheit;
        return satz;
    }

    // Members are built in declaration order, so the locale, the fake clock and the recorder
    // already exist when SetUp creates the dialog, and they outlive it.
    const LocaleGuard deutsch{QLocale(QLocale::German, QLocale::Germany)};
    FakeClock uhr{QDateTime(QDate(2026, 12, 16), QTime(14, 3, 20))};
    t_BedienerAufzeichnung bediener;
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
    std::unique_ptr<TFrmAutomatischerProgrammstart> dialog;
};

// Compares the listed fields one by one; a field not named here, such as Monatstag, plays no part.
bool Gleich(const t_AutoStartSatz &a, const t_AutoStartSatz &b)
{
    return a.LetzteZeit == b.LetzteZeit && a.LetztesDatum == b.LetztesDatum && a.StartZeit == b.StartZeit
           && a.StartDatum == b.StartDatum && a.Modus == b.Modus && a.Intervall == b.Intervall
           && a.Einheit == b.Einheit && a.Dateizeit == b.Dateizeit;
}

} // namespace

TEST_F(AutoStartDialogTest, FirstUseProposesTheNextFullTenMinutes)
{
    // At 14:03:20 the next full ten minutes is 14:10:00. At 23:55 the proposal rolls over midnight
    // to 00:00 on the next day.
    struct {
        QTime jetzt;
        const char *datum;
        const char *zeit;
    } const kFaelle[] = {
        {QTime(14, 3, 20), "16.12.2026", "14:10:00"},
        {QTime(23, 55, 0), "17.12.2026", "00:00:00"},
    };
    for (const auto &f : kFaelle) {
        uhr.set(QDate(2026, 12, 16), f.jetzt);
        // A default record, as on first use, makes the dialog propose a start from the clock.
        t_AutoStartSatz satz;
        QString gezeigtDatum;
        QString gezeigtZeit;
        EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
            // Both fields are read before any change, so they hold the proposal itself.
            gezeigtDatum = edit(d, "EdDatum")->text();
            gezeigtZeit = edit(d, "EdZeit")->text();
            modus(d, 1);
            ok(d);
        }));
        EXPECT_EQ(gezeigtDatum, QString::fromLatin1(f.datum));
        EXPECT_EQ(gezeigtZeit, QString::fromLatin1(f.zeit));
        EXPECT_EQ(satz.Modus, 1);
        EXPECT_EQ(satz.StartDatum, QString::fromLatin1(f.datum));
        EXPECT_EQ(satz.StartZeit, QString::fromLatin1(f.zeit));
    }
}

TEST_F(AutoStartDialogTest, OkMovesAPastStartPastNowAndClampsTheInterval)
{
    // Now is 16.12.2026 09:00.
    uhr.set(QDate(2026, 12, 16), QTime(9, 0));
    // A past start moves to the first day, at its own time, that is not before now. 06:00 has
    // already passed today, so it moves to 17.12. 10:00 is still ahead, so it stays on 16.12. A
    // start at exactly 09:00 stays. A typed interval of 2000 days is cut to 1098, while a future
    // start keeps its date.
    struct {
        const char *fall;
        t_AutoStartSatz vorher;
        const char *intervall; // typed into the dialog; nullptr keeps the record's
        const char *datum;
        const char *zeit;
        qint32 intervallNach;
    } const kFaelle[] = {
        {"a year ago, daily", satzMit(1, "01.01.2025", "06:00:00", 1, 2), nullptr, "17.12.2026", "06:00:00", 1},
        {"interval 0, yesterday 06:00", satzMit(1, "15.12.2026", "06:00:00", 0, 0), nullptr, "17.12.2026",
         "06:00:00", 0},
        {"interval 0, yesterday 10:00", satzMit(1, "15.12.2026", "10:00:00", 0, 0), nullptr, "16.12.2026",
         "10:00:00", 0},
        {"2000 days", satzMit(1, "20.12.2026", "06:00:00", 1, 2), "2000", "20.12.2026", "06:00:00", 1098},
        {"now exactly", satzMit(1, "16.12.2026", "09:00:00", 5, 0), nullptr, "16.12.2026", "09:00:00", 5},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        t_AutoStartSatz satz = f.vorher;
        EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
            if (f.intervall)
                edit(d, "EdIntervall")->setText(QString::fromLatin1(f.intervall));
            ok(d);
        }));
        EXPECT_EQ(satz.StartDatum, QString::fromLatin1(f.datum));
        EXPECT_EQ(satz.StartZeit, QString::fromLatin1(f.zeit));
        EXPECT_EQ(satz.Intervall, f.intervallNach);
        // In each of these cases, moving the start leaves the unit and the mode as they were.
        EXPECT_EQ(satz.Einheit, f.vorher.Einheit);
        EXPECT_EQ(satz.Modus, 1);
    }
}

TEST_F(AutoStartDialogTest, GroupsAndHeightFollowTheMode)
{
    // Starts in mode 0 with interval 0 and unit index 1.
    t_AutoStartSatz satz = satzMit(0, "20.12.2026", "06:00:00", 0, 1);
    struct Sicht {
        bool termin, ueberwachung, liste;
        int hoehe;
    };
    QList<Sicht> sichten;
    QString intervallNachUpdate;
    int einheitNachUpdate = -1;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        // Records which of the three groups show, and the dialog's height, after each step.
        const auto merken = [&] {
            sichten.append({!Kind<QGroupBox>(d, "GrBoxEinstellungen")->isHidden(),
                            !Kind<QGroupBox>(d, "GroupBox1")->isHidden(), !Kind<QGroupBox>(d, "Taskliste_Box")->isHidden(),
                            d->height()});
        };
        merken();
        // From "inaktiv" to "nach Update" with interval 0: two minutes.
        modus(d, 2);
        merken();
        intervallNachUpdate = edit(d, "EdIntervall")->text();
        einheitNachUpdate = Kind<QComboBox>(d, "ZeitEinheit_AuswahlFeld")->currentIndex();
        // Back to mode 1 after mode 2: the watch group hides again while the other two stay, and
        // the dialog shrinks.
        modus(d, 1);
        merken();
        ok(d);
    }));
    ASSERT_EQ(sichten.size(), 3);
    // Mode 0 hides all three groups, mode 2 shows all of them and mode 1 hides only the watch
    // group. The heights follow the groups shown.
    EXPECT_EQ((std::vector<bool>{sichten[0].termin, sichten[0].ueberwachung, sichten[0].liste}),
              (std::vector<bool>{false, false, false}));
    EXPECT_EQ((std::vector<bool>{sichten[1].termin, sichten[1].ueberwachung, sichten[1].liste}),
              (std::vector<bool>{true, true, true}));
    EXPECT_EQ((std::vector<bool>{sichten[2].termin, sichten[2].ueberwachung, sichten[2].liste}),
              (std::vector<bool>{true, false, true}));
    EXPECT_EQ(sichten[0].hoehe, 134);
    EXPECT_EQ(sichten[1].hoehe, 356);
    EXPECT_EQ(sichten[2].hoehe, 302);
    // Switching to mode 2 replaced interval 0 with 2 at unit index 0. Mode 1 keeps both, so OK
    // stores 2 and 0.
    EXPECT_EQ(intervallNachUpdate, QStringLiteral("2"));
    EXPECT_EQ(einheitNachUpdate, 0);
    EXPECT_EQ(satz.Intervall, 2);
    EXPECT_EQ(satz.Einheit, 0);
}

TEST_F(AutoStartDialogTest, ModeTwoTakesTheNewestFileOfTheMaskEnteredHere)
{
    // One file in the folder that will be typed in, with a fixed modification time.
    const QString datei = ordner.schreibe(QStringLiteral("daten/A.AGR"), "x");
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2026, 12, 1), QTime(10, 0)), QFileDevice::FileModificationTime));
    f.close();
    // The configured mask points at a folder holding no files, so a file time can come only from
    // the mask typed into the dialog.
    Konfiguration->UeberwachungsMaske = ordner.wurzel() + QStringLiteral("/leer/*.AGR");
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 1);
    const QString maske = ordner.wurzel() + QStringLiteral("/daten/*.AGR");
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        modus(d, 2);
        edit(d, "Ueberwachung_Edit")->setText(maske);
        ok(d);
    }));
    EXPECT_EQ(satz.Modus, 2);
    // Dateizeit is taken from the modification time set on the file above.
    EXPECT_NEAR(satz.Dateizeit, 46357.416666666664, 1e-6);
    // OK also writes the typed mask into the configuration.
    EXPECT_EQ(Konfiguration->UeberwachungsMaske, maske);
}

TEST_F(AutoStartDialogTest, WhatDoesNotReadKeepsTheDialogOpenAndTheRecordUnchanged)
{
    // Each case puts one unreadable value into one field while other changes are made as well:
    // mode 2, the special-list switch and a new mask. The test shows that none of them is stored.
    // An interval beyond the 32-bit range is refused like an empty one.
    struct {
        const char *feld;
        const char *text;
        const char *meldung;
    } const kFaelle[] = {
        {"EdIntervall", "", "Bitte geben Sie als Intervall eine ganze Zahl ein."},
        {"EdIntervall", "99999999999", "Bitte geben Sie als Intervall eine ganze Zahl ein."},
        {"EdDatum", "31.02.2026", "Bitte geben Sie ein gültiges Datum ein (dd.mm.yyyy)"},
        {"EdDatum", "  .12.2026", "Bitte geben Sie ein gültiges Datum ein (dd.mm.yyyy)"},
        {"EdZeit", "25:00:00", "Bitte geben Sie eine gültige Zeit ein (hh:mm:ss)."},
        {"EdZeit", "12:60:00", "Bitte geben Sie eine gültige Zeit ein (hh:mm:ss)."},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.text);
        // Reset on each round, so that a round which stored anything cannot carry it into the
        // next.
        Konfiguration->AutoKonfig = {QStringLiteral("/a/"), QStringLiteral("B.TLI"), false};
        Konfiguration->UeberwachungsMaske = QStringLiteral("/x/*.AGR");
        t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 3, 1);
        const t_AutoStartSatz vorher = satz;
        // Cleared so that the messages compared below are this round's only.
        bediener.eintraege.clear();
        bool offenNachOk = false;
        EXPECT_FALSE(ausfuehren(satz, [&](QWidget *d) {
            modus(d, 2);
            Kind<QCheckBox>(d, "AutoKonfig_Schalter")->click();
            edit(d, "Ueberwachung_Edit")->setText(QStringLiteral("/y/*.AGR"));
            edit(d, f.feld)->setText(QString::fromUtf8(f.text));
            ok(d);
            // Read straight after OK: a refused OK leaves the dialog open, and the Cancel that
            // follows closes it, so Ausfuehren returns false.
            offenNachOk = d->isVisible();
            abbruch(d);
        }));
        EXPECT_TRUE(offenNachOk);
        EXPECT_EQ(bediener.texte(), QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_TRUE(Gleich(satz, vorher));
        // The switch was clicked on, but neither it nor the new mask reached the configuration.
        EXPECT_FALSE(Konfiguration->AutoKonfig.Aktiv);
        EXPECT_EQ(Konfiguration->UeberwachungsMaske, QStringLiteral("/x/*.AGR"));
    }
}

TEST_F(AutoStartDialogTest, TheIntervalTakesDigitsOnly)
{
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 0, 0);
    QString getippt;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        QLineEdit *e = edit(d, "EdIntervall");
        e->clear();
        // Every key other than a digit is dropped, the minus sign too, so typing "1.5a,2-0" leaves
        // "1520".
        QTest::keyClicks(e, QStringLiteral("1.5a,2-0"));
        getippt = e->text();
        ok(d);
    }));
    EXPECT_EQ(getippt, QStringLiteral("1520"));
    EXPECT_EQ(satz.Intervall, 1520);
}

TEST_F(AutoStartDialogTest, TheSpecialListIsPresetAndSplitIntoFolderAndFile)
{
    Konfiguration->ListenPfad = ordner.wurzel() + QStringLiteral("/listen/");
    Konfiguration->ListenName = QStringLiteral("Nacht");
    Konfiguration->AutoKonfig = {};
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 2);
    bool vorherAn = true;
    QString vorbelegt;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        // The list field is disabled while the special list is switched off.
        vorherAn = edit(d, "Taskliste_Eingabe")->isEnabled();
        QCheckBox *schalter = Kind<QCheckBox>(d, "AutoKonfig_Schalter");
        QTest::mouseClick(schalter, Qt::LeftButton, {}, QPoint(6, schalter->height() / 2));
        // Switching the special list on presets the field from the configured list folder and
        // name, with ".TLI" added.
        vorbelegt = edit(d, "Taskliste_Eingabe")->text();
        ok(d);
    }));
    EXPECT_FALSE(vorherAn);
    EXPECT_EQ(vorbelegt, ordner.wurzel() + QStringLiteral("/listen/Nacht.TLI"));
    // OK splits the preset path into the folder, with its trailing slash, and the file name.
    EXPECT_TRUE(Konfiguration->AutoKonfig.Aktiv);
    EXPECT_EQ(Konfiguration->AutoKonfig.Pfad, ordner.wurzel() + QStringLiteral("/listen/"));
    EXPECT_EQ(Konfiguration->AutoKonfig.Datei, QStringLiteral("Nacht.TLI"));
}

TEST_F(AutoStartDialogTest, ALocaleWithoutAPointShowsMonthFirst)
{
    // The American short date uses "/" and puts the month first.
    const LocaleGuard amerikanisch(QLocale(QLocale::English, QLocale::UnitedStates));
    uhr.set(QDate(2026, 12, 16), QTime(9, 0));
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 2);
    QString gezeigt;
    QString hinweis;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        gezeigt = edit(d, "EdDatum")->text();
        hinweis = edit(d, "EdDatum")->toolTip();
        // January 5 in the masked form, with leading zeros.
        edit(d, "EdDatum")->setText(QStringLiteral("01/05/2027"));
        ok(d);
    }));
    EXPECT_EQ(gezeigt, QStringLiteral("12/20/2026"));
    EXPECT_EQ(hinweis, QStringLiteral("mm/dd/yyyy"));
    // MaskeInLokal drops the mask's leading zeros to give the locale's own short date, and
    // LokalInMaske puts them back.
    EXPECT_EQ(dialog->MaskeInLokal(QStringLiteral("01/05/2027")), QStringLiteral("1/5/2027"));
    EXPECT_EQ(dialog->LokalInMaske(QStringLiteral("1/5/2027")), QStringLiteral("01/05/2027"));
    // The record holds the date day-first with dots, whatever order the locale shows.
    EXPECT_EQ(satz.StartDatum, QStringLiteral("05.01.2027"));
}

// A locale without a numeric short date (the C locale of many servers writes "d MMM
// yyyy") shows and reads the interface's day-first dates.
TEST_F(AutoStartDialogTest, TheCLocaleShowsDayFirst)
{
    const LocaleGuard c(QLocale::c());
    uhr.set(QDate(2026, 12, 16), QTime(9, 0));
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 2);
    QString gezeigt;
    QString hinweis;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        gezeigt = edit(d, "EdDatum")->text();
        hinweis = edit(d, "EdDatum")->toolTip();
        edit(d, "EdDatum")->setText(QStringLiteral("05.01.2027"));
        ok(d);
    }));
    EXPECT_EQ(gezeigt, QStringLiteral("20.12.2026"));
    EXPECT_EQ(hinweis, QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(satz.StartDatum, QStringLiteral("05.01.2027"));
}

TEST_F(AutoStartDialogTest, CancelStoresNothing)
{
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 2);
    const t_AutoStartSatz vorher = satz;
    // The mode and interval are changed and then cancelled, so Ausfuehren returns false and every
    // listed field keeps its value.
    EXPECT_FALSE(ausfuehren(satz, [&](QWidget *d) {
        modus(d, 0);
        edit(d, "EdIntervall")->setText(QStringLiteral("7"));
        abbruch(d);
    }));
    EXPECT_TRUE(Gleich(satz, vorher));
}

TEST_F(AutoStartDialogTest, TheFormAsShown)
{
    t_AutoStartSatz satz = satzMit(2, "20.12.2026", "06:00:00", 15, 0);
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        // A picture of the form for looking at by eye; nothing compares it.
        d->grab().save(QStringLiteral("/tmp/wt20_automatikstart.png"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Automatikstart"));
        EXPECT_EQ(d->property("tag").toInt(), 30);
        EXPECT_EQ(Kind<QComboBox>(d, "AutoStart_Modus_Auswahl")->itemText(2), QStringLiteral("nach Update"));
        EXPECT_EQ(Kind<QComboBox>(d, "ZeitEinheit_AuswahlFeld")->itemText(4), QStringLiteral("Monate(n)"));
        EXPECT_EQ(edit(d, "EdZeit")->toolTip(), QStringLiteral("Zeit der ersten Abarbeitung"));
        ok(d);
    }));
}

TEST_F(AutoStartDialogTest, TheChoosersFillTheirFields)
{
    const QString daten = ordner.wurzel() + QStringLiteral("/daten");
    QDir().mkpath(daten);
    Konfiguration->UeberwachungsMaske = QStringLiteral("/alt/ordner/*.AGR");
    Konfiguration->AutoKonfig = {QStringLiteral("/listen/"), QStringLiteral("A.TLI"), true};
    // A German language module with the choosers' titles and the list filter, which the dialog
    // reads once it is loaded for the "DV_" prefix.
    SprachModulEinrichten(ordner, QStringLiteral("DE"),
                          {{21020, QStringLiteral("Taskliste auswählen")},
                           {21021, QStringLiteral("Tasklisten (*.TLI)|*.TLI")},
                           {21040, QStringLiteral("Überwachtes Verzeichnis auswählen")}});
    // The guard below is made only after the load succeeded, so the unload runs only after a load.
    ASSERT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
    // A prefix without a module unloads it again.
    const auto entladen = qScopeGuard([] { LadeSprachDll(QStringLiteral("FEHLT_")); });
    // Answers for the choosers in the order they open: the folder chooser gets the data folder and
    // the file chooser gets the list file.
    bediener.dateiAntworten = {{true, daten, 0}, {true, ordner.wurzel() + QStringLiteral("/NACHT.TLI"), 0}};
    t_AutoStartSatz satz = satzMit(2, "20.12.2026", "06:00:00", 1, 2);
    QString datum;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        // BitBtn1 opens the folder chooser for the watched folder.
        QTest::mouseClick(Kind<QToolButton>(d, "BitBtn1"), Qt::LeftButton);
        QTest::mouseClick(Kind<QToolButton>(d, "Tasklistei_AuswahlKnopf"), Qt::LeftButton);
        // The calendar: one day on, confirmed.
        ImModalenDialog([](QWidget *kalender) {
            auto *k = Kind<QCalendarWidget>(kalender, "Kalender1");
            k->setSelectedDate(k->selectedDate().addDays(1));
            static_cast<QDialog *>(kalender)->accept();
        });
        // The calendar action was queued before this click because the calendar runs modally
        // inside it. 20.12.2026 plus one day gives 21.12.2026.
        QTest::mouseClick(Kind<QToolButton>(d, "StartDatumAuswahlKnopf"), Qt::LeftButton);
        datum = edit(d, "EdDatum")->text();
        ok(d);
    }));
    ASSERT_EQ(bediener.eintraege.size(), 2);
    EXPECT_EQ(bediener.eintraege[0].art, t_BedienerAufzeichnung::Art::OrdnerWaehlen);
    EXPECT_EQ(bediener.eintraege[0].anfrage.titel, QStringLiteral("Überwachtes Verzeichnis auswählen"));
    EXPECT_EQ(bediener.eintraege[1].art, t_BedienerAufzeichnung::Art::DateiOeffnen);
    EXPECT_EQ(bediener.eintraege[1].anfrage.titel, QStringLiteral("Taskliste auswählen"));
    EXPECT_EQ(Konfiguration->UeberwachungsMaske, daten + QStringLiteral("/*.AGR"));
    // The chosen file is split into its folder, with a trailing slash, and its file name.
    EXPECT_EQ(Konfiguration->AutoKonfig.Pfad, ordner.wurzel() + u'/');
    EXPECT_EQ(Konfiguration->AutoKonfig.Datei, QStringLiteral("NACHT.TLI"));
    EXPECT_EQ(datum, QStringLiteral("21.12.2026"));
    EXPECT_EQ(satz.StartDatum, QStringLiteral("21.12.2026"));
}

TEST_F(AutoStartDialogTest, LeavingAFieldThatDoesNotReadBeepsAndKeepsTheFocus)
{
    t_AutoStartSatz satz = satzMit(1, "20.12.2026", "06:00:00", 1, 2);
    QString fokusName;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        QLineEdit *zeit = edit(d, "EdZeit");
        // The time field must have the focus for its leave handler to run when the focus moves
        // away.
        Fokussieren(zeit);
        zeit->setText(QStringLiteral("25:00:00"));
        // The focus moves away while "25:00:00" is still in the field, which starts the check.
        edit(d, "EdIntervall")->setFocus(Qt::TabFocusReason);
        // The leave handler beeps and gives the focus back to the time field.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen) == 1 && QApplication::focusWidget() == zeit;
        }));
        fokusName = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // A valid time lets OK close the dialog, and no second beep comes.
        zeit->setText(QStringLiteral("07:00:00"));
        ok(d);
    }));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    EXPECT_EQ(fokusName, QStringLiteral("EdZeit"));
}

// The watched mask's field holds what the record's field holds (255 characters), and a
// folder picked for it that would make the mask longer is refused with a message instead
// of being cut.
TEST_F(AutoStartDialogTest, TheWatchedMaskTakesWhatTheRecordHoldsAndRefusesALongerOne)
{
    // 1 + 245 + 6 = 252 characters, within the field's 255.
    const QString lang = u'/' + QString(245, u'm') + QStringLiteral("/*.AGR");
    Konfiguration->UeberwachungsMaske = lang;
    t_AutoStartSatz satz = satzMit(2, "20.12.2026", "06:00:00", 1, 2);
    QString gezeigt;
    int laenge = 0;
    EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
        gezeigt = edit(d, "Ueberwachung_Edit")->text();
        laenge = edit(d, "Ueberwachung_Edit")->maxLength();
        ok(d);
    }));
    EXPECT_EQ(gezeigt, lang);
    EXPECT_EQ(laenge, 255);
    EXPECT_EQ(Konfiguration->UeberwachungsMaske, lang);

    const struct {
        int ordnerLaenge; // the folder picked; the mask adds "/*.AGR"
        bool genommen;
    } kFaelle[] = {{249, true}, {250, false}};
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.ordnerLaenge);
        // The length counts the leading "/": 1 + (ordnerLaenge - 1) characters.
        const QString ordnerGewaehlt = u'/' + QString(f.ordnerLaenge - 1, u'o');
        Konfiguration->UeberwachungsMaske = QStringLiteral("/alt/*.AGR");
        // Cleared so that each round counts only its own messages and uses its own chooser answer.
        bediener.eintraege.clear();
        bediener.dateiAntworten = {{true, ordnerGewaehlt, 0}};
        QString danach;
        EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
            QTest::mouseClick(Kind<QToolButton>(d, "BitBtn1"), Qt::LeftButton);
            danach = edit(d, "Ueberwachung_Edit")->text();
            ok(d);
        }));
        EXPECT_EQ(danach, f.genommen ? ordnerGewaehlt + QStringLiteral("/*.AGR") : QStringLiteral("/alt/*.AGR"));
        EXPECT_EQ(Konfiguration->UeberwachungsMaske, danach);
        const int meldungen = bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht);
        EXPECT_EQ(meldungen, f.genommen ? 0 : 1);
        if (meldungen == 1) {
            EXPECT_TRUE(bediener.texte().first().startsWith(
                QStringLiteral("Die Überwachungsmaske ist mit diesem Verzeichnis länger als 255 Zeichen")));
        }
    }
}

// A monthly start keeps the day of the month entered: the record holds it beside the
// next start, which lands on the last day of shorter months; a start shown as stored
// keeps the day it had.
TEST_F(AutoStartDialogTest, AMonthlyStartKeepsTheDayOfTheMonthEntered)
{
    // Unit 4 is the months entry of the unit list. A day entered is kept in Monatstag. A date
    // shown as stored keeps the stored day, so 28.02.2027 with 31 keeps 31. A record without a day
    // takes it from its date, giving 30. The past 31.10.2026 moves on by months past the fixture's
    // 16.12.2026 to 31.12.2026, back on the 31st.
    const struct {
        const char *fall;
        const char *datumVorher;
        quint8 monatstagVorher;
        const char *getippt; // nullptr: the date as shown
        const char *datumNach;
        quint8 monatstagNach;
    } kFaelle[] = {
        {"entered the 31st", "20.12.2026", 0, "31.01.2027", "31.01.2027", 31},
        {"shown as stored", "28.02.2027", 31, nullptr, "28.02.2027", 31},
        {"another day entered", "28.02.2027", 31, "15.03.2027", "15.03.2027", 15},
        {"a past start on the 31st moves on to the 31st", "20.12.2026", 0, "31.10.2026", "31.12.2026", 31},
        {"stored without a day", "30.01.2027", 0, nullptr, "30.01.2027", 30},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        t_AutoStartSatz satz = satzMit(1, f.datumVorher, "06:00:00", 1, 4);
        // Set after satzMit, because that helper does not take a day of the month.
        satz.Monatstag = f.monatstagVorher;
        EXPECT_TRUE(ausfuehren(satz, [&](QWidget *d) {
            if (f.getippt)
                edit(d, "EdDatum")->setText(QString::fromLatin1(f.getippt));
            ok(d);
        }));
        EXPECT_EQ(satz.StartDatum, QString::fromLatin1(f.datumNach));
        EXPECT_EQ(satz.Monatstag, f.monatstagNach);
    }
}
