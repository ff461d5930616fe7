/*
 * Tests TNTNetInfo, which reads the user and computer name and renames the computer, against a
 * FakeMachine that supplies both names, records each name set and each restart, and can be made to
 * fail setting or restarting. The error reporting level decides whether a failure throws
 * ENTNetError with a code or passes quietly, and VerboseMode decides whether the operator is asked
 * before renaming and restarting. fehlerCode turns a throwing call into an optional code so that
 * table cases can compare it directly.
 */
#include "NTNetWk.h"

#include "BedienerAufzeichnung.h"
#include "FakeMachine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Lines in these box texts are separated by "\r", and bediener.texte() must match them exactly.
const QString kFrage = QStringLiteral("Are you sure you want to change the name\r"
                                      "of this computer? (This action will require\r"
                                      "a system restart!)");
const QString kNeustart = QStringLiteral("You have made changes which require you to restart the\r"
                                         "system.  Click \"OK\" to restart now, or \"No\" to restart later.");
const QString kNeustartFehler = QStringLiteral("Unable to restart system at this time.  The changes\r"
                                               "will not take effect until the system is restarted.");

// The code of the error that the call raises; nullopt when it raises none.
template <typename F>
std::optional<int> fehlerCode(F &&aufruf)
{
    // Only ENTNetError is caught; any other exception reaches gtest and fails the test.
    try {
        aufruf();
    } catch (const ENTNetError &e) {
        return e.code();
    }
    return std::nullopt;
}

} // namespace

TEST(NTNetInfo, ReadsTheNamesAndReportsFailuresAsAsked)
{
    FakeMachine machine;
    TNTNetInfo info;
    // A new object reports only fatal errors and asks questions by default.
    EXPECT_EQ(info.ErrorReporting(), niFatalErrorsOnly);
    EXPECT_TRUE(info.VerboseMode);
    EXPECT_EQ(info.UserName(), QStringLiteral("messwart"));
    EXPECT_EQ(info.ComputerName(), QStringLiteral("MESSPC"));

    // Dropping the fake's names makes every later read fail.
    machine.benutzer.reset();
    machine.rechner.reset();
    try {
        (void)info.UserName();
        ADD_FAILURE() << "no error";
    } catch (const ENTNetError &e) {
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(e.text(),
                  QStringLiteral("NTNetInfo error: An unknown error occurred while accessing the system information."));
    }
    EXPECT_EQ(fehlerCode([&] { (void)info.ComputerName(); }), 1);
    // The constructor reads the names itself, so it throws when they are missing.
    EXPECT_EQ(fehlerCode([] { TNTNetInfo neu; }), 1);

    // With niNone a failed read returns an empty string instead of throwing.
    info.SetErrorReporting(niNone);
    EXPECT_EQ(info.ErrorReporting(), niNone);
    EXPECT_EQ(info.UserName(), QString());
    EXPECT_EQ(info.ComputerName(), QString());
    info.SetErrorReporting(niAllErrors);
    EXPECT_EQ(info.ErrorReporting(), niAllErrors);
    EXPECT_EQ(fehlerCode([&] { (void)info.UserName(); }), 1);
}

