/*
 * Tests for TDateiPfadMaske, which shows Qt's file dialog for a TPfadAuswahl record (file name,
 * folder, file kind, filter index, confirmed flag) and writes the choice back into it. The kind
 * selects the title words and the filter list from the tables in DateiArten, and the filter index
 * picks the filter shown and follows the user's filter changes. Callbacks given to ImModalenDialog
 * inspect and drive the dialog while it is modal, and t_BedienerAufzeichnung records or answers
 * the message boxes. Every test runs in a temporary folder with a Daten subfolder.
 */
#include "Kr_Eing.h"

#include "BedienerAufzeichnung.h"
#include "DateiArten.h"
#include "DateiArtenGuard.h"
#include "Fehler.h"
#include "KR_SPR_Auswerten.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What the operator saw in the dialog.
struct Gesehen {
    QString titel;
    QString ordner;
    QString name;
    QStringList filter;
    QString gewaehlterFilter;
    QStringList namen; // the name after each filter change
};

QLineEdit *nameFeld(QWidget *dialog)
{
    return Kind<QLineEdit>(dialog, "fileNameEdit");
}

// The filter list is moved by keys in filterWaehlen, so its change signals fire as they would for
// a user.
QComboBox *filterFeld(QWidget *dialog)
{
    return Kind<QComboBox>(dialog, "fileTypeCombo");
}

Gesehen ansehen(QWidget *w)
{
    // Any other modal widget records a failure and yields an empty Gesehen, so the later
    // comparisons fail too.
    auto *dialog = qobject_cast<QFileDialog *>(w);
    Gesehen g;
    if (!dialog) {
        ADD_FAILURE() << "no file dialog";
        return g;
    }
    g.titel = dialog->windowTitle();
    // absolutePath makes the folder comparable with daten, which has no trailing slash.
    g.ordner = dialog->directory().absolutePath();
    g.name = nameFeld(dialog)->text();
    g.filter = dialog->nameFilters();
    g.gewaehlterFilter = dialog->selectedNameFilter();
    return g;
}

// Moves the filter box by the keys (Qt::Key_Up, Key_Down, Key_Home, Key_End) and notes
// the file name after each move.
void filterWaehlen(QWidget *dialog, std::initializer_list<Qt::Key> tasten, Gesehen &g)
{
    QComboBox *box = filterFeld(dialog);
    // Focus comes first, so the key clicks act on the list as a user's would.
    box->setFocus();
    for (Qt::Key taste : tasten) {
        QTest::keyClick(box, taste);
        // The name is read after each key, so the extension rule can be checked step by step.
        g.namen.append(nameFeld(dialog)->text());
    }
}

class Kr_EingTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // Each test's files go into Daten below the temporary root; mkpath also creates any
        // missing parent.
        daten = ordner.wurzel() + QStringLiteral("/Daten");
        QDir().mkpath(daten);
    }

    // Writes "x" into Daten/name and returns the full path.
    QString datei(const char *name) const { return ordner.schreibe(QStringLiteral("Daten/") + QLatin1String(name), "x"); }

    DateiArtenGuard tabellen;
    QString daten;
    t_BedienerAufzeichnung bediener;
    TDateiPfadMaske form;
};

} // namespace

TEST_F(Kr_EingTest, FormCarriesTheWordsWithTheirTags)
{
    // The first form constructed becomes the global DateiPfadMaske.
    EXPECT_EQ(DateiPfadMaske, &form);
    const struct {
        const char *name;
        int tag;
        const char16_t *text;
    } kLabels[] = {
        {"Abfrage_Label_1", 1, u"öffnen"},
        {"Abfrage_Label_2", 2, u"speichern"},
        {"Dateien_Label", 3, u"Dateien"},
        {"Daten_Label", 4, u"Daten"},
        {"Visualisierungsparameter_Label", 5, u"Visualisierungsparameter"},
    };
    for (const auto &l : kLabels) {
        auto *label = Kind<QLabel>(&form, l.name);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->property("tag").toInt(), l.tag);
        EXPECT_EQ(label->text(), QString::fromUtf16(l.text));
        // The labels hold the words with their tags for translation and start hidden.
        EXPECT_TRUE(label->isHidden());
    }
}

