/*
 * Tests the display and query task dialog, TForm_LumivarEinstellungen, under a German locale and a
 * clock fixed at 14 December 2026, 10:00. This makes every date the dialog derives known:
 * yesterday is 13.12.2026 and the previous month is November 2026. Each test gets a fresh
 * configuration manager and form in SetUp. bearbeiten registers the action for the modal dialog
 * before TaskBearbeiten and ends it with a button, and kommentar reads the built standard comment
 * and cancels. The tests cover the comment, output and period switches, storing and cancelling,
 * dates in several locales, reading a parameter file's head, the query layout and its time-out,
 * started helper programs, and the form's texts and Tags.
 */
#include "LumivarEinstellungen.h"

#include "BedienerAufzeichnung.h"
#include "Bytes.h"
#include "DateiKopf.h"
#include "DialogTestHilfe.h"
#include "EnvGuard.h"
#include "FakeClock.h"
#include "KonfigVerwaltung.h"
#include "LocaleGuard.h"
#include "KR_SPR_Auswerten.h"
#include "KR_Sprache.h"
#include "Modal.h"
#include "ProtokollZeilen.h"
#include "SprachModulFixture.h"
#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The visualisation parameter file's record and where its head fields lie in it.
constexpr qsizetype kVpaSatz = 140814;
// The head fields are six bytes at that offset: the from and to day numbers (two bytes each), then
// the content number and the relevant data (one byte each).
constexpr qsizetype kVpaKopfFelder = 140154;

class LumivarTest : public UmgebungTest {
protected:
    // The manager is made before the form, and TearDown destroys them in the opposite order, so
    // the form never outlives the manager.
    void SetUp() override
    {
        verwaltung = std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{});
        form = std::make_unique<TForm_LumivarEinstellungen>();
    }
    void TearDown() override
    {
        form.reset();
        verwaltung.reset();
    }

    // A display task as the list makes it, with the parameter file given.
    t_TaskObjekt anzeigeTask(const QString &parameter = QStringLiteral("/para/STANDARD.VPA")) const
    {
        t_TaskObjekt task;
        // After the display defaults, the task gets the parameter file and period code 9. The
        // November dates match what code 9 means under the fixed clock, and printer -1 is what the
        // output test treats as the default printer.
        AnzeigeTaskInitialisieren(task);
        task.Parameter = parameter;
        task.Zeitraum = {9, QStringLiteral("01.11.2026"), QStringLiteral("30.11.2026")};
        task.Ausgabe.Drucker = -1;
        return task;
    }

    // Opens the dialog on the task, runs the action inside it and ends it with the button.
    bool bearbeiten(t_TaskObjekt &task, const std::function<void(QWidget *)> &aktion, const char *ende = "OkKnopf")
    {
        // The action runs inside the shown dialog, then the button named by ende is clicked. With
        // ende null, the action must close the dialog itself, as TaskBearbeiten returns only once
        // the dialog is closed.
        ImModalenDialog([&aktion, ende](QWidget *d) {
            aktion(d);
            if (ende)
                QTest::mouseClick(Kind<QPushButton>(d, ende), Qt::LeftButton);
        });
        return form->TaskBearbeiten(task);
    }

    // The default comment that the dialog builds for the task.
    QString kommentar(t_TaskObjekt task)
    {
        QString text;
        bearbeiten(task, [&text](QWidget *d) { text = Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(); },
                   "AbbruchKnopf");
        return text;
    }

    static void verlassen(QWidget *w)
    {
        // The focus-out is sent straight to the widget, so leaving is handled without making the
        // window active as Fokussieren does.
        QFocusEvent aus(QEvent::FocusOut);
        QApplication::sendEvent(w, &aus);
    }
    static void tippen(QWidget *d, const char *feld, const QString &text)
    {
        auto *edit = Kind<QLineEdit>(d, feld);
        // The text is set without key events and the field is then left, so handling bound to
        // leaving the field runs as it would for the operator.
        edit->setText(text);
        verlassen(edit);
    }
    static void klick(QWidget *d, const char *knopf)
    {
        QTest::mouseClick(Kind<QAbstractButton>(d, knopf), Qt::LeftButton);
    }

    // A visualisation parameter file whose head holds the content number (1-based), the
    // relevant data and the period.
    QString vpaDatei(const QString &relativ, quint8 inhaltNummer, quint8 relevant, t_TagNr von, t_TagNr bis) const
    {
        // The record is all zeros except the six head-field bytes, which replace the same number
        // of bytes at kVpaKopfFelder, so the record keeps its length. For example, content 3 and
        // relevant data 1 become the bytes 3 and 1 after the two day numbers.
        QByteArray satz(kVpaSatz, '\0');
        QByteArray felder;
        ByteWriter w(felder);
        w.u16(von);
        w.u16(bis);
        w.u8(inhaltNummer);
        w.u8(relevant);
        satz.replace(kVpaKopfFelder, felder.size(), felder);
        // The head block goes before the record. schreibe returns the file's full path, which the
        // tests pass as the parameter file.
        return ordner.schreibe(relativ,
                               KopfBlock(QStringLiteral(" Lumivar Version 1.0 Visualisierungsparameter"), 62) + satz);
    }

    // Dates show as dd.MM.yyyy under this locale, except in the test that sets others.
    const LocaleGuard locale{QLocale(QLocale::German, QLocale::Germany)};
    FakeClock uhr{QDateTime(QDate(2026, 12, 14), QTime(10, 0))};
    t_BedienerAufzeichnung bediener;
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
    std::unique_ptr<TForm_LumivarEinstellungen> form;
};

} // namespace

