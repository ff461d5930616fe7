// The task manager's dialogs under a real X server with a window manager: each stands
// above the window that opened it, also when the main window stays on top, and editing a
// task puts the keyboard focus into its dialog's first field.

#include "HauptTestHilfe.h"

#include "KR_Vor.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "ParameterListe.h"
#include "QtBediener.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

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
