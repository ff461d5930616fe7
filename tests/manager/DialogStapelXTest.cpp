// The task manager's dialogs under a real X server with a window manager: each stands
// above the window that opened it, also when the main window stays on top, lies within the
// screen wherever the main window stands, and editing a task puts the keyboard focus into
// its dialog's first field.

#include "HauptTestHilfe.h"

#include "FensterRahmen.h"
#include "KR_Vor.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "ParameterListe.h"
#include "QtBediener.h"
#include "QtDrucken.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The client windows as the window manager stacks them, from the bottom to the top.
QList<WId> Stapel()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    if (!xprop.waitForFinished(5000))
        return {};
    QList<WId> fenster;
    static const QRegularExpression kId(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &m : kId.globalMatch(QString::fromLatin1(xprop.readAllStandardOutput())))
        fenster.append(static_cast<WId>(m.captured().toULongLong(nullptr, 16)));
    return fenster;
}

bool Ueber(QWidget *oben, QWidget *unten)
{
    const QList<WId> stapel = Stapel();
    const qsizetype o = stapel.indexOf(oben->window()->winId());
    const qsizetype u = stapel.indexOf(unten->window()->winId());
    return o >= 0 && u >= 0 && o > u;
}

// The opened window stands above its opener when it has come up, and still does after
// the opener was raised (the window manager keeps it above the window it belongs to).
void PruefeUeber(QWidget *geoeffnet, QWidget *oeffner, const char *was)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(geoeffnet)) << was;
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ueber(geoeffnet, oeffner); }, 5000)) << was << " opens behind";
    oeffner->window()->raise();
    QTest::qWait(200);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Ueber(geoeffnet, oeffner); }, 5000)) << was << " goes behind";
}

void Klicken(QWidget *w, const char *name)
{
    auto *knopf = w->findChild<QAbstractButton *>(QString::fromLatin1(name));
    ASSERT_NE(knopf, nullptr) << name;
    QTest::mouseClick(knopf, Qt::LeftButton);
}

class DialogXTest : public HauptTest {
protected:
    // Shows the main window on the list; it stays on top, as by default.
    void FensterZeigen(const QList<t_TestTask> &liste)
    {
        StartListe(liste);
        Erzeugen();
        Konfiguration->Taskliste->Geaendert = false;
        Zeigen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fenster.get()));
        ASSERT_TRUE(fenster->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // The real message boxes and file dialogs of the program.
    TQtBediener qtBediener;
    const DienstGuard<t_Bediener> qtInstalliert{qtBediener};
};

} // namespace