TEST_F(Kr_EingTest, SaveDialogOfEachKind)
{
    // Kind 0 with filter index 4 selects the fifth of six filters, "HTML-Dateien (*.HTM)". A typed
    // name without an extension gets the selected filter's extension ("b" becomes "b.csv", "Nacht"
    // becomes "Nacht.TLI"). A name that already has an extension, or the filter "Alle Dateien
    // (*)", leaves the name as typed.
    const struct {
        quint8 art;
        const char *name;
        quint8 filterIndex;
        const char16_t *titel;
        int filterAnzahl;
        const char16_t *gewaehlterFilter;
        const char *getippt;
        const char *gespeichert;
    } kFaelle[] = {
        {0, "LOG.HTM", 4, u"Export-Daten speichern", 6, u"HTML-Dateien (*.HTM)", "Bericht.htm", "Bericht.htm"},
        {1, "a.csv", 0, u"Import-Daten speichern", 6, u"Import-Dateien (*.CSV)", "b", "b.csv"},
        {2, "LISTE.TLI", 0, u"Taskliste speichern", 2, u"Tasklisten (*.TLI)", "Nacht", "Nacht.TLI"},
        {3, "B.PDF", 1, u"Berichte (PDF) speichern", 2, u"Alle Dateien (*)", "Mai.pdf", "Mai.pdf"},
        {4, "V.VPA", 0, u"Visualisierungsparameter speichern", 2, u"Visualisierungsparameter (*.VPA)", "w.VPA",
         "w.VPA"},
        {5, "I.IPA", 0, u"Import-Parameter speichern", 2, u"Import-Parameter-Dateien (*.IPA)", "j.IPA", "j.IPA"},
        {6, "P.EXE", 1, u"ausführbare [Dateien] speichern", 3, u"Batch-Dateien (*.BAT)", "q.BAT", "q.BAT"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(int(f.art));
        TPfadAuswahl auswahl{QString::fromLatin1(f.name), daten, f.art, f.filterIndex, true};
        Gesehen g;
        ImModalenDialog([&](QWidget *dialog) {
            g = ansehen(dialog);
            // DateiAnnehmen enters the name and accepts the dialog.
            DateiAnnehmen(dialog, QString::fromLatin1(f.getippt));
        });
        form.DateiSpeichernDialog(auswahl);
        EXPECT_EQ(g.titel, QString::fromUtf16(f.titel));
        EXPECT_EQ(g.ordner, daten);
        EXPECT_EQ(g.name, QString::fromLatin1(f.name));
        EXPECT_EQ(g.filter.size(), f.filterAnzahl);
        EXPECT_EQ(g.gewaehlterFilter, QString::fromUtf16(f.gewaehlterFilter));
        EXPECT_TRUE(auswahl.Bestaetigt);
        // Pfad is the folder with a trailing slash.
        EXPECT_EQ(auswahl.Pfad, daten + u'/');
        EXPECT_EQ(auswahl.Dateiname, QString::fromLatin1(f.gespeichert));
        // When the filter was not touched, saving leaves FilterIndex and DateiArt as they were.
        EXPECT_EQ(auswahl.FilterIndex, f.filterIndex);
        EXPECT_EQ(auswahl.DateiArt, f.art);
        // No file existed, so no overwrite question was asked.
        EXPECT_TRUE(bediener.eintraege.isEmpty());
    }
}

TEST_F(Kr_EingTest, FilterChangeRuleInTheSaveDialog)
{
    // The extension is swapped only when it belongs to the filter being left, in any case:
    // "LOG.HTM" under index 4 goes through CSV and XLS, and "log.csv" becomes "log.XLS" with its
    // stem kept. A foreign extension (LOG.DAT) or none (LOG) is left alone, and index 5 changes no
    // name. Case 2 walks 4 to 3 (TXT), 2 (ASC) and 1 (XLS).
    const struct {
        const char *name;
        quint8 filterIndex;
        std::initializer_list<Qt::Key> tasten;
        QStringList namen;
        quint8 neuerIndex;
    } kFaelle[] = {
        {"LOG.HTM", 4, {Qt::Key_Home, Qt::Key_Down, Qt::Key_End}, {"LOG.CSV", "LOG.XLS", "LOG.XLS"}, 5},
        {"LOG.HTM", 4, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, {"LOG.TXT", "LOG.ASC", "LOG.XLS"}, 1},
        {"log.csv", 0, {Qt::Key_Down}, {"log.XLS"}, 1},
        {"LOG.DAT", 0, {Qt::Key_Down, Qt::Key_End}, {"LOG.DAT", "LOG.DAT"}, 5},
        {"LOG", 0, {Qt::Key_Down}, {"LOG"}, 1},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        TPfadAuswahl auswahl{QString::fromLatin1(f.name), daten, 0, f.filterIndex, false};
        Gesehen g;
        ImModalenDialog([&](QWidget *dialog) {
            filterWaehlen(dialog, f.tasten, g);
            // Return in the name field accepts the dialog just as the save button does.
            QTest::keyClick(nameFeld(dialog), Qt::Key_Return);
        });
        form.DateiSpeichernDialog(auswahl);
        EXPECT_EQ(g.namen, f.namen);
        EXPECT_TRUE(auswahl.Bestaetigt);
        EXPECT_EQ(auswahl.Dateiname, f.namen.back());
        // The record takes the last filter chosen.
        EXPECT_EQ(auswahl.FilterIndex, f.neuerIndex);
    }
}

TEST_F(Kr_EingTest, ExistingFileAsksQuestion51)
{
    const QString vorhanden = datei("LOG.CSV");
    for (const t_Knopf antwort : {kn_Ja, kn_Nein}) {
        SCOPED_TRACE(antwort == kn_Ja ? "Ja" : "Nein");
        bediener.eintraege.clear();
        // The recorder answers the overwrite question with the queued button.
        bediener.antworten = {antwort};
        TPfadAuswahl auswahl{QStringLiteral("LOG.CSV"), daten, 0, 0, false};
        ImModalenDialog([&](QWidget *dialog) { QTest::keyClick(nameFeld(dialog), Qt::Key_Return); });
        form.DateiSpeichernDialog(auswahl);
        ASSERT_EQ(bediener.eintraege.size(), 1);
        // The question names the full path of the existing file and offers yes and no.
        EXPECT_EQ(bediener.eintraege[0].nachricht.text,
                  QStringLiteral("Die Datei ") + vorhanden + QStringLiteral(" existiert schon, soll sie überschrieben werden?"));
        EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, kn_Ja | kn_Nein);
        // Answering no leaves the record unconfirmed, but Pfad and Dateiname still carry the
        // choice.
        EXPECT_EQ(auswahl.Bestaetigt, antwort == kn_Ja);
        EXPECT_EQ(auswahl.Pfad, daten + u'/');
        EXPECT_EQ(auswahl.Dateiname, QStringLiteral("LOG.CSV"));
    }
}