TEST_F(LumivarTest, TheDefaultComment)
{
    struct Fall {
        const char *fall;
        quint8 art;
        t_ZeitraumSatz zeitraum;
        quint16 tage;
        quint8 ausgabe;
        const char *datei;
        const char *kommentar;
    };
    // Cases worth reading: a day count of 0 is shown as 2 days, and the current day (code 2) names
    // its dates earlier first, although they are stored the other way round. The export switch
    // turns a .PDF name into .XLS, the report switch turns .XLS into .PDF, and an empty report
    // file gives ".PDF". A query task's comment holds only the period.
    const Fall kFaelle[] = {
        {"one day", ta_Lumivar, {4, "01.12.2026", "02.12.2026"}, 1, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände; 1 Tag; Ausgabe auf Bildschirm"},
        {"three days", ta_Lumivar, {4, "01.12.2026", "02.12.2026"}, 3, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände; 3 Tage; Ausgabe auf Bildschirm"},
        {"no day count shows 2", ta_Lumivar, {4, "01.12.2026", "02.12.2026"}, 0, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände; 2 Tage; Ausgabe auf Bildschirm"},
        // The current day names its dates, the later one last.
        {"current day", ta_Lumivar, {2, "13.12.2026", "12.12.2026"}, 2, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände vom 12.12.2026 bis zum 13.12.2026; Ausgabe auf Bildschirm"},
        {"as entered", ta_Lumivar, {0, "13.12.2026", "12.12.2026"}, 2, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände; wie eingegeben; Ausgabe auf Bildschirm"},
        {"previous month", ta_LumivarAlt, {9, "01.11.2026", "30.11.2026"}, 2, aa_Bildschirm, "",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe auf Bildschirm"},
        {"printer", ta_Lumivar, {9, "", ""}, 2, aa_Drucker, "",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe auf Drucker Windows-Standarddrucker"},
        {"export", ta_Lumivar, {9, "", ""}, 2, aa_ExportDatei, "/x/A.PDF",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe in Datei: /x/A.XLS"},
        {"export csv", ta_Lumivar, {9, "", ""}, 2, aa_ExportDatei, "/x/A.CSV",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe in Datei: /x/A.CSV"},
        {"report", ta_Lumivar, {9, "", ""}, 2, aa_BerichtOG, "/x/A.XLS",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe in Bericht: /x/A.PDF"},
        {"report without file", ta_Lumivar, {9, "", ""}, 2, aa_Bericht, "",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe in Bericht: .PDF"},
        {"single form", ta_Lumivar, {9, "", ""}, 2, aa_Formdruckeinzeln, "",
         "/para/STANDARD.VPA: Zählerstände; Vormonat; Ausgabe in Formular"},
        {"query", ta_Abfrage, {9, "", ""}, 2, aa_Bildschirm, "", "Zeitraum: Vormonat"},
        {"query of one day", ta_Abfrage, {4, "", ""}, 1, aa_Drucker, "", "Zeitraum: 1 Tag"},
        {"query of the current day", ta_Abfrage, {2, "", ""}, 1, aa_Bildschirm, "", "Zeitraum: Aktueller Tag"},
    };
    for (const Fall &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // Each case starts from the same display task, so only the fields set here differ.
        t_TaskObjekt task = anzeigeTask();
        task.Art = f.art;
        task.Zeitraum = f.zeitraum;
        task.TageAnzahl = f.tage;
        task.Ausgabe.Typ = f.ausgabe;
        task.Ausgabe.Ausgabedatei = QString::fromUtf8(f.datei);
        EXPECT_EQ(kommentar(task), QString::fromUtf8(f.kommentar));
    }
}

TEST_F(LumivarTest, TheExportFileFollowsTheOutputSwitches)
{
    t_TaskObjekt task = anzeigeTask();
    task.Ausgabe.Typ = aa_ExportDatei;
    task.Ausgabe.Ausgabedatei = QStringLiteral("/x/X.XLS");
    // The dialog is ended with OK, so the switches' last state is what gets stored.
    bearbeiten(task, [](QWidget *d) {
        auto *datei = Kind<QLineEdit>(d, "ExportDatei_Eingabe");
        auto *grafik = Kind<QCheckBox>(d, "MitGrafik_Schalter");
        EXPECT_FALSE(grafik->isVisibleTo(d));
        klick(d, "Bericht_Schalter");
        EXPECT_EQ(datei->text(), QStringLiteral("/x/X.PDF"));
        EXPECT_TRUE(grafik->isVisibleTo(d));
        klick(d, "Export_Schalter");
        EXPECT_EQ(datei->text(), QStringLiteral("/x/X.XLS"));
        EXPECT_FALSE(grafik->isVisibleTo(d));
        // Only the printer output shows the printer list; the screen shows neither.
        klick(d, "Drucker_Schalter");
        EXPECT_TRUE(Kind<QComboBox>(d, "Ausgabegeraet_Auswahl")->isVisibleTo(d));
        EXPECT_FALSE(datei->isVisibleTo(d));
        klick(d, "Bildschirm_Schalter");
        EXPECT_FALSE(Kind<QComboBox>(d, "Ausgabegeraet_Auswahl")->isVisibleTo(d));
        EXPECT_FALSE(Kind<QToolButton>(d, "DateiAusgabe_Knopf")->isVisibleTo(d));
        datei->setText(QStringLiteral("/x/y.pdf"));
        klick(d, "Export_Schalter");
        EXPECT_EQ(datei->text(), QStringLiteral("/x/y.pdf"));
        EXPECT_TRUE(Kind<QToolButton>(d, "DateiAusgabe_Knopf")->isEnabled());
        datei->clear();
        EXPECT_FALSE(Kind<QToolButton>(d, "DateiAusgabe_Knopf")->isEnabled());
        klick(d, "Bericht_Schalter");
        // With an empty field the report switch still supplies its extension, leaving ".PDF",
        // which OK then stores.
        EXPECT_EQ(datei->text(), QStringLiteral(".PDF"));
    });
    // The report switch stores the kind aa_BerichtOG, not aa_Bericht.
    EXPECT_EQ(task.Ausgabe.Typ, aa_BerichtOG);
    EXPECT_EQ(task.Ausgabe.Ausgabedatei, QStringLiteral(".PDF"));
}

TEST_F(LumivarTest, ThePeriodList)
{
    t_TaskObjekt task = anzeigeTask();
    // Code 0 ("wie eingegeben") takes the dates as typed, so the fields and the calendar button
    // start enabled.
    task.Zeitraum = {0, QStringLiteral("05.12.2026"), QStringLiteral("06.12.2026")};
    bearbeiten(task, [](QWidget *d) {
        auto *liste = Kind<QComboBox>(d, "Zeitraum_AuswahlBox");
        auto *von = Kind<QLineEdit>(d, "StartDatum_Edit");
        auto *bis = Kind<QLineEdit>(d, "EndDatum_Edit");
        auto *tage = Kind<QLineEdit>(d, "TageAnz_Edit");
        auto *vame = Kind<QCheckBox>(d, "VAME_Schalter");
        auto *kalender = Kind<QToolButton>(d, "StartDatumAuswahlKnopf");
        // The list has 16 periods, and a list index equals the period code, as the stored code
        // after setCurrentIndex(1) shows.
        EXPECT_EQ(liste->count(), 16);
        EXPECT_EQ(liste->currentText(), QStringLiteral("wie eingegeben"));
        EXPECT_TRUE(von->isEnabled());
        EXPECT_TRUE(kalender->isEnabled());
        EXPECT_EQ(von->text(), QStringLiteral("05.12.2026"));

        // Dates the fixed clock gives each code: 9 is November 2026, 3 is yesterday alone, and 4
        // is yesterday to today with the day count shown. 8 is December with the VAME switch
        // shown, and 12 is the whole of 2025.
        const struct {
            int code;
            const char *von;
            const char *bis;
            bool tage, vame;
        } kCodes[] = {
            {9, "01.11.2026", "30.11.2026", false, false},
            {3, "13.12.2026", "13.12.2026", false, false},
            {4, "13.12.2026", "14.12.2026", true, false},
            {8, "01.12.2026", "31.12.2026", false, true},
            {12, "01.01.2025", "31.12.2025", false, false},
        };
        for (const auto &c : kCodes) {
            SCOPED_TRACE(c.code);
            liste->setCurrentIndex(c.code);
            EXPECT_EQ(von->text(), QString::fromLatin1(c.von));
            EXPECT_EQ(bis->text(), QString::fromLatin1(c.bis));
            // Any listed code fixes the dates, so the start field and the calendar are disabled
            // but stay visible.
            EXPECT_FALSE(von->isEnabled());
            EXPECT_FALSE(kalender->isEnabled());
            EXPECT_TRUE(von->isVisibleTo(d));
            EXPECT_EQ(tage->isVisibleTo(d), c.tage);
            EXPECT_EQ(vame->isVisibleTo(d), c.vame);
        }
        // Code 1 hides the dates altogether. Its stored dates are those of the code chosen before
        // it, 12, as the checks after OK show.
        liste->setCurrentIndex(1);
        EXPECT_FALSE(von->isVisibleTo(d));
        EXPECT_FALSE(Kind<QLabel>(d, "EndDatumLabel")->isVisibleTo(d));
        EXPECT_FALSE(kalender->isVisibleTo(d));
    });
    EXPECT_EQ(task.Zeitraum.Code, 1);
    EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.01.2025"));
    EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("31.12.2025"));
}

TEST_F(LumivarTest, StoresWhatTheDialogShows)
{
    t_TaskObjekt task = anzeigeTask();
    task.Zeitraum = {0, QStringLiteral("05.12.2026"), QStringLiteral("06.12.2026")};
    task.Flags = 0;
    task.Inhalt = 2;
    task.Nummer = 1;
    task.Timeout = 60;
    ASSERT_TRUE(bearbeiten(task, [](QWidget *d) {
        EXPECT_EQ(Kind<QComboBox>(d, "Inhalt_Auswahl")->currentText(), QStringLiteral("Gerätedaten"));
        EXPECT_TRUE(Kind<QRadioButton>(d, "Relevant_Tageswerte")->isChecked());
        EXPECT_EQ(Kind<QComboBox>(d, "Timeout_Auswahl")->currentText(), QStringLiteral("1 Minute"));
        Kind<QCheckBox>(d, "Ausfuehren_Schalter")->setChecked(true);
        Kind<QComboBox>(d, "Inhalt_Auswahl")->setCurrentIndex(8);
        klick(d, "Relevant_Stichtage");
        tippen(d, "StartDatum_Edit", QStringLiteral("01.02.2026"));
        klick(d, "WertePruefung_Schalter");
        klick(d, "Abfrage_Schalter");
        klick(d, "FreitextKommentar_Schalter");
        Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->setText(QStringLiteral("eigener Text"));
        Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(3);
    }));
    EXPECT_EQ(task.Flags, kFlagAusfuehren);
    EXPECT_EQ(task.Inhalt, 8);
    // The "Stichtage" relevant-data switch stores Nummer 3.
    EXPECT_EQ(task.Nummer, 3);
    EXPECT_EQ(task.Zeitraum.Code, 0);
    // Only the start date was typed, so code 0 stays and the end date is kept.
    EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.02.2026"));
    EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("06.12.2026"));
    EXPECT_EQ(task.Ausgabe.Schalter, kSchalterWertePruefung);
    EXPECT_EQ(task.Ausgabe.Drucker, -1);
    EXPECT_TRUE(task.AbfrageBeruecksichtigen);
    EXPECT_TRUE(task.Beschreibung.Freitext);
    EXPECT_EQ(task.Beschreibung.Freitextkommentar, QStringLiteral("eigener Text"));
    // The standard comment is built and stored even though the free text is chosen, and content
    // index 8 names it "Intervall-Auswertung".
    EXPECT_EQ(task.Beschreibung.Standardkommentar,
              QStringLiteral("/para/STANDARD.VPA: Intervall-Auswertung; wie eingegeben; Ausgabe auf Bildschirm"));
    // Time-out index 3 stores 10.
    EXPECT_EQ(task.Timeout, 10);
    EXPECT_EQ(task.TageAnzahl, 2);
}

TEST_F(LumivarTest, OutputKindsAndChoicesThatTheSwitchesCannotShow)
{
    const struct {
        quint8 typ;
        qint16 drucker;
        quint8 inhalt;
        qint32 nummer;
        const char *getippt;
        quint8 typDanach;
        qint16 druckerDanach;
        quint8 inhaltDanach;
        qint32 nummerDanach;
    } kFaelle[] = {
        // The single-device forms keep their kind although the switch is never shown.
        {aa_Formeinzeln, -1, 0, 0, nullptr, aa_Formeinzeln, -1, 0, 0},
        {aa_Formdruckeinzeln, -1, 0, 0, nullptr, aa_Formdruckeinzeln, -1, 0, 0},
        {aa_Formdruck, -1, 0, 0, nullptr, aa_Formdruck, -1, 0, 0},
        {aa_Bericht, -1, 0, 0, nullptr, aa_Bericht, -1, 0, 0},
        // A printer that is no longer installed becomes the default printer.
        {aa_Drucker, 3, 0, 0, nullptr, aa_Drucker, -1, 0, 0},
        // A content out of the list, and no relevant data.
        {aa_Bildschirm, -1, 200, 9, nullptr, aa_Bildschirm, -1, 255, -1},
        {aa_Bildschirm, -1, 1, -1, "Eigene Auswertung", aa_Bildschirm, -1, 255, -1},
        {aa_Bildschirm, -1, 1, 0, "Archivdaten", aa_Bildschirm, -1, 3, 0},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(int(f.typ));
        t_TaskObjekt task = anzeigeTask();
        task.Ausgabe.Typ = f.typ;
        task.Ausgabe.Drucker = f.drucker;
        task.Inhalt = f.inhalt;
        task.Nummer = f.nummer;
        ASSERT_TRUE(bearbeiten(task, [&f](QWidget *d) {
            // The content box is editable. Typed text matching a list entry stores that entry's
            // index ("Archivdaten" gives 3), while any other text stores 255 with no relevant data
            // (Nummer -1).
            if (f.getippt) {
                auto *inhalt = Kind<QComboBox>(d, "Inhalt_Auswahl");
                // Selecting all makes the typed text replace the current entry.
                inhalt->lineEdit()->selectAll();
                QTest::keyClicks(inhalt->lineEdit(), QString::fromUtf8(f.getippt));
            }
        }));
        EXPECT_EQ(task.Ausgabe.Typ, f.typDanach);
        EXPECT_EQ(task.Ausgabe.Drucker, f.druckerDanach);
        EXPECT_EQ(task.Inhalt, f.inhaltDanach);
        EXPECT_EQ(task.Nummer, f.nummerDanach);
    }
}

TEST_F(LumivarTest, CancelLeavesTheTaskAsItWas)
{
    t_TaskObjekt task = anzeigeTask();
    // A day count of 0 and an unreadable date make the dialog show substitutes (2 days, then
    // yesterday and today), which a cancel must not write back.
    task.TageAnzahl = 0;
    task.Zeitraum = {4, QStringLiteral("kein Datum"), QString()};
    const QByteArray haupt = task.Hauptblock().Packen();
    const QByteArray erweiterung = task.Erweiterung().Packen();
    EXPECT_FALSE(bearbeiten(task, [](QWidget *d) {
        EXPECT_EQ(Kind<QLineEdit>(d, "TageAnz_Edit")->text(), QStringLiteral("2"));
        // Unreadable stored dates show yesterday and today.
        EXPECT_EQ(Kind<QLineEdit>(d, "StartDatum_Edit")->text(), QStringLiteral("13.12.2026"));
        EXPECT_EQ(Kind<QLineEdit>(d, "EndDatum_Edit")->text(), QStringLiteral("14.12.2026"));
        klick(d, "Bericht_Schalter");
        // The switch and the period are really changed before cancelling, so the equal blocks show
        // that nothing was stored.
        Kind<QComboBox>(d, "Zeitraum_AuswahlBox")->setCurrentIndex(9);
    }, "AbbruchKnopf"));
    EXPECT_EQ(task.Hauptblock().Packen(), haupt);
    EXPECT_EQ(task.Erweiterung().Packen(), erweiterung);
    EXPECT_EQ(task.TageAnzahl, 0);
}

TEST_F(LumivarTest, OkWithADateThatDoesNotConvertKeepsTheDialogOpen)
{
    t_TaskObjekt task = anzeigeTask();
    task.Zeitraum = {0, QStringLiteral("05.12.2026"), QStringLiteral("06.12.2026")};
    const QByteArray haupt = task.Hauptblock().Packen();
    EXPECT_FALSE(bearbeiten(task, [this](QWidget *d) {
        // Neither date converts: 31.02 is no day, and 01.01.2079 is expected to fail as well,
        // while 31.12.2078 further down is accepted. Each failed OK gives one message and leaves
        // the dialog open.
        for (const QString &text : {QStringLiteral("31.02.2026"), QStringLiteral("01.01.2079")}) {
            tippen(d, "EndDatum_Edit", text);
            klick(d, "OkKnopf");
            EXPECT_TRUE(d->isVisible());
        }
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 2);
    }, "AbbruchKnopf"));
    ASSERT_EQ(bediener.texte().size(), 2);
    EXPECT_TRUE(bediener.texte().at(0).contains(QStringLiteral("31.02.2026")));
    EXPECT_EQ(task.Hauptblock().Packen(), haupt);

    // Corrected, the same dialog stores.
    EXPECT_TRUE(bearbeiten(task, [](QWidget *d) {
        tippen(d, "EndDatum_Edit", QStringLiteral("31.12.2078"));
    }));
    EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("31.12.2078"));
}

// A date the dialog shows, OK reads back, whatever the locale: the locale's numeric short
// date (with a four-digit year), and the German dd.MM.yyyy where the locale has none (the
// C locale of many servers writes "d MMM yyyy"). The form takes its date masks when it is
// made, so each locale gets a form of its own, as a program started in that locale does.
TEST_F(LumivarTest, OkReadsTheDatesItShowsInEveryLocale)
{
    const struct {
        const char *locale;
        quint8 art;
        const char *gezeigtVon;
        const char *gezeigtBis;
        const char *getipptBis; // 20 December 2026 as the operator types it
    } kFaelle[] = {
        {"C.UTF-8", ta_Lumivar, "01.12.2026", "15.12.2026", "20.12.2026"},
        {"C.UTF-8", ta_Abfrage, "01.12.2026", "15.12.2026", "20.12.2026"},
        {"en_US.UTF-8", ta_Lumivar, "12/1/2026", "12/15/2026", "12/20/2026"},
        {"en_US.UTF-8", ta_Abfrage, "12/1/2026", "12/15/2026", "12/20/2026"},
        {"de_DE.UTF-8", ta_Lumivar, "01.12.2026", "15.12.2026", "20.12.2026"},
        {"de_DE.UTF-8", ta_Abfrage, "01.12.2026", "15.12.2026", "20.12.2026"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(std::string(f.locale) + (f.art == ta_Abfrage ? " query" : " display"));
        const LocaleGuard guard{QLocale(QString::fromLatin1(f.locale))};
        form = std::make_unique<TForm_LumivarEinstellungen>();
        // Each form is used twice: once with OK on the shown dates, once after typing a new end
        // date in the locale's format.
        for (const bool tippen : {false, true}) {
            t_TaskObjekt task = anzeigeTask();
            task.Art = f.art;
            task.Zeitraum = {0, QStringLiteral("01.12.2026"), QStringLiteral("15.12.2026")};
            QString von;
            QString bis;
            bool offen = false;
            const bool gespeichert = bearbeiten(
                task,
                [&](QWidget *d) {
                    von = Kind<QLineEdit>(d, "StartDatum_Edit")->text();
                    bis = Kind<QLineEdit>(d, "EndDatum_Edit")->text();
                    // The loop variable shadows the helper, hence this->tippen.
                    if (tippen)
                        this->tippen(d, "EndDatum_Edit", QString::fromLatin1(f.getipptBis));
                    klick(d, "OkKnopf");
                    offen = d->isVisible();
                    // If OK did not close the dialog, cancel ends it so the test goes on, and the
                    // open flag reports the failure.
                    if (offen)
                        klick(d, "AbbruchKnopf");
                },
                nullptr);
            EXPECT_TRUE(gespeichert);
            EXPECT_FALSE(offen);
            EXPECT_EQ(bediener.texte(), QStringList());
            EXPECT_EQ(von, QString::fromLatin1(f.gezeigtVon));
            EXPECT_EQ(bis, QString::fromLatin1(f.gezeigtBis));
            // Whatever the shown format, the task stores dd.MM.yyyy: "12/20/2026" is stored as
            // "20.12.2026".
            EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.12.2026"));
            EXPECT_EQ(task.Zeitraum.Bis, tippen ? QStringLiteral("20.12.2026") : QStringLiteral("15.12.2026"));
            // The recording is cleared so that each pass checks only its own messages.
            bediener.eintraege.clear();
        }
        form.reset();
    }
}

TEST_F(LumivarTest, TheHeadOfANewlyNamedVpaFileIsReadOnce)
{
    const QString alt =
        vpaDatei(QStringLiteral("para/ALT.VPA"), 5, 2, TagNrAusDatum(1, 3, 2026), TagNrAusDatum(31, 3, 2026));
    const QString neu =
        vpaDatei(QStringLiteral("para/NEU.VPA"), 3, 1, TagNrAusDatum(1, 11, 2026), TagNrAusDatum(15, 11, 2026));
    // NEU.DAT holds the same bytes as NEU.VPA, so the extension is the only difference.
    QFile::copy(neu, ordner.wurzel() + QStringLiteral("/para/NEU.DAT"));
    t_TaskObjekt task = anzeigeTask(alt);
    task.Zeitraum = {1, QStringLiteral("01.01.2026"), QStringLiteral("31.12.2026")};
    task.Nummer = 0;
    // ALT.VPA's head says content 5. NEU.VPA's says content 3, relevant data 1 and 1 to 15
    // November, so content number 3 selects index 2 and relevant data 1 selects the day-values
    // switch.
    bearbeiten(task, [this, neu](QWidget *d) {
        auto *inhalt = Kind<QComboBox>(d, "Inhalt_Auswahl");
        auto *von = Kind<QLineEdit>(d, "StartDatum_Edit");
        // Opening does not read the task's own file.
        EXPECT_EQ(inhalt->currentIndex(), 0);
        EXPECT_EQ(von->text(), QStringLiteral("01.01.2026"));
        // Another extension is never read.
        tippen(d, "Parameterdatei_Eingabe", ordner.wurzel() + QStringLiteral("/para/NEU.DAT"));
        EXPECT_EQ(inhalt->currentIndex(), 0);
        tippen(d, "Parameterdatei_Eingabe", neu);
        EXPECT_EQ(inhalt->currentIndex(), 2);
        EXPECT_TRUE(Kind<QRadioButton>(d, "Relevant_Tageswerte")->isChecked());
        EXPECT_EQ(von->text(), QStringLiteral("01.11.2026"));
        EXPECT_EQ(Kind<QLineEdit>(d, "EndDatum_Edit")->text(), QStringLiteral("15.11.2026"));
        // Once: the same name again reads nothing.
        inhalt->setCurrentIndex(4);
        verlassen(Kind<QLineEdit>(d, "Parameterdatei_Eingabe"));
        EXPECT_EQ(inhalt->currentIndex(), 4);
    });
    // OK stores the content chosen by hand and the dates read from NEU.VPA.
    EXPECT_EQ(task.Inhalt, 4);
    EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("01.11.2026"));
}

TEST_F(LumivarTest, TheQueryLayout)
{
    t_TaskObjekt task = anzeigeTask();
    task.Art = ta_Abfrage;
    bearbeiten(task, [](QWidget *d) {
        for (const char *name : {"GrBoxDateien", "Inhalt_Box", "relevanteDaten_Schalter", "Ausgabe_Box"})
            EXPECT_FALSE(Kind<QWidget>(d, name)->isVisible()) << name;
        for (const char *name : {"ZeitraumEingabe_Box", "GereateAbfrage_Box", "GrBoxKommentar", "Auswertung_Box"})
            EXPECT_TRUE(Kind<QWidget>(d, name)->isVisible()) << name;
        EXPECT_LT(d->height(), 300);
        klick(d, "GereateAbfrage_Schalter");
        Kind<QComboBox>(d, "Zeitraum_AuswahlBox")->setCurrentIndex(1);
        // In a query the comment holds only the period, and for code 1 it reads "wie gespeichert".
        EXPECT_EQ(Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(), QStringLiteral("Zeitraum: wie gespeichert"));
    });
    // The device query switch stores its own flag, and the period change makes TaskGeaendert true.
    EXPECT_EQ(task.Ausgabe.Schalter, kSchalterGeraeteAbfrage);
    EXPECT_TRUE(form->TaskGeaendert());

    // The display layout again for a display task.
    task.Art = ta_Lumivar;
    // The same form, given a display task, shows the display layout again, so the layout follows
    // each task's kind and not the last one shown.
    bearbeiten(task, [](QWidget *d) {
        EXPECT_TRUE(Kind<QWidget>(d, "GrBoxDateien")->isVisible());
        EXPECT_TRUE(Kind<QWidget>(d, "Ausgabe_Box")->isVisible());
        EXPECT_FALSE(Kind<QWidget>(d, "GereateAbfrage_Box")->isVisible());
    }, "AbbruchKnopf");
}

TEST_F(LumivarTest, TaskGeaendertComparesPeriodCommentAndTimeOut)
{
    t_TaskObjekt task = anzeigeTask();
    task.Art = ta_Abfrage;
    task.TageAnzahl = 0;
    ASSERT_TRUE(bearbeiten(task, [](QWidget *) {}));
    EXPECT_TRUE(form->TaskGeaendert()); // the comment was built anew
    EXPECT_EQ(task.TageAnzahl, 2);

    // A day count of 0 is shown as 2; storing the 2 is no change the run must write back.
    t_TaskObjekt ohneTage = task;
    ohneTage.TageAnzahl = 0;
    ASSERT_TRUE(bearbeiten(ohneTage, [](QWidget *) {}));
    EXPECT_FALSE(form->TaskGeaendert());
    EXPECT_EQ(ohneTage.TageAnzahl, 2);

    const struct {
        const char *fall;
        std::function<void(QWidget *)> aktion;
        bool geaendert;
    } kFaelle[] = {
        {"nothing", [](QWidget *) {}, false},
        {"output switches only", [](QWidget *d) { klick(d, "GereateAbfrage_Schalter"); }, false},
        {"period", [](QWidget *d) { Kind<QComboBox>(d, "Zeitraum_AuswahlBox")->setCurrentIndex(4); }, true},
        {"time-out", [](QWidget *d) { Kind<QComboBox>(d, "Timeout_Auswahl")->setCurrentIndex(2); }, true},
        {"free text", [](QWidget *d) { Kind<QLineEdit>(d, "FreitextKommentar_Eingabe")->setText(QStringLiteral("x")); },
         true},
    };
    // The cases run one after another on the same task, each starting from what the previous OK
    // stored. Output switches alone count as no change.
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        ASSERT_TRUE(bearbeiten(task, f.aktion));
        EXPECT_EQ(form->TaskGeaendert(), f.geaendert);
    }
}

TEST_F(LumivarTest, TheQueryRunsTimeOutConfirmsTheDialog)
{
    t_TaskObjekt task = anzeigeTask();
    task.Art = ta_Abfrage;
    task.Zeitraum = {0, QStringLiteral("05.12.2026"), QStringLiteral("06.12.2026")};
    bool offen = false;
    // The action never closes the dialog, so the time-out of 1 passed to AbfrageBearbeiten is what
    // confirms it.
    ImModalenDialog([&offen](QWidget *d) {
        offen = true;
        Kind<QLineEdit>(d, "EndDatum_Edit")->setText(QStringLiteral("07.12.2026"));
    });
    const auto bestaetigt = form->AbfrageBearbeiten(task, 1);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(bestaetigt.Bestaetigt);
    EXPECT_TRUE(bestaetigt.TaskGeaendert);
    EXPECT_TRUE(bestaetigt.Fehler.isEmpty());
    EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("07.12.2026"));

    // A date that does not convert: the time-out still ends the dialog, the task stays.
    const QByteArray haupt = task.Hauptblock().Packen();
    ImModalenDialog([](QWidget *d) { Kind<QLineEdit>(d, "StartDatum_Edit")->setText(QStringLiteral("99.99.2026")); });
    // The log's line count is taken before the call, so exactly one new line must follow.
    const int zeilen = ProtokollZeilen().size();
    const auto fehler = form->AbfrageBearbeiten(task, 1);
    EXPECT_TRUE(fehler.Bestaetigt);
    EXPECT_FALSE(fehler.TaskGeaendert);
    // The error names the text that failed to convert. The same error ends the new log line after
    // "Abfrage nach Timeout bestätigt, Zeitraum unverändert: ", and no operator message is shown.
    EXPECT_TRUE(fehler.Fehler.contains(QStringLiteral("99.99.2026"))) << fehler.Fehler.toStdString();
    EXPECT_EQ(task.Hauptblock().Packen(), haupt);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);
    const QStringList protokoll = ProtokollZeilen();
    ASSERT_EQ(protokoll.size(), zeilen + 1);
    EXPECT_EQ(protokoll.last(),
              QStringLiteral("Abfrage nach Timeout bestätigt, Zeitraum unverändert: ") + fehler.Fehler);
}

TEST_F(LumivarTest, TheRunConfirmsTheQueryDialog)
{
    t_TaskObjekt task = anzeigeTask();
    task.Art = ta_Abfrage;
    ImModalenDialog([this](QWidget *d) {
        Kind<QComboBox>(d, "Zeitraum_AuswahlBox")->setCurrentIndex(3);
        // ZeitablaufBestaetigen, called while the dialog is shown, confirms it as the time-out
        // does, storing code 3 and the query comment "Zeitraum: Vortag".
        form->ZeitablaufBestaetigen();
    });
    const auto antwort = form->AbfrageBearbeiten(task);
    EXPECT_TRUE(antwort.Bestaetigt);
    EXPECT_TRUE(antwort.TaskGeaendert);
    EXPECT_EQ(task.Zeitraum.Code, 3);
    EXPECT_EQ(task.Beschreibung.Standardkommentar, QStringLiteral("Zeitraum: Vortag"));
    // No dialog open: nothing happens.
    form->ZeitablaufBestaetigen();
}

TEST_F(LumivarTest, TheQueryTimerEndsWithItsDialog)
{
    t_TaskObjekt task = anzeigeTask();
    task.Art = ta_Abfrage;
    ImModalenDialog([](QWidget *d) { klick(d, "AbbruchKnopf"); });
    EXPECT_FALSE(form->AbfrageBearbeiten(task, 1).Bestaetigt);
    // Without a time-out the dialog waits for the operator, also past the earlier timer.
    bool nochOffen = false;
    ImModalenDialog([&nochOffen](QWidget *d) {
        // qWait keeps events running for 1.5 seconds, long enough for a timer left by the first
        // call to fire into this dialog.
        QTest::qWait(1500);
        nochOffen = d->isVisible();
        klick(d, "OkKnopf");
    });
    const auto antwort = form->AbfrageBearbeiten(task, 0);
    EXPECT_TRUE(nochOffen);
    EXPECT_TRUE(antwort.Bestaetigt);
}

TEST_F(LumivarTest, BearbeitenStartsTheDisplayProgramOnTheParameterFile)
{
    const QString helfer = ordner.wurzel() + QStringLiteral("/lumivar/Lumivar.EXE");
    QDir().mkpath(ordner.wurzel() + QStringLiteral("/lumivar"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), helfer));
    // The display program is a start helper copy, and MARVIK_HELFER_AUSGABE names the file it
    // records into. LumivarTest is not a DialogTest, so it sets both itself.
    Konfiguration->LumivarProgramm = helfer;
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    ordner.schreibe(QStringLiteral("programm/para/MEIN FILE.VPA"), "x");

    const struct {
        const char *parameter;
        bool aktiv;
    } kFaelle[] = {
        {"[&TASK_PROG]para/MEIN FILE.VPA", true},
        {"[&TASK_PROG]para/FEHLT.VPA", false},
        {"", false},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.parameter);
        t_TaskObjekt task = anzeigeTask(QString::fromUtf8(f.parameter));
        task.Inhalt = 4;
        task.Nummer = -1;
        // The output file is removed before each case, so arguments left by an earlier case cannot
        // pass for this one.
        QFile::remove(ausgabe);
        bearbeiten(task, [&f](QWidget *d) {
            auto *knopf = Kind<QPushButton>(d, "Bearbeiten_Knopf");
            EXPECT_EQ(knopf->isEnabled(), f.aktiv);
            if (f.aktiv)
                QTest::mouseClick(knopf, Qt::LeftButton);
        }, "AbbruchKnopf");
        if (f.aktiv) {
            // The expected arguments are "PARA" and the file, with [&TASK_PROG] replaced by the
            // program folder and its blank passed as "?". They are followed by 5 for Inhalt 4 and
            // 0 for Nummer -1.
            EXPECT_EQ(StartHelferAusgabe(ausgabe).mid(1),
                      (QStringList{QStringLiteral("PARA"), ordner.programm() + QStringLiteral("/para/MEIN?FILE.VPA"),
                                   QStringLiteral("5"), QStringLiteral("0")}));
        }
    }
    // Neither the started program nor the disabled cases produce an operator message.
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 0);
}

TEST_F(LumivarTest, TheExportFileInTheViewer)
{
    ASSERT_TRUE(QFile::copy(QStringLiteral(START_HELFER), ordner.programm() + QStringLiteral("/vistrane")));
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    t_TaskObjekt task = anzeigeTask();
    task.Ausgabe.Typ = aa_ExportDatei;
    // The export name's [yyyy] and [mm] are filled from the fixed clock, giving "Export
    // 2026-12.XLS" in the program folder.
    task.Ausgabe.Ausgabedatei = QStringLiteral("[&TASK_PROG]Export [yyyy]-[mm].XLS");
    bearbeiten(task, [](QWidget *d) { klick(d, "DateiAusgabe_Knopf"); }, "AbbruchKnopf");
    EXPECT_EQ(StartHelferAusgabe(ausgabe).mid(1),
              QStringList{ordner.programm() + QStringLiteral("/Export 2026-12.XLS")});

    // Without the viewer: the start error message.
    QFile::remove(ordner.programm() + QStringLiteral("/vistrane"));
    bearbeiten(task, [](QWidget *d) { klick(d, "DateiAusgabe_Knopf"); }, "AbbruchKnopf");
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
}

// Pictures of both layouts for a look by eye: written to the folder that
// MARVIK_BILDER_ORDNER names, if set.
TEST_F(LumivarTest, RendersBothLayouts)
{
    // Unlike FormsShowAtTheirSizeWithTheirCaption, this test reads MARVIK_BILDER_ORDNER, as
    // Abbilden does.
    const QString bilder = qEnvironmentVariable("MARVIK_BILDER_ORDNER");
    const struct {
        quint8 art;
        quint8 code;
        quint8 ausgabe;
        const char *datei;
    } kAnsichten[] = {
        {ta_Lumivar, 0, aa_Bericht, "anzeige.png"},
        {ta_Lumivar, 4, aa_Drucker, "anzeige-tage-drucker.png"},
        {ta_Abfrage, 9, aa_Bildschirm, "abfrage.png"},
    };
    // Three views: display with report output and code 0, display with printer and the day count
    // of code 4, and the query layout.
    for (const auto &a : kAnsichten) {
        t_TaskObjekt task = anzeigeTask();
        task.Art = a.art;
        task.Zeitraum.Code = a.code;
        task.Ausgabe.Typ = a.ausgabe;
        task.Ausgabe.Ausgabedatei = QStringLiteral("/daten/export/Bericht.XLS");
        bearbeiten(task, [&](QWidget *d) {
            const QPixmap bild = d->grab();
            EXPECT_FALSE(bild.isNull());
            if (!bilder.isEmpty()) {
                EXPECT_TRUE(bild.save(bilder + u'/' + QString::fromLatin1(a.datei)));
            }
        }, "AbbruchKnopf");
    }
}

TEST_F(LumivarTest, TranslatedWithItsTagsAndTheListsFillTheChoices)
{
    // Keys are the form's base 6400 plus a Tag: 6420 is the form's title (Tag 20), 6413 the edit
    // button (Tag 13) and 6466 the screen switch (Tag 66). The part after "|" is the hint.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"), {
        {6406, QStringLiteral("Period|Choose the period")},
        {6420, QStringLiteral("Lumivar settings")},
        {6422, QStringLiteral("Consumption")},
        {6450, QStringLiteral("previous month")},
        {6466, QStringLiteral("Screen|Output to screen")},
        {6476, QStringLiteral("Single values")},
        {6413, QStringLiteral("Edit...|Edit the parameter file")},
    });
    const t_KR_SPR_Auswerten modul(praefix);
    form->Uebersetzen(modul);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Lumivar settings"));
    EXPECT_EQ(Kind<QRadioButton>(form.get(), "Relevant_Einzelwerte")->text(), QStringLiteral("Single values"));
    EXPECT_EQ(Kind<QPushButton>(form.get(), "Bearbeiten_Knopf")->text(), QStringLiteral("Edit..."));

    t_TaskObjekt task = anzeigeTask();
    task.Inhalt = 1;
    // The comment takes its words from the translated choices and switch: content 1 gives
    // "Consumption", code 9 gives "previous month", and the screen output gives its hint "Output
    // to screen".
    EXPECT_EQ(kommentar(task), QStringLiteral("/para/STANDARD.VPA: Consumption; previous month; Output to screen"));
    task.Art = ta_Abfrage;
    bearbeiten(task, [](QWidget *d) {
        auto *liste = Kind<QComboBox>(d, "Zeitraum_AuswahlBox");
        EXPECT_EQ(liste->currentText(), QStringLiteral("previous month"));
        EXPECT_EQ(liste->toolTip(), QStringLiteral("Choose the period"));
        // Text 6406, the period group's Tag 6, supplies both the comment's "Period:" and the
        // period list's hint.
        EXPECT_EQ(Kind<QLineEdit>(d, "StandardKommentar_Eingabe")->text(), QStringLiteral("Period: previous month"));
    }, "AbbruchKnopf");
}