// Every dialog, message box, file dialog, print dialog and the page preview stands above
// the window that opened it.
TEST_F(DialogXTest, EveryDialogStandsAboveTheWindowThatOpenedIt)
{
    FensterZeigen({{ta_Programm, QStringLiteral("/opt/gibt/es/nicht"), {}, QStringLiteral("eins")},
                   {ta_Lumivar, {}, {}, QStringLiteral("Anzeige")}});
    const struct {
        const char *name;
        std::function<void()> oeffnen;
        // Checks the dialog that opened (the opener is the main window unless it says
        // otherwise) and closes it.
        std::function<void(QWidget *dialog)> imDialog;
    } kFaelle[] = {
        {"task dialog", [this] { Ausloesen("Aktion_Bearbeiten"); },
         [this](QWidget *d) {
             PruefeUeber(d, fenster.get(), "the task dialog");
             static_cast<QDialog *>(d)->reject();
         }},
        {"message box", [this] { Ausloesen("Aktion_Ruecksetzen"); },
         [this](QWidget *d) {
             PruefeUeber(d, fenster.get(), "the message box");
             QTest::keyClick(d, Qt::Key_Escape);
         }},
        {"file dialog", [this] { Ausloesen("Aktion_Oeffnen"); },
         [this](QWidget *d) {
             PruefeUeber(d, fenster.get(), "the file dialog");
             static_cast<QDialog *>(d)->reject();
         }},
        {"print dialog", [this] { Ausloesen("Aktion_Drucken"); },
         [this](QWidget *d) {
             PruefeUeber(d, fenster.get(), "the print dialog");
             static_cast<QDialog *>(d)->reject();
         }},
        {"options and their test e-mail dialog", [this] { Ausloesen("Aktion_Optionen"); },
         [this](QWidget *optionen) {
             PruefeUeber(optionen, fenster.get(), "the options");
             ImModalenDialog([optionen](QWidget *test) {
                 PruefeUeber(test, optionen, "the test e-mail dialog");
                 static_cast<QDialog *>(test)->reject();
             });
             Klicken(optionen, "btTest");
             static_cast<QDialog *>(optionen)->reject();
         }},
        {"a task dialog's message box and file dialog",
         [this] {
             fenster->ZeileWaehlen(1);
             Ausloesen("Aktion_Bearbeiten");
         },
         [](QWidget *d) {
             ImModalenDialog([d](QWidget *box) {
                 PruefeUeber(box, d, "the start error");
                 QTest::keyClick(box, Qt::Key_Escape);
             });
             Klicken(d, "Bearbeiten_Knopf");
             ImModalenDialog([d](QWidget *datei) {
                 PruefeUeber(datei, d, "the program's file dialog");
                 static_cast<QDialog *>(datei)->reject();
             });
             Klicken(d, "ProgrammDatei_AuswahlKnopf");
             static_cast<QDialog *>(d)->reject();
         }},
        {"the display dialog's calendar",
         [this] {
             fenster->ZeileWaehlen(2);
             Ausloesen("Aktion_Bearbeiten");
         },
         [](QWidget *d) {
             d->findChild<QComboBox *>(QStringLiteral("Zeitraum_AuswahlBox"))->setCurrentIndex(0);
             ImModalenDialog([d](QWidget *kalender) {
                 PruefeUeber(kalender, d, "the calendar");
                 static_cast<QDialog *>(kalender)->reject();
             });
             Klicken(d, "StartDatumAuswahlKnopf");
             static_cast<QDialog *>(d)->reject();
         }},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        fenster->ZeileWaehlen(1);
        ImModalenDialog(f.imDialog);
        f.oeffnen();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }

    // The page preview is no dialog: the window goes on while it is open.
    Ausloesen("Aktion_Seitenansicht");
    ASSERT_NE(KR_Vorschau, nullptr);
    PruefeUeber(KR_Vorschau, fenster.get(), "the page preview");
    KR_Vorschau->close();
}

namespace {

// True once the window is on the screen, framed by the window manager, and its frame lies
// within the available area of its screen.
bool RahmenLiegtImBildschirm(QWidget *w)
{
    return QTest::qWaitFor(
        [w] {
            const QWindow *handle = w->windowHandle();
            return handle && handle->isExposed() && !handle->frameMargins().isNull()
                   && w->screen()->availableGeometry().contains(handle->frameGeometry());
        },
        3000);
}

} // namespace

