/*
 * Tests the processing dialog, whose parameters are key=value lines ending in CRLF. Loading sets
 * the switches, the interval edit and the unit list (0 H, 1 D, 2 M) from PROCTYPE, PROC_OF and
 * PROCONLYUNPROCESSED. OK rewrites only those lines in place and appends the missing ones. OK is
 * refused, with the dialog kept open and the task unchanged, when the text would exceed 255
 * characters or the interval is not a whole number. The default comment is built from the kind,
 * "neue" and the interval, and the free comment follows the kind part.
 */
#include "DV_VerarbeitungEinstellungen.h"

#include "DialogTestHilfe.h"
#include "Modal.h"
#include "TaskObjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class VerarbeitungDialogTest : public DialogTest {
protected:
    // Processing-task defaults with only the parameter text set.
    static t_TaskObjekt task(const QString &parameter)
    {
        t_TaskObjekt t;
        TaskNachArtVorbelegen(t, ta_Verarbeitung, /*logOrdner=*/{});
        t.Parameter = parameter;
        return t;
    }

    TForm_VerarbeitungEinstellungen form;
};

QLineEdit *Intervall(QWidget *d)
{
    return Kind<QLineEdit>(d, "EdIntervall");
}

QComboBox *Einheit(QWidget *d)
{
    return Kind<QComboBox>(d, "ZeitEinheit_AuswahlFeld");
}

} // namespace

TEST_F(VerarbeitungDialogTest, ParameterLinesAreEditedInPlace)
{
    // Keys match in any case and are written back upper case, together with a known unit letter
    // (12h → 12H). PROCONLYUNPROCESSED is written in every row, and PROCTYPE only when a switch is
    // chosen. Values compare case-sensitively. Only the first of two PROC_OF lines changes.
    // PROC_OF is kept as it stands when the interval or the unit is missing. A last line without
    // CRLF gets one before the appended keys.
    const struct {
        const char *name;
        const char *vorher;
        std::function<void(QWidget *)> aktion;
        const char *nachher;
    } kFaelle[] = {
        {"keys in any case, 12h", "proctype=T\r\nproc_of=12h\r\nProcOnlyUnprocessed=1\r\nLOGFILE=/x.log\r\n",
         [](QWidget *) {}, "PROCTYPE=T\r\nPROC_OF=12H\r\nPROCONLYUNPROCESSED=1\r\nLOGFILE=/x.log\r\n"},
        {"unknown unit kept", "PROC_OF=5X\r\n", [](QWidget *) {}, "PROC_OF=5X\r\nPROCONLYUNPROCESSED=0\r\n"},
        // Longer than the two digits the operator types: stored back whole.
        {"three digits, 120h", "PROC_OF=120h\r\n", [](QWidget *) {}, "PROC_OF=120H\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"missing keys appended", "LOGFILE=a b.log\r\nFOO=1", [](QWidget *d) { Klick(d, "Archive_Schalter"); },
         "LOGFILE=a b.log\r\nFOO=1\r\nPROCTYPE=A\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"order kept", "A=1\r\nPROCTYPE=A\r\nB=2\r\nPROC_OF=3D\r\nC=3\r\nPROCONLYUNPROCESSED=0\r\n",
         [](QWidget *d) {
             // Temp turns A into T, NurNeue turns 0 into 1, and unit 2 turns D into M, each on its
             // own line in place.
             Klick(d, "Temp_Schalter");
             Klick(d, "NurNeue_Schalter");
             Einheit(d)->setCurrentIndex(2);
         },
         "A=1\r\nPROCTYPE=T\r\nB=2\r\nPROC_OF=3M\r\nC=3\r\nPROCONLYUNPROCESSED=1\r\n"},
        {"values case-sensitive", "PROCTYPE=a\r\nPROCONLYUNPROCESSED=yes\r\n", [](QWidget *) {},
         "PROCTYPE=a\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"no type chosen, none written", "X=1\r\n", [](QWidget *) {}, "X=1\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"the first of two lines", "PROC_OF=1H\r\nproc_of=2D\r\n", [](QWidget *d) { Intervall(d)->setText(QStringLiteral("9")); },
         "PROC_OF=9H\r\nproc_of=2D\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"interval given", "", [](QWidget *d) {
             // An empty parameter text gains a PROC_OF line once both the interval and the unit
             // are set: 24 with item 0 gives "24H".
             Intervall(d)->setText(QStringLiteral("24"));
             Einheit(d)->setCurrentIndex(0);
         },
         "PROC_OF=24H\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"unit without interval keeps the line", "PROC_OF=4D\r\n", [](QWidget *d) { Intervall(d)->clear(); },
         "PROC_OF=4D\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"interval without unit keeps the line", "PROC_OF=4\r\n", [](QWidget *d) { Intervall(d)->setText(QStringLiteral("6")); },
         "PROC_OF=4\r\nPROCONLYUNPROCESSED=0\r\n"},
        {"blank lines and a value with '='", "\r\nK=a=b\r\n\r\n", [](QWidget *) {},
         "\r\nK=a=b\r\n\r\nPROCONLYUNPROCESSED=0\r\n"},
    };
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(QString::fromUtf8(f.vorher));
        EXPECT_TRUE(bearbeiten(form, t, [&](QWidget *d) {
            f.aktion(d);
            Klick(d, "OkKnopf");
        })) << f.name;
        EXPECT_EQ(t.Parameter, QString::fromUtf8(f.nachher)) << f.name;
    }
}

