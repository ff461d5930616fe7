/*
 * Checks that an exception escaping a Qt slot reaches the operator as an error message box instead
 * of ending the program. It also checks that the strict operator t_BedienerStreng turns every
 * unexpected message, beep or file dialog into a non-fatal test failure.
 */
#include "KrAnwendung.h"

#include "BedienerAufzeichnung.h"
#include "BedienerStreng.h"
#include "Fehler.h"

#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Throws the exception from a slot of the event loop and returns once it has run.
template <class Ausnahme>
void ausSlotWerfen(Ausnahme ausnahme)
{
    bool gelaufen = false;
    // The single-shot timer runs the lambda from the event loop; gelaufen is set before the throw,
    // so the loop below ends even though the lambda never returns normally.
    QTimer::singleShot(0, qApp, [&] {
        gelaufen = true;
        throw ausnahme;
    });
    while (!gelaufen)
        QCoreApplication::processEvents();
}

} // namespace

TEST(KrAnwendung, AnExceptionEscapingASlotIsShownAsAnErrorBox)
{
    const struct {
        std::function<void()> werfen;
        const char *text;
    } kFaelle[] = {
        {[] { ausSlotWerfen(EFehler(QStringLiteral("Datei fehlt"))); }, "Datei fehlt"},
        {[] { ausSlotWerfen(std::runtime_error("kaputt")); }, "kaputt"},
        {[] { ausSlotWerfen(42); }, "Unbekannter Fehler"},
    };
    for (const auto &f : kFaelle) {
        // A fresh recorder per case, so each throw must produce exactly one entry.
        t_BedienerAufzeichnung bediener;
        f.werfen();
        ASSERT_EQ(bediener.eintraege.size(), 1) << f.text;
        EXPECT_EQ(bediener.eintraege[0].nachricht.text, QString::fromUtf8(f.text));
        EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    }
}

// The test main's operator: what reaches it was not expected and fails the test.
TEST(BedienerStreng, EveryQuestionToTheOperatorFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(t_BedienerStreng().Nachricht({QStringLiteral("Hallo")}), "unexpected message box \"Hallo\"");
    EXPECT_NONFATAL_FAILURE(t_BedienerStreng().Piepen(), "unexpected beep");
    EXPECT_NONFATAL_FAILURE(t_BedienerStreng().DateiOeffnen({QStringLiteral("Laden")}), "unexpected open dialog \"Laden\"");
    EXPECT_NONFATAL_FAILURE(t_BedienerStreng().DateiSpeichern({}), "unexpected save dialog");
    EXPECT_NONFATAL_FAILURE(t_BedienerStreng().OrdnerWaehlen({}), "unexpected folder dialog");
}

TEST(BedienerStreng, AnExceptionEscapingASlotFailsTheTest)
{
    // Without a recorder, the strict operator receives the error box and reports it as a failure.
    EXPECT_NONFATAL_FAILURE(ausSlotWerfen(EFehler(QStringLiteral("entwischt"))),
                            "unexpected message box \"entwischt\"");
}
