/*
 * Tests for the date picker tKalenderForm under a German locale, so dates read dd.MM.yyyy. The
 * form shows its date as the window caption and steps it by month or year with buttons.
 * ZeigeKalender parses a text, runs the form modally and writes the chosen date back only when OK
 * (BitBtn5) is pressed. ImModalenDialog queues a callback that acts on the dialog while
 * ZeigeKalender waits, so each test arranges the clicks first and then makes the call. Uebersetzen
 * sets labels, buttons and caption, but the caption shows the date again once the form is opened.
 */
#include "KalenderForm.h"

#include "BedienerAufzeichnung.h"
#include "FakeClock.h"
#include "Fehler.h"
#include "KR_SPR_Auswerten.h"
#include "LocaleGuard.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Fixes the day and month order and the separator of the date texts the tests parse and compare.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

void klick(QWidget *dialog, const char *knopf)
{
    QTest::mouseClick(Kind<QAbstractButton>(dialog, knopf), Qt::LeftButton);
}

} // namespace

TEST(KalenderForm, OpensOnTodayWithTheDateAsCaption)
{
    const LocaleGuard locale(kDeutsch);
    // The fake clock makes today 4 March 2026, so the starting date and the caption are fixed.
    const FakeClock uhr(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    tKalenderForm form;
    EXPECT_EQ(KalenderForm, &form);
    EXPECT_EQ(form.Datum(), QDate(2026, 3, 4));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("04.03.2026"));
    EXPECT_EQ(form.property("tag").toInt(), 10);
}

TEST(KalenderForm, MonthAndYearSteps)
{
    const LocaleGuard locale(kDeutsch);
    // Month steps keep the day where it exists and otherwise clamp to the month's end: 31 January
    // 2026 plus one month is 28 February, and in the leap year 2024 it is 29 February. A year step
    // from 29 February gives 28 February.
    const struct {
        QDate start;
        const char *knopf;
        QDate ziel;
    } kFaelle[] = {
        {QDate(2026, 1, 31), "IncMonat_Knopf", QDate(2026, 2, 28)},
        {QDate(2024, 1, 31), "IncMonat_Knopf", QDate(2024, 2, 29)},
        {QDate(2024, 3, 31), "DecMonat_Knopf", QDate(2024, 2, 29)},
        {QDate(2026, 12, 31), "IncMonat_Knopf", QDate(2027, 1, 31)},
        {QDate(2026, 1, 15), "DecMonat_Knopf", QDate(2025, 12, 15)},
        {QDate(2024, 2, 29), "DecJahr_Knopf", QDate(2023, 2, 28)},
        {QDate(2024, 2, 29), "IncJahr_Knopf", QDate(2025, 2, 28)},
        {QDate(2026, 8, 15), "IncJahr_Knopf", QDate(2027, 8, 15)},
    };
    // One form serves all cases; SetDatum sets the start each time, so the cases do not depend on
    // each other.
    tKalenderForm form;
    for (const auto &f : kFaelle) {
        form.SetDatum(f.start);
        klick(&form, f.knopf);
        EXPECT_EQ(form.Datum(), f.ziel) << f.knopf << " from " << f.start.toString(Qt::ISODate).toStdString();
        // The caption follows every step.
        EXPECT_EQ(form.windowTitle(), f.ziel.toString(QStringLiteral("dd.MM.yyyy")));
    }
}

TEST(KalenderForm, ZeigeKalenderReturnsTheChosenDate)
{
    const LocaleGuard locale(kDeutsch);
    tKalenderForm form;
    QDate gezeigt;
    ImModalenDialog([&](QWidget *dialog) {
        // Read inside the callback, this is the date parsed from the text before any click.
        gezeigt = form.Datum();
        klick(dialog, "IncMonat_Knopf");
        // A translation may overwrite the caption; the result is the calendar's date.
        dialog->setWindowTitle(QStringLiteral("Datum"));
        // The text returned is the calendar's date, one month on, not the overwritten caption.
        klick(dialog, "BitBtn5");
    });
    QString text = QStringLiteral("15.08.2026");
    EXPECT_TRUE(form.ZeigeKalender(text));
    EXPECT_EQ(gezeigt, QDate(2026, 8, 15));
    EXPECT_EQ(text, QStringLiteral("15.09.2026"));

    ImModalenDialog([&](QWidget *dialog) { klick(dialog, "BitBtn5"); });
    text = QStringLiteral("1.2.2026");
    // The second argument limits the text written back: "1.2.2026" parses to 1 February, and only
    // the first 5 characters, "01.02", are returned.
    EXPECT_TRUE(form.ZeigeKalender(text, 5));
    EXPECT_EQ(text, QStringLiteral("01.02"));
}