TEST_F(Kr_EingTest, CancelKeepsTheRecordButTheFolder)
{
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern ? "save" : "open");
        // A folder that does not exist becomes the current folder.
        TPfadAuswahl auswahl{QStringLiteral("A.TXT"), ordner.wurzel() + QStringLiteral("/fehlt/"), 0, 3, true};
        ImModalenDialog([](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        if (speichern)
            form.DateiSpeichernDialog(auswahl);
        else
            form.DateiOeffnenDialog(auswahl);
        // Only the folder changes, to the current folder with a slash, and the record is
        // unconfirmed; the name, kind and filter index stay.
        const TPfadAuswahl erwartet{QStringLiteral("A.TXT"), QDir::currentPath() + u'/', 0, 3, false};
        EXPECT_EQ(auswahl, erwartet);
    }
    // Cancelling asks nothing.
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(Kr_EingTest, OpenDialog)
{
    // These are the files the dialogs open; opening needs the chosen file to exist.
    datei("Messung.csv");
    datei("Mai.TXT");
    datei("tasks.TLI");
    // A name that is only an extension is shown as a pattern, ".TXT" as "*.TXT" and the empty name
    // of kind 2 as "*.". In those cases the dialog is started from programm() and the file is
    // typed with its full path.
    const struct {
        const char *name;
        quint8 art;
        quint8 filterIndex;
        const char16_t *titel;
        bool ohneOrdner;
        const char *gezeigt;
        const char *getippt;
    } kFaelle[] = {
        {"A.CSV", 0, 0, u"Export-Daten öffnen", false, "A.CSV", "Messung.csv"},
        {"B.TXT", 1, 3, u"Import-Daten öffnen", false, "B.TXT", "Mai.TXT"},
        {".TXT", 0, 3, u"Export-Daten öffnen", true, "*.TXT", "Mai.TXT"},
        {"", 2, 0, u"Taskliste öffnen", true, "*.", "tasks.TLI"},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        // Listing by extension, the dialog does not start in the record's folder (but
        // where Qt's dialog was last, or in the current folder).
        const QString start = f.ohneOrdner ? ordner.programm() : daten;
        TPfadAuswahl auswahl{QString::fromLatin1(f.name), start, f.art, f.filterIndex, false};
        Gesehen g;
        ImModalenDialog([&](QWidget *dialog) {
            g = ansehen(dialog);
            DateiAnnehmen(dialog, f.ohneOrdner ? daten + u'/' + QLatin1String(f.getippt) : QLatin1String(f.getippt));
        });
        form.DateiOeffnenDialog(auswahl);
        EXPECT_EQ(g.titel, QString::fromUtf16(f.titel));
        EXPECT_EQ(g.name, QString::fromLatin1(f.gezeigt));
        if (f.ohneOrdner)
            EXPECT_NE(g.ordner, start);
        else
            EXPECT_EQ(g.ordner, start);
        EXPECT_TRUE(auswahl.Bestaetigt);
        // Pfad and Dateiname split the chosen path, wherever the dialog began.
        EXPECT_EQ(auswahl.Pfad, daten + u'/');
        EXPECT_EQ(auswahl.Dateiname, QString::fromLatin1(f.getippt));
        // Opening keeps the filter index as given.
        EXPECT_EQ(auswahl.FilterIndex, f.filterIndex);
    }
    // Opening an existing file asks nothing.
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

// Both dialogs give the record the whole path chosen, however long. The save dialog
// refuses, with a message, a path whose folder or name the record cannot hold (more than
// 255 characters, a character outside Windows-1252); the open dialog reads any file.
TEST_F(Kr_EingTest, TheChosenPathIsTakenWholeAndASaveTheRecordCannotHoldIsRefused)
{
    // A name of 246 + 4 = 250 characters; with the folder the path passes 255, which is allowed
    // because each part stays within 255.
    const QString lang = daten + u'/' + QString(246, u'M') + QStringLiteral(".csv");
    // The folder part alone holds 200 + 60 characters plus separators, which is more than 255.
    const QString tief = daten + u'/' + QString(200, u'A') + u'/' + QString(60, u'B') + QStringLiteral("/LOG.csv");
    // Ł and ź lie outside Windows-1252 but ó does not, so the message lists only those two.
    const QString fremd = daten + QStringLiteral("/Łódź.csv");
    const QString warnung = QStringLiteral("Der Pfad kann nicht gespeichert werden: %1\n%2");
    const QString zuLang = QStringLiteral("Ordner und Dateiname dürfen je höchstens 255 Zeichen lang sein.");
    const QString zeichen = QStringLiteral("Er enthält Zeichen, die nicht gespeichert werden können: Ł ź");
    const struct {
        const char *fall;
        bool speichern;
        QString gewaehlt;
        QString meldung; // empty: taken
    } kFaelle[] = {
        {"save, a path of more than 255 characters", true, lang, {}},
        {"open, the same", false, lang, {}},
        {"save, a folder of more than 255 characters", true, tief, warnung.arg(tief, zuLang)},
        {"open, the same", false, tief, {}},
        {"save, characters outside Windows-1252", true, fremd, warnung.arg(fremd, zeichen)},
        {"open, the same", false, fremd, {}},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.fall);
        // For opening, the file must exist; mid strips the root and the slash after it, giving the
        // path relative to the root.
        if (!f.speichern)
            ordner.schreibe(f.gewaehlt.mid(ordner.wurzel().size() + 1), "x");
        bediener.eintraege.clear();
        TPfadAuswahl auswahl{QStringLiteral("A.CSV"), daten, 0, 0, false};
        ImModalenDialog([&](QWidget *dialog) { DateiAnnehmen(dialog, f.gewaehlt); });
        if (f.speichern)
            form.DateiSpeichernDialog(auswahl);
        else
            form.DateiOeffnenDialog(auswahl);
        EXPECT_EQ(bediener.texte(), f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
        // A refused save is unconfirmed and keeps the record's earlier name.
        EXPECT_EQ(auswahl.Bestaetigt, f.meldung.isEmpty());
        if (f.meldung.isEmpty())
            EXPECT_EQ(auswahl.Pfad + auswahl.Dateiname, f.gewaehlt);
        else
            EXPECT_EQ(auswahl.Dateiname, QStringLiteral("A.CSV"));
    }
}

TEST_F(Kr_EingTest, FilterIndexFromTheName)
{
    // The starting 7 is overwritten, which shows that the index is set rather than kept.
    quint8 index = 7;
    // The extension is matched regardless of case: for kind 0, both A.TXT and a.txt give 3.
    form.FilterIndexErmitteln(0, QStringLiteral("A.TXT"), index);
    EXPECT_EQ(index, 3);
    form.FilterIndexErmitteln(0, QStringLiteral("a.txt"), index);
    EXPECT_EQ(index, 3);
    form.FilterIndexErmitteln(5, QStringLiteral("a.IPA"), index);
    EXPECT_EQ(index, 3);
}

TEST_F(Kr_EingTest, KindOutOfRangeIsAnError)
{
    TPfadAuswahl auswahl{QStringLiteral("A.TXT"), daten, 7, 0, true};
    // Kind 7 lies past the kinds 0 to 6 used above; both dialogs throw EFehler and leave no modal
    // widget open.
    EXPECT_THROW(form.DateiSpeichernDialog(auswahl), EFehler);
    EXPECT_THROW(form.DateiOeffnenDialog(auswahl), EFehler);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Kr_EingTest, TranslatedWordsReplaceThePlaceholdersOnce)
{
    // The module supplies five words; translation replaces each German word in the titles and
    // filters once.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"), {
        {20201, QStringLiteral("open")},
        {20202, QStringLiteral("save")},
        {20203, QStringLiteral("files")},
        {20204, QStringLiteral("data")},
        {20205, QStringLiteral("Display parameters")},
    });
    const t_KR_SPR_Auswerten modul(praefix);
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    TDateiPfadMaske englisch;
    englisch.Uebersetzen(modul);

    // "Export-Daten" becomes "Export-data". For kind 6 the bracketed "[Dateien]" in the title
    // stays, while the filter's "Dateien" becomes "files".
    const struct {
        quint8 art;
        const char *titel;
        const char *ersterFilter;
    } kFaelle[] = {
        {0, "Export-data save", "Export-files (*.CSV)"},
        {4, "Display parameters save", "Display parameters (*.VPA)"},
        {6, "ausf\xc3\xbchrbare [Dateien] save", "ausf\xc3\xbchrbare files (*.EXE)"},
    };
    for (const auto &f : kFaelle) {
        // An empty name followed by Escape only opens and inspects the dialog.
        TPfadAuswahl auswahl{QString(), daten, f.art, 0, false};
        Gesehen g;
        ImModalenDialog([&](QWidget *dialog) {
            g = ansehen(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        englisch.DateiSpeichernDialog(auswahl);
        EXPECT_EQ(g.titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(g.filter.value(0), QString::fromUtf8(f.ersterFilter));
    }
    // The tables keep the first words: a form in German later only adds its own ending.
    EXPECT_EQ(DateiArtTitel[0], QStringLiteral("Export-data"));
    TPfadAuswahl auswahl{QString(), daten, 0, 0, false};
    QString titel;
    ImModalenDialog([&](QWidget *dialog) {
        titel = dialog->windowTitle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // form was never translated, so it appends its own German "speichern" to the already changed
    // table word.
    form.DateiSpeichernDialog(auswahl);
    EXPECT_EQ(titel, QStringLiteral("Export-data speichern"));
}