TEST_F(LumivarTest, TheCalendarButtons)
{
    t_TaskObjekt task = anzeigeTask();
    task.Zeitraum = {0, QStringLiteral("05.12.2026"), QStringLiteral("06.12.2026")};
    ASSERT_TRUE(bearbeiten(task, [this](QWidget *d) {
        QDate gezeigt;
        // Registered before the click that opens the calendar, since that click does not return
        // while the calendar is shown.
        ImModalenDialog([&gezeigt](QWidget *kalender) {
            auto *k = Kind<QCalendarWidget>(kalender, "Kalender1");
            gezeigt = k->selectedDate();
            k->setSelectedDate(QDate(2026, 10, 3));
            QTest::mouseClick(Kind<QPushButton>(kalender, "BitBtn5"), Qt::LeftButton);
        });
        klick(d, "StartDatumAuswahlKnopf");
        EXPECT_EQ(gezeigt, QDate(2026, 12, 5));
        EXPECT_EQ(Kind<QLineEdit>(d, "StartDatum_Edit")->text(), QStringLiteral("03.10.2026"));
        EXPECT_EQ(Kind<QComboBox>(d, "Zeitraum_AuswahlBox")->currentIndex(), 0);

        // A field that holds no date: the calendar says so instead of opening.
        Kind<QLineEdit>(d, "EndDatum_Edit")->setText(QStringLiteral("31.02.2026"));
        // No calendar action is registered here: the invalid date must give a message instead of
        // opening the calendar.
        klick(d, "EndDatumAuswahlKnopf");
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), 1);
        Kind<QLineEdit>(d, "EndDatum_Edit")->setText(QStringLiteral("31.10.2026"));
    }));
    EXPECT_EQ(task.Zeitraum.Von, QStringLiteral("03.10.2026"));
    EXPECT_EQ(task.Zeitraum.Bis, QStringLiteral("31.10.2026"));
}