TEST(KalenderForm, CancelCloseBoxAndEscapeKeepTheText)
{
    const LocaleGuard locale(kDeutsch);
    const std::function<void(QWidget *)> kWege[] = {
        [](QWidget *dialog) { klick(dialog, "BitBtn6"); },
        [](QWidget *dialog) { dialog->close(); },
        [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
    };
    tKalenderForm form;
    for (const auto &weg : kWege) {
        ImModalenDialog([&](QWidget *dialog) {
            // A year step comes first, so the text would show it if cancelling did not discard the
            // change.
            klick(dialog, "IncJahr_Knopf");
            weg(dialog);
        });
        QString text = QStringLiteral("15.08.2026");
        // Each way of leaving without OK returns false and leaves the text as it was.
        EXPECT_FALSE(form.ZeigeKalender(text));
        EXPECT_EQ(text, QStringLiteral("15.08.2026"));
    }
}

TEST(KalenderForm, NoDateRaisesBeforeTheFormIsShown)
{
    const LocaleGuard locale(kDeutsch);
    tKalenderForm form;
    form.SetDatum(QDate(2026, 5, 5));
    // 31 February is no date: ZeigeKalender throws EFehler without showing the form, and the form
    // keeps its earlier date.
    QString text = QStringLiteral("31.02.2026");
    EXPECT_THROW(form.ZeigeKalender(text), EFehler);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(text, QStringLiteral("31.02.2026"));
    EXPECT_EQ(form.Datum(), QDate(2026, 5, 5));
}

using KalenderFormTest = UmgebungTest;

TEST_F(KalenderFormTest, KalenderFormIsTranslatedWithItsTags)
{
    const LocaleGuard locale(kDeutsch);
    t_BedienerAufzeichnung bediener;
    // In "&Year|Year steps" the part after '|' becomes the tooltip of the year label.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"), {
        {20501, QStringLiteral("&Month")},
        {20502, QStringLiteral("&Year|Year steps")},
        {20503, QStringLiteral("&OK")},
        {20504, QStringLiteral("&Cancel")},
        {20510, QStringLiteral("Choose the date")},
    });
    const t_KR_SPR_Auswerten modul(praefix);
    tKalenderForm form;
    form.Uebersetzen(modul);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choose the date"));
    EXPECT_EQ(Kind<QLabel>(&form, "MonatLabel")->text(), QStringLiteral("&Month"));
    EXPECT_EQ(Kind<QLabel>(&form, "JahrLabel")->toolTip(), QStringLiteral("Year steps"));
    EXPECT_EQ(Kind<QAbstractButton>(&form, "BitBtn5")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(Kind<QAbstractButton>(&form, "BitBtn6")->text(), QStringLiteral("&Cancel"));

    // The caption shows the date again as soon as the date changes.
    QString titel;
    ImModalenDialog([&](QWidget *dialog) {
        // Although the translation set "Choose the date", the caption on opening is the date
        // parsed from the text.
        titel = dialog->windowTitle();
        klick(dialog, "DecMonat_Knopf");
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("15.07.2026"));
        klick(dialog, "BitBtn5");
    });
    QString text = QStringLiteral("15.08.2026");
    EXPECT_TRUE(form.ZeigeKalender(text));
    EXPECT_EQ(titel, QStringLiteral("15.08.2026"));
    EXPECT_EQ(text, QStringLiteral("15.07.2026"));
}

TEST_F(KalenderFormTest, KalenderFormShowsTheDateAlsoWhenItHoldsItAlready)
{
    const LocaleGuard locale(kDeutsch);
    // Today equals the text's date, so opening does not change the date the form holds; the
    // caption must still be replaced.
    const FakeClock uhr(QDateTime(QDate(2026, 8, 15), QTime(9, 0)));
    t_BedienerAufzeichnung bediener;
    const QString praefix =
        SprachModulEinrichten(ordner, QStringLiteral("EN"), {{20510, QStringLiteral("Choose the date")}});
    const t_KR_SPR_Auswerten modul(praefix);
    tKalenderForm form;
    form.Uebersetzen(modul);
    ASSERT_EQ(form.windowTitle(), QStringLiteral("Choose the date"));

    // The form holds today's date since its creation; opened on that date, the caption
    // shows it all the same.
    QString titel;
    ImModalenDialog([&](QWidget *dialog) {
        titel = dialog->windowTitle();
        klick(dialog, "BitBtn6");
    });
    QString text = QStringLiteral("15.08.2026");
    EXPECT_FALSE(form.ZeigeKalender(text));
    EXPECT_EQ(titel, QStringLiteral("15.08.2026"));
}