TEST_F(VerarbeitungDialogTest, LoadsTheSwitchesAndTheInterval)
{
    // An unknown unit letter leaves the list at -1 but keeps the digits. "H" alone selects the
    // unit with an empty interval. "PROC_OF=" and an empty text select nothing, and "proctype=X"
    // sets neither switch.
    const struct {
        const char *parameter;
        bool archive, temp, nurNeue;
        const char *intervall;
        int einheit;
    } kFaelle[] = {
        {"PROCTYPE=A\r\nPROC_OF=12h\r\nPROCONLYUNPROCESSED=1", true, false, true, "12", 0},
        {"PROC_OF=120h", false, false, false, "120", 0},
        {"PROC_OF=65535D", false, false, false, "65535", 1},
        {"PROCTYPE=T\r\nPROC_OF=2D", false, true, false, "2", 1},
        {"proctype=X\r\nPROC_OF=7m", false, false, false, "7", 2},
        {"PROC_OF=5X", false, false, false, "5", -1},
        {"PROC_OF=H", false, false, false, "", 0},
        {"PROC_OF=", false, false, false, "", -1},
        {"", false, false, false, "", -1},
    };
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(QString::fromUtf8(f.parameter));
        EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
            EXPECT_EQ(Kind<QRadioButton>(d, "Archive_Schalter")->isChecked(), f.archive) << f.parameter;
            EXPECT_EQ(Kind<QRadioButton>(d, "Temp_Schalter")->isChecked(), f.temp) << f.parameter;
            EXPECT_EQ(Kind<QCheckBox>(d, "NurNeue_Schalter")->isChecked(), f.nurNeue) << f.parameter;
            EXPECT_EQ(Intervall(d)->text(), QString::fromUtf8(f.intervall)) << f.parameter;
            EXPECT_EQ(Einheit(d)->currentIndex(), f.einheit) << f.parameter;
            EXPECT_EQ(Einheit(d)->count(), 3);
            Klick(d, "AbbruchKnopf");
        }));
    }
}

// The form is reused: a task without "PROC_OF" shows nothing of the task before and
// gets no such line.
TEST_F(VerarbeitungDialogTest, ASecondTaskShowsNothingOfTheFirst)
{
    // The first task leaves 7 and M in the reused controls, which the second must clear.
    t_TaskObjekt erste = task(QStringLiteral("PROCTYPE=A\r\nPROC_OF=7M\r\n"));
    EXPECT_TRUE(bearbeiten(form, erste, [](QWidget *d) { Klick(d, "OkKnopf"); }));
    t_TaskObjekt zweite = task(QStringLiteral("X=1\r\n"));
    EXPECT_TRUE(bearbeiten(form, zweite, [](QWidget *d) {
        EXPECT_TRUE(Intervall(d)->text().isEmpty());
        EXPECT_EQ(Einheit(d)->currentIndex(), -1);
        EXPECT_FALSE(Kind<QRadioButton>(d, "Archive_Schalter")->isChecked());
        Klick(d, "OkKnopf");
    }));
    EXPECT_EQ(zweite.Parameter, QStringLiteral("X=1\r\nPROCONLYUNPROCESSED=0\r\n"));
    // With no kind, interval or unit, the default keeps only its fixed words and their blanks.
    EXPECT_EQ(zweite.Beschreibung.Standardkommentar, QStringLiteral(" der/des letzten  "));
}