TEST_F(LumivarTest, AChosenParameterFileNamesTheFreeComment)
{
    const struct {
        const char *frei;
        const char *danach;
    } kFaelle[] = {
        {"", "NEU"},
        {"STANDARD", "NEU"},
        {"Mein Text", "Mein Text"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.frei);
        t_TaskObjekt task = anzeigeTask();
        task.Beschreibung.Freitextkommentar = QString::fromUtf8(f.frei);
        // The recording operator answers the file dialog with NEU.VPA, and each case queues one
        // answer.
        bediener.dateiAntworten = {{true, ordner.wurzel() + QStringLiteral("/para/NEU.VPA"), 0}};
        ASSERT_TRUE(bearbeiten(task, [](QWidget *d) { klick(d, "ParameterDatei_AuswahlKnopf"); }));
        EXPECT_EQ(task.Parameter, ordner.wurzel() + QStringLiteral("/para/NEU.VPA"));
        // An empty free comment, or one equal to the old file's base name STANDARD, becomes the
        // new base name NEU. Any other text is kept.
        EXPECT_EQ(task.Beschreibung.Freitextkommentar, QString::fromUtf8(f.danach));
        EXPECT_TRUE(
            task.Beschreibung.Standardkommentar.startsWith(ordner.wurzel() + QStringLiteral("/para/NEU.VPA: ")));
    }
    ASSERT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::DateiOeffnen), 3);
    // The file dialog's title is text 21030 of the loaded texts.
    EXPECT_EQ(bediener.eintraege.at(0).anfrage.titel, LadeText(21030));
}