// Every dialog of the task manager lies within the screen, frame and all, with the main
// window in each corner of the screen: centred over a window at the top edge, the display
// task dialog's title bar lay above the screen; the automatic-start dialog that grows for
// "nach Update" while it is shown reached below the bottom edge.
TEST_F(DialogXTest, EveryDialogLiesWithinTheScreenWhereverTheMainWindowStands)
{
    const quint8 kArten[] = {ta_Programm,     ta_Lumivar, ta_Datenabruf, ta_Internet,
                             ta_Verarbeitung, ta_EMail,   ta_Abfrage};
    QList<t_TestTask> liste;
    for (const quint8 art : kArten)
        liste.append({art, {}, {}, QStringLiteral("Task")});
    FensterZeigen(liste);
    const auto schliessen = [](QWidget *d) { static_cast<QDialog *>(d)->reject(); };
    const struct {
        const char *name;
        int zeile; // the task row selected before
        const char *aktion;
        std::function<void(QWidget *dialog)> imDialog; // closes the dialog
    } kDialoge[] = {
        {"program task", 1, "Aktion_Bearbeiten", schliessen},
        {"display task", 2, "Aktion_Bearbeiten", schliessen},
        {"data retrieval task", 3, "Aktion_Bearbeiten", schliessen},
        {"internet output task", 4, "Aktion_Bearbeiten", schliessen},
        {"processing task", 5, "Aktion_Bearbeiten", schliessen},
        {"e-mail task", 6, "Aktion_Bearbeiten", schliessen},
        {"query task", 7, "Aktion_Bearbeiten", schliessen},
        {"automatic start, growing for \"nach Update\"", 1, "Aktion_AutomatischAusfuehren",
         [](QWidget *d) {
             const int hoehe = d->height();
             Kind<QComboBox>(d, "AutoStart_Modus_Auswahl")->setCurrentIndex(2);
             EXPECT_GT(d->height(), hoehe + 150);
             EXPECT_TRUE(RahmenLiegtImBildschirm(d)) << "after it grew";
             static_cast<QDialog *>(d)->reject();
         }},
        {"options", 1, "Aktion_Optionen", schliessen},
        {"message box", 1, "Aktion_Ruecksetzen", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); }},
        {"file dialog", 1, "Aktion_Oeffnen", schliessen},
        {"print dialog", 1, "Aktion_Drucken", schliessen},
    };
    // The main window's frame in each corner of the screen.
    const QRect platz = fenster->screen()->availableGeometry();
    const QSize rahmen = fenster->windowHandle()->frameGeometry().size();
    const QPoint kEcken[] = {platz.topLeft(), QPoint(platz.right() + 1 - rahmen.width(), platz.top()),
                             QPoint(platz.left(), platz.bottom() + 1 - rahmen.height()),
                             QPoint(platz.right() + 1 - rahmen.width(), platz.bottom() + 1 - rahmen.height())};
    for (const QPoint &ecke : kEcken) {
        SCOPED_TRACE(::testing::Message() << "main window at " << ecke.x() << "," << ecke.y());
        RahmenBewegen(*fenster, ecke);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fenster->windowHandle()->frameGeometry().topLeft() == ecke; }, 5000));
        for (const auto &d : kDialoge) {
            SCOPED_TRACE(d.name);
            ImModalenDialog([&](QWidget *dialog) {
                const QRect haupt = fenster->windowHandle()->frameGeometry();
                EXPECT_TRUE(RahmenLiegtImBildschirm(dialog))
                    << ::testing::PrintToString(dialog->windowHandle()->frameGeometry());
                // Where the screen leaves room, it stays centred over the main window.
                const QRect dialogRahmen = dialog->windowHandle()->frameGeometry();
                if (dialogRahmen.width() <= haupt.width()) {
                    EXPECT_LE(std::abs(dialogRahmen.center().x() - haupt.center().x()), 2)
                        << ::testing::PrintToString(dialogRahmen);
                }
                d.imDialog(dialog);
            });
            fenster->ZeileWaehlen(d.zeile);
            Ausloesen(d.aktion);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// Editing a task puts the keyboard focus into the first field of its dialog, every time,
// wherever the operator left it the time before; the dialog has the keyboard above the
// main window that stays on top.
TEST_F(DialogXTest, EditingATaskPutsTheFocusIntoItsDialogsFirstField)
{
    const struct {
        quint8 art;
        const char *feld;
    } kFaelle[] = {
        {ta_Programm, "Programmdatei_Eingabe"},    {ta_Lumivar, "Parameterdatei_Eingabe"},
        {ta_Datenabruf, "Parameterdatei_Eingabe"}, {ta_Internet, "Parameterdatei_Eingabe"},
        {ta_Verarbeitung, "Archive_Schalter"},     {ta_EMail, "Programmdatei_Eingabe"},
        {ta_Abfrage, "Zeitraum_AuswahlBox"},
    };
    QList<t_TestTask> liste;
    for (const auto &f : kFaelle)
        liste.append({f.art, {}, {}, QStringLiteral("Task")});
    FensterZeigen(liste);
    for (int zeile = 1; zeile <= int(std::size(kFaelle)); ++zeile) {
        const auto &f = kFaelle[zeile - 1];
        SCOPED_TRACE(f.feld);
        for (int mal = 1; mal <= 2; ++mal) {
            QString fokus;
            ImModalenDialog([&](QWidget *d) {
                EXPECT_TRUE(QTest::qWaitFor([d] { return QGuiApplication::focusWindow() == d->windowHandle(); }, 5000));
                fokus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                // The operator leaves the focus elsewhere.
                d->findChild<QWidget *>(QStringLiteral("OkKnopf"))->setFocus();
                static_cast<QDialog *>(d)->reject();
            });
            fenster->ZeileWaehlen(zeile);
            Ausloesen("Aktion_Bearbeiten");
            EXPECT_EQ(fokus, QString::fromLatin1(f.feld)) << "time " << mal;
        }
    }
}