TEST_F(VerarbeitungDialogTest, TheParameterTextMustFitAndTheIntervalBeAWholeNumber)
{
    // 14 + 2 line ends and "PROCONLYUNPROCESSED=0" + 2: the rest of 255 for line X.
    const QString kurz = QStringLiteral("PROC_OF=12H\r\n");
    // 255 - 13 - 23 - 4 = 215 x's. Then 13 + ("X=" + 215 + CRLF = 219) + 23 = 255, and one more x
    // makes 256.
    const int frei = 255 - kurz.size() - 23 - 4;
    const struct {
        const char *name;
        QString parameter;
        const char *intervall;
        bool gespeichert;
        const char *meldung;
    } kFaelle[] = {
        {"exactly 255", kurz + QStringLiteral("X=") + QString(frei, u'x') + QStringLiteral("\r\n"), "12", true, nullptr},
        {"256", kurz + QStringLiteral("X=") + QString(frei + 1, u'x') + QStringLiteral("\r\n"), "12", false,
         "Die Parameterzeilen sind zusammen länger als 255 Zeichen."},
        {"a point", kurz, "1.", false, "Das Intervall muss eine ganze Zahl sein."},
        {"a point only", kurz, ".", false, "Das Intervall muss eine ganze Zahl sein."},
    };
    for (const auto &f : kFaelle) {
        bediener.eintraege.clear();
        t_TaskObjekt t = task(f.parameter);
        const QByteArray vorher = TaskBytes(t);
        bool offen = false;
        // A refused OK leaves the dialog visible, so the test cancels to end it.
        const bool ergebnis = bearbeiten(form, t, [&](QWidget *d) {
            Intervall(d)->setText(QString::fromUtf8(f.intervall));
            Klick(d, "OkKnopf");
            offen = d->isVisible();
            if (offen)
                Klick(d, "AbbruchKnopf");
        });
        EXPECT_EQ(ergebnis, f.gespeichert) << f.name;
        EXPECT_EQ(offen, !f.gespeichert) << f.name;
        if (f.gespeichert) {
            EXPECT_EQ(t.Parameter.size(), 255) << f.name;
            EXPECT_TRUE(bediener.texte().isEmpty()) << f.name;
        } else {
            // A refused OK changes nothing in the task.
            EXPECT_EQ(TaskBytes(t), vorher) << f.name;
            EXPECT_EQ(bediener.texte(), QStringList{QString::fromUtf8(f.meldung)}) << f.name;
        }
    }
}

// Only digits and points get through, so "a-9 x" leaves "9". Points are accepted here and refused
// only at OK.
TEST_F(VerarbeitungDialogTest, IntervalTakesDigitsAndPointsOnly)
{
    t_TaskObjekt t = task(QString());
    EXPECT_FALSE(bearbeiten(form, t, [](QWidget *d) {
        Fokussieren(Intervall(d));
        QTest::keyClicks(Intervall(d), QStringLiteral("a-9 x"));
        EXPECT_EQ(Intervall(d)->text(), QStringLiteral("9"));
        QTest::keyClick(Intervall(d), Qt::Key_Backspace);
        QTest::keyClicks(Intervall(d), QStringLiteral(".7"));
        EXPECT_EQ(Intervall(d)->text(), QStringLiteral(".7"));
        Klick(d, "AbbruchKnopf");
    }));
}

// Enter in the interval is dropped: it neither confirms the dialog nor leaves the field.
// The operator types two digits, also after a task whose stored interval is longer.
TEST_F(VerarbeitungDialogTest, EnterInTheIntervalDoesNotConfirm)
{
    // The longer stored interval "120" is loaded first, so the next task shows whether the
    // two-digit limit still holds.
    t_TaskObjekt lang = task(QStringLiteral("PROC_OF=120h\r\n"));
    EXPECT_FALSE(bearbeiten(form, lang, [](QWidget *d) { Klick(d, "AbbruchKnopf"); }));
    t_TaskObjekt t = task(QStringLiteral("PROC_OF=2D\r\n"));
    bool offen = false;
    QString getippt;
    const bool gespeichert = bearbeiten(form, t, [&](QWidget *d) {
        Fokussieren(Intervall(d));
        Intervall(d)->selectAll();
        QTest::keyClicks(Intervall(d), QStringLiteral("345"));
        getippt = Intervall(d)->text();
        QTest::keyClick(Intervall(d), Qt::Key_Return);
        QTest::keyClick(Intervall(d), Qt::Key_Enter);
        offen = d->isVisible();
        if (offen)
            Klick(d, "AbbruchKnopf");
    });
    EXPECT_TRUE(offen);
    EXPECT_FALSE(gespeichert);
    // Typing "345" keeps "34": the limit is two digits again.
    EXPECT_EQ(getippt, QStringLiteral("34"));
    EXPECT_EQ(t.Parameter, QStringLiteral("PROC_OF=2D\r\n"));
}