TEST_F(LumivarTest, ComponentsCarryTheirTagsAndTexts)
{
    EXPECT_EQ(form->property("tag").toInt(), 20);
    EXPECT_EQ(form->TextBasis(), 6400);
    // Each row gives object name, Tag, caption and hint. Edits, lists and tool buttons expect an
    // empty caption.
    const t_Teil kTeile[] = {
        {"GrBoxDateien", 1, "Parameterdatei", ""},
        {"Parameterdatei_Eingabe", 2, "", "Name der Parameterdatei"},
        {"ParameterDatei_AuswahlKnopf", 3, "", "Auswahl der Parameterdatei"},
        {"Inhalt_Box", 4, "Auswertung", "Welche Daten sollen ermittelt werden?"},
        {"Ausgabe_Box", 5, "Ausgabe", "Wohin sollen die Ergebnisse ausgegeben werden?"},
        {"ZeitraumEingabe_Box", 6, "Zeitraum", "Auswahl des Berechnungszeitraums."},
        {"AusgabeDateiAuswahlKnopf", 16, "", "Zieldatei auswählen"},
        {"WertePruefung_Schalter", 17, "Werteprüfung", "Soll statt der Wertetabelle die Werteprüfung ausgegeben werden?"},
        {"DateiAusgabe_Knopf", 18, "", "Anzeige einer ggf. bereits erzeugten Exportdatei"},
        {"VAME_Schalter", 19, "Vormonat am 1.", ""},
        {"Inhalt_Liste", 20, "", ""},
        {"Ausgabegeraet_Auswahl", 30, "", "Auswahl des Ausgabegerätes"},
        {"Inhalt_Auswahl", 40, "", ""},
        {"Zeitraum_Liste", 40, "", ""},
        {"Zeitraum_AuswahlBox", 50, "", ""},
        {"StartDatumLabel", 60, "&vom", "vom"},
        {"StartDatum_Edit", 61, "", "Datum des Auswertungsbeginns."},
        {"StartDatumAuswahlKnopf", 62, "", "Abruf des Start-Tages aus einer Kalenderdarstellung"},
        {"EndDatumLabel", 63, "&bis", "bis zum"},
        {"EndDatum_Edit", 64, "", "Datum des Auswertungsendes."},
        {"EndDatumAuswahlKnopf", 65, "", "Abruf des End-Tages aus einer Kalenderdarstellung"},
        {"Bildschirm_Schalter", 66, "Bildschirm", "Ausgabe auf Bildschirm"},
        {"Drucker_Schalter", 67, "Drucker", "Ausgabe auf Drucker"},
        {"Export_Schalter", 68, "Exportdatei", "Ausgabe in Datei"},
        {"ExportDatei_Eingabe", 69, "", ""},
        {"Bericht_Schalter", 70, "Bericht", "Ausgabe in Bericht"},
        {"Formular_Schalter", 71, "Formular", "Ausgabe in Formular"},
        {"Formulardruck_Schalter", 72, "Formulardruck", ""},
        {"Einzeln_Schalter", 73, "Geräte einzeln", ""},
        {"Abfrage_Schalter", 74, "Abfrage berücksichtigen", ""},
        {"relevanteDaten_Schalter", 75, "Relevante Daten", "Welche Werte sollen zur Auswertung herangezogen werden?"},
        {"MitGrafik_Schalter", 80, "mit Grafik", ""},
        {"GereateAbfrage_Box", 81, "Geräte", ""},
        {"GereateAbfrage_Schalter", 82, "abfragen", ""},
        {"Bearbeiten_Knopf", 13, "Bearbeiten...", "Bearbeiten der ausgewählten Parameterdatei"},
    };
    TeilePruefen(form.get(), kTeile);
    // These four exist but are hidden, and the two lists hold the items that the period and
    // content choices are filled from.
    for (const char *versteckt : {"Inhalt_Liste", "Zeitraum_Liste", "Einzeln_Schalter", "GereateAbfrage_Box"})
        EXPECT_TRUE(Kind<QWidget>(form.get(), versteckt)->isHidden()) << versteckt;
    auto *zeitraeume = Kind<QListWidget>(form.get(), "Zeitraum_Liste");
    ASSERT_EQ(zeitraeume->count(), 16);
    EXPECT_EQ(zeitraeume->item(15)->text(), QStringLiteral("Vorwoche bis gestern"));
    auto *inhalte = Kind<QListWidget>(form.get(), "Inhalt_Liste");
    ASSERT_EQ(inhalte->count(), 9);
    EXPECT_EQ(inhalte->item(8)->text(), QStringLiteral("Intervall-Auswertung"));
}