TEST(NTNetInfo, NameSetzen)
{
    // Twenty letters, of which the first 15 are set.
    const QString zwanzig = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
    const struct {
        const char *name;
        QString neu;
        bool verbose;
        TNTNetErrorReporting melden;
        QList<t_Knopf> antworten;
        bool setzenGelingt;
        bool neustartGelingt;
        QStringList gesetzt;
        QStringList texte;
        int neustarts;
        // nullopt when no error is raised; code 0 when a cancel is reported, 1 when setting fails,
        // 2 when the restart fails, each only at the reporting level the case gives.
        std::optional<int> fehler;
    } kFaelle[] = {
        {"quiet rename, trimmed", QStringLiteral(" \tNEUPC  "), false, niFatalErrorsOnly, {}, true, true,
         {QStringLiteral("NEUPC")}, {}, 0, std::nullopt},
        {"cut to 15 characters", zwanzig, false, niFatalErrorsOnly, {}, true, true,
         {QStringLiteral("ABCDEFGHIJKLMNO")}, {}, 0, std::nullopt},
        {"the same name", QStringLiteral("  MESSPC "), true, niAllErrors, {}, true, true, {}, {}, 0, std::nullopt},
        {"confirmed and restarted", QStringLiteral("NEUPC"), true, niFatalErrorsOnly, {kn_Ok, kn_Ok}, true, true,
         {QStringLiteral("NEUPC")}, {kFrage, kNeustart}, 1, std::nullopt},
        {"restart later", QStringLiteral("NEUPC"), true, niAllErrors, {kn_Ok, kn_Nein}, true, true,
         {QStringLiteral("NEUPC")}, {kFrage, kNeustart}, 0, std::nullopt},
        {"cancelled, niNone", QStringLiteral("NEUPC"), true, niNone, {kn_Abbrechen}, true, true, {}, {kFrage}, 0,
         std::nullopt},
        {"cancelled, niFatalErrorsOnly", QStringLiteral("NEUPC"), true, niFatalErrorsOnly, {kn_Abbrechen}, true, true,
         {}, {kFrage}, 0, std::nullopt},
        {"cancelled, niAllErrors", QStringLiteral("NEUPC"), true, niAllErrors, {kn_Abbrechen}, true, true, {},
         {kFrage}, 0, 0},
        {"setting fails, niNone", QStringLiteral("NEUPC"), true, niNone, {kn_Ok}, false, true,
         {QStringLiteral("NEUPC")}, {kFrage}, 0, std::nullopt},
        {"setting fails, niFatalErrorsOnly", QStringLiteral("NEUPC"), false, niFatalErrorsOnly, {}, false, true,
         {QStringLiteral("NEUPC")}, {}, 0, 1},
        {"restart fails, niFatalErrorsOnly", QStringLiteral("NEUPC"), true, niFatalErrorsOnly, {kn_Ok, kn_Ok}, true,
         false, {QStringLiteral("NEUPC")}, {kFrage, kNeustart, kNeustartFehler}, 1, std::nullopt},
        {"restart fails, niAllErrors", QStringLiteral("NEUPC"), true, niAllErrors, {kn_Ok, kn_Ok}, true, false,
         {QStringLiteral("NEUPC")}, {kFrage, kNeustart, kNeustartFehler}, 1, 2},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        // Each case gets its own machine, recorder and object so that names set and restarts count
        // from zero.
        FakeMachine machine;
        machine.setzenGelingt = f.setzenGelingt;
        machine.neustartGelingt = f.neustartGelingt;
        t_BedienerAufzeichnung bediener;
        bediener.antworten = f.antworten;
        TNTNetInfo info;
        info.VerboseMode = f.verbose;
        info.SetErrorReporting(f.melden);
        EXPECT_EQ(fehlerCode([&] { info.NameSetzen(f.neu); }), f.fehler);
        EXPECT_EQ(machine.gesetzt, f.gesetzt);
        EXPECT_EQ(bediener.texte(), f.texte);
        // A failed restart still counts as one attempt, since the fake is asked to restart.
        EXPECT_EQ(machine.neustarts, f.neustarts);
    }
}

TEST(NTNetInfo, QuestionsAreWarningsAndTheNameReadStays)
{
    FakeMachine machine;
    t_BedienerAufzeichnung bediener;
    // The first rename takes the first two answers; the second rename gets the remaining two.
    bediener.antworten = {kn_Ok, kn_Nein, kn_Ok, kn_Nein};
    TNTNetInfo info;
    info.NameSetzen(QStringLiteral("NEUPC"));
    ASSERT_EQ(bediener.eintraege.size(), 2);
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Warnung);
    EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, kn_Ok | kn_Abbrechen);
    EXPECT_EQ(bediener.eintraege[1].nachricht.symbol, t_Symbol::Warnung);
    EXPECT_EQ(bediener.eintraege[1].nachricht.knoepfe, kn_Ok | kn_Nein);
    // The new name counts only after the restart: asking for it again renames again.
    info.NameSetzen(QStringLiteral("NEUPC"));
    EXPECT_EQ(machine.gesetzt, QStringList({QStringLiteral("NEUPC"), QStringLiteral("NEUPC")}));
}