// The comment: "neue " when only new files, the data kind, then interval and unit. The
// free comment follows the kind part while it is empty or the start of the old comment.
TEST_F(VerarbeitungDialogTest, DefaultCommentAndTheFreeComment)
{
    // Row 3: "neue" starts the old default "neue Archive der/des…", so after NurNeue is cleared it
    // follows to "Archive". Row 4: "mein Text" stays while the kind changes to temporary files.
    const struct {
        const char *parameter;
        const char *frei;
        std::function<void(QWidget *)> aktion;
        const char *standard;
        const char *freiNachher;
    } kFaelle[] = {
        {"PROCTYPE=A\r\nPROC_OF=2D\r\nPROCONLYUNPROCESSED=1", "", [](QWidget *) {},
         "neue Archive der/des letzten 2 Tage/s", "neue Archive"},
        {"PROCTYPE=T\r\nPROC_OF=12H", "", [](QWidget *) {}, "temporäre Dateien der/des letzten 12 Stunde/n",
         "temporäre Dateien"},
        {"PROCTYPE=A\r\nPROC_OF=2D\r\nPROCONLYUNPROCESSED=1", "neue", [](QWidget *d) { Klick(d, "NurNeue_Schalter"); },
         "Archive der/des letzten 2 Tage/s", "Archive"},
        {"PROCTYPE=A\r\nPROC_OF=2D\r\nPROCONLYUNPROCESSED=1", "mein Text", [](QWidget *d) { Klick(d, "Temp_Schalter"); },
         "neue temporäre Dateien der/des letzten 2 Tage/s", "mein Text"},
        // The unit alone does not rebuild the comment; leaving the interval does.
        {"PROCTYPE=A\r\nPROC_OF=2D", "", [](QWidget *d) { Einheit(d)->setCurrentIndex(2); },
         "Archive der/des letzten 2 Tage/s", "Archive"},
        {"PROCTYPE=A\r\nPROC_OF=2D", "", [](QWidget *d) {
             // Tippen leaves the interval, and that rebuilds the comment with the unit already set
             // to months.
             Einheit(d)->setCurrentIndex(2);
             Tippen(d, "EdIntervall", QStringLiteral("3"));
         },
         "Archive der/des letzten 3 Monate/s", "Archive"},
    };
    for (const auto &f : kFaelle) {
        t_TaskObjekt t = task(QString::fromUtf8(f.parameter));
        // The stored comment the free comment is compared with is the one the entry builds.
        t.Beschreibung.Freitextkommentar = QString::fromUtf8(f.frei);
        EXPECT_TRUE(bearbeiten(form, t, [&](QWidget *d) {
            f.aktion(d);
            Klick(d, "OkKnopf");
        }));
        EXPECT_EQ(t.Beschreibung.Standardkommentar, QString::fromUtf8(f.standard)) << f.parameter << " " << f.frei;
        EXPECT_EQ(t.Beschreibung.Freitextkommentar, QString::fromUtf8(f.freiNachher)) << f.parameter << " " << f.frei;
    }
}

TEST_F(VerarbeitungDialogTest, LogButtonShowsTheLogFileAsOneArgument)
{
    // The log's path has blanks, quotes and brackets, and the viewer must get it unchanged as one
    // argument.
    const QString protokoll = ordner.schreibe(QStringLiteral("quessa/log/lauf \"1\" [dd].log"), "x");
    const struct {
        bool betrachter;
        QString logfile;
        bool sichtbar;
    } kFaelle[] = {
        {true, protokoll, true},
        {false, protokoll, false},
        {true, protokoll + QStringLiteral(".fehlt"), false},
        {true, QString(), false},
    };
    // The button shows only when the viewer exists, LOGFILE is set and that file exists. Each row
    // removes the viewer and the helper's record first.
    for (const auto &f : kFaelle) {
        const QString betrachter = ordner.wurzel() + QStringLiteral("/lumivar/LV_Erg.EXE");
        QFile::remove(betrachter);
        QFile::remove(ausgabe);
        if (f.betrachter)
            helferKopie(betrachter);
        t_TaskObjekt t = task(QStringLiteral("PROCTYPE=A\r\nLOGFILE=") + f.logfile + QStringLiteral("\r\n"));
        // Starts at the opposite value, so a callback that never ran fails the comparison.
        bool sichtbar = !f.sichtbar;
        EXPECT_FALSE(bearbeiten(form, t, [&](QWidget *d) {
            auto *knopf = Kind<QPushButton>(d, "DateiAusgabe_Knopf");
            sichtbar = knopf->isVisible();
            if (sichtbar)
                Klick(d, "DateiAusgabe_Knopf");
            Klick(d, "AbbruchKnopf");
        }));
        EXPECT_EQ(sichtbar, f.sichtbar) << f.logfile.toStdString() << f.betrachter;
        if (f.sichtbar) {
            EXPECT_EQ(helferArgumente(), QStringList{protokoll});
        }
    }
    // The processing dialog does not show the Bearbeiten button.
    EXPECT_FALSE(Kind<QPushButton>(&form, "Bearbeiten_Knopf")->isVisibleTo(&form));
}
