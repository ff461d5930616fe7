/*
 * Checks starting, waiting for and stopping a program. A time-out or a stop call must end the
 * program's whole process group, background children included. A quit of the event loop during a
 * wait must neither end the wait nor let a later program start before AnwendungEndetZuruecksetzen.
 */
#include "Execute.h"

#include "Prozesse.h"
#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace {

// A program that starts a sleeping child in the background and then sleeps itself.
class ExecuteTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        // The child's pid ($!) goes to the file named by the first argument; both sleeps far
        // outlast the five-second bound below, and the program path holds a blank.
        programm = ordner.schreibe(QStringLiteral("bin/mit kind"),
                                   "#!/bin/sh\nsleep 60 &\necho $! > \"$1\"\nsleep 60\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The pid of the background child, once the program has written it.
    [[nodiscard]] qint64 kindPid() const { return ProzessNummernLesen(kindDatei).value(0); }

    QString programm;
    const QString kindDatei = ordner.wurzel() + QStringLiteral("/kind.pid");
};

} // namespace

TEST_F(ExecuteTest, ATimeOutAndAStopEndTheWholeProcessGroup)
{
    struct {
        const char *name;
        quint32 timeout;
        int stoppNachMs; // -1: no stop
    } const kCases[] = {
        {"time-out", 1, -1},
        {"stop", 0, 500},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        // Without this, the pid file of the previous case would name a process that is already
        // gone.
        QFile::remove(kindDatei);
        t_ProzessInfo info;
        ASSERT_TRUE(ProzessStarten(programm, {kindDatei}, info));
        const qint64 gruppe = info.prozessId;
        const qint64 kind = kindPid();
        ASSERT_NE(kind, 0);
        EXPECT_TRUE(GruppenMitglieder(gruppe).contains(kind)) << "the child runs in the program's group";
        // The stop comes from a timer, so it can only fire if ProzessAbwarten keeps handling
        // events while it waits.
        if (c.stoppNachMs >= 0)
            QTimer::singleShot(c.stoppNachMs, [] { ProzessBeenden(); });
        QElapsedTimer uhr;
        uhr.start();
        ProzessAbwarten(info, c.timeout);
        EXPECT_LT(uhr.elapsed(), 5000);
        EXPECT_FALSE(ProzessLaeuft());
        EXPECT_EQ(GruppeNachEnde(gruppe), QList<qint64>{});
        EXPECT_FALSE(Lebt(kind)) << "the background child " << kind;
    }
}

TEST_F(ExecuteTest, AQuittingEventLoopIsNotTheProgramsEndAndNoProgramStartsAfterIt)
{
    const QString helfer = QStringLiteral(START_HELFER);
    const EnvGuard ausgabe("MARVIK_HELFER_AUSGABE", QFile::encodeName(ordner.wurzel() + QStringLiteral("/a.txt")));
    const EnvGuard schlaf("MARVIK_HELFER_SCHLAF_MS", "1500");
    t_ProzessInfo info;
    ASSERT_TRUE(ProzessStarten(helfer, {}, info));
    bool registriert = false;
    // The quit at 300 ms falls well inside the helper's 1500 ms sleep, so a wait of at least 1400
    // ms shows it followed the program, not the loop.
    QTimer::singleShot(300, [&] { QCoreApplication::exit(0); });
    // Events still go on after the quit: the registration stays for a stop.
    QTimer::singleShot(600, [&] { registriert = ProzessLaeuft(); });
    QElapsedTimer uhr;
    uhr.start();
    ProzessAbwarten(info, 0);
    EXPECT_GE(uhr.elapsed(), 1400) << "the wait ended with the event loop, not with the program";
    EXPECT_TRUE(registriert);
    EXPECT_TRUE(AnwendungEndet());

    t_ProzessInfo danach;
    EXPECT_FALSE(ProzessStarten(helfer, {}, danach));
    EXPECT_EQ(ProzessFehlerCode(), 31u);
    EXPECT_EQ(danach.prozess, nullptr);

    // The event loop and the starter as they were for the tests that follow.
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    // Runs the loop once more until the queued quit, before the flag is reset and a start succeeds
    // again.
    QCoreApplication::exec();
    AnwendungEndetZuruecksetzen();
    EXPECT_TRUE(ProzessStarten(helfer, {}, danach));
    ProzessAbwarten(danach, 0);
}
