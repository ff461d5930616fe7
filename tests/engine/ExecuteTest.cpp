#include "Execute.h"

#include "TestUmgebung.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/types.h>

namespace {

// The fields of /proc/<pid>/stat behind the name, starting with the state; empty when
// the process does not exist. "pid (name) state ppid pgrp ...": the name may hold blanks
// and parentheses.
QList<QByteArray> StatFelder(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zeile = stat.readAll();
    return zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
}

// A process lives when it exists and is no zombie.
bool Lebt(qint64 pid)
{
    const QList<QByteArray> felder = StatFelder(pid);
    return !felder.isEmpty() && felder[0] != "Z";
}

// The processes of a process group that still live.
QList<qint64> GruppenMitglieder(qint64 gruppe)
{
    QList<qint64> mitglieder;
    const QStringList eintraege = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &eintrag : eintraege) {
        bool zahl = false;
        const qint64 pid = eintrag.toLongLong(&zahl);
        const QList<QByteArray> felder = zahl ? StatFelder(pid) : QList<QByteArray>{};
        if (felder.size() > 2 && felder[0] != "Z" && felder[2].toLongLong() == gruppe)
            mitglieder.append(pid);
    }
    return mitglieder;
}

// Waits up to two seconds for the group to end (a killed process needs a moment).
QList<qint64> GruppeNachEnde(qint64 gruppe)
{
    const QDeadlineTimer frist(2000);
    QList<qint64> mitglieder = GruppenMitglieder(gruppe);
    while (!mitglieder.isEmpty() && !frist.hasExpired()) {
        QThread::msleep(20);
        mitglieder = GruppenMitglieder(gruppe);
    }
    return mitglieder;
}

// A program that starts a sleeping child in the background and then sleeps itself.
class ExecuteTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        programm = ordner.schreibe(QStringLiteral("bin/mit kind"),
                                   "#!/bin/sh\nsleep 60 &\necho $! > \"$1\"\nsleep 60\n");
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The pid of the background child, once the program has written it.
    [[nodiscard]] qint64 kindPid() const
    {
        const QDeadlineTimer frist(5000);
        while (!frist.hasExpired()) {
            QFile f(kindDatei);
            if (f.open(QIODevice::ReadOnly)) {
                const QByteArray text = f.readAll();
                if (text.endsWith('\n'))
                    return text.trimmed().toLongLong();
            }
            QThread::msleep(10);
        }
        return 0;
    }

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
        QFile::remove(kindDatei);
        t_ProzessInfo info;
        ASSERT_TRUE(ProzessStarten(programm, {kindDatei}, info));
        const qint64 gruppe = info.prozessId;
        const qint64 kind = kindPid();
        ASSERT_NE(kind, 0);
        EXPECT_TRUE(GruppenMitglieder(gruppe).contains(kind)) << "the child runs in the program's group";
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
    QCoreApplication::exec();
    AnwendungEndetZuruecksetzen();
    EXPECT_TRUE(ProzessStarten(helfer, {}, danach));
    ProzessAbwarten(danach, 0);
}
