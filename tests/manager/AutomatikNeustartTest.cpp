// The automatic mode of the real program against the real clock across the end of the
// copy that runs the schedule: the same copy started again, and another copy that takes
// the schedule over.

#include "AutomatikProgramm.h"

#include "Environment.h"
#include "FolderLock.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "ProtokollZeilen.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

// Ended right after an automatic start and started again within seconds: the slot runs
// once, the mode stays on, and the next slot runs on time.
void AutomatikProgrammTest::NeustartNachSignal(int signal)
{
    const QDateTime slot = Einrichten(8);
    auto programm = Starten();
    ASSERT_TRUE(Abwarten([&] { return LaeufeIm(slot) > 0; }, QDateTime::currentDateTime().msecsTo(slot) + 60000));
    ::kill(pid_t(programm->processId()), signal);
    ASSERT_TRUE(programm->waitForFinished(20000));
    programm = Starten();
    // The next slot shows that the restarted copy runs the schedule; this one stays at
    // one run.
    ASSERT_TRUE(LaufAbwarten(slot.addSecs(60))) << ProtokollZeilen().join(u'\n').toStdString();
    ProgrammBeenden(*programm);
    EXPECT_EQ(LaeufeIm(slot), 1) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(LaeufeIm(slot.addSecs(60)), 1) << ProtokollZeilen().join(u'\n').toStdString();
}

// kill -TERM, which today allows no orderly end.
TEST_F(AutomatikProgrammTest, ATermRightAfterAnAutomaticStartAndARestartRunTheSlotOnce)
{
    NeustartNachSignal(SIGTERM);
}

// A crash: nothing of the program runs after the signal.
TEST_F(AutomatikProgrammTest, AKillRightAfterAnAutomaticStartAndARestartRunTheSlotOnce)
{
    NeustartNachSignal(SIGKILL);
}

// A special list of automatic runs that does not read (one byte too long): the
// automatic run does not replace it with an empty list; the ring log says which question
// it answered No.
TEST_F(AutomatikProgrammTest, ADamagedSpecialListIsLeftAsItIsByAnAutomaticRun)
{
    const QDateTime slot = Einrichten(5);
    const QString spezial = ordner.programm() + QStringLiteral("/AUTO.TLI");
    QFile::copy(ordner.programm() + QStringLiteral("/STANDARD.TLI"), spezial);
    {
        QFile f(spezial);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("x", 1);
    }
    const QByteArray vorher = DateiInhalt(spezial);
    IniFile ini(platform::programIniPath());
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Pfad"), ordner.programm() + u'/'));
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Datei"), QStringLiteral("AUTO.TLI")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("AutoKonfig"), QStringLiteral("Aktiv"), QStringLiteral("1")));

    auto programm = Starten();
    ASSERT_TRUE(Abwarten([&] { return LaeufeIm(slot) > 0; }, QDateTime::currentDateTime().msecsTo(slot) + 60000));
    ASSERT_TRUE(
        Abwarten([] { return !ProtokollZeilen().filter(QStringLiteral("Kein Eintrag vorhanden!")).isEmpty(); }, 20000));
    ProgrammBeenden(*programm);
    EXPECT_EQ(DateiInhalt(spezial), vorher);
    const QStringList zeilen = ProtokollZeilen();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Frage mit Nein beantwortet: ")).size(), 1)
        << zeilen.join(u'\n').toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral(" Start der Taskliste AUTO.TLI")).size(), 1);
    EXPECT_FALSE(QFile::exists(ausgabe)); // the damaged list ran nothing
}

namespace {

// A moment as the copy running the schedule shows on the folder's lock how far it has
// come: the seconds since 01.01.1900.
qint64 Stand(const QDateTime &moment)
{
    return QDate(1900, 1, 1).daysTo(moment.date()) * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

QString Text(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

} // namespace

// The copy that runs the schedule cannot write the configuration: a copy of another user
// on a shared folder (group-writable, the file made by the first user and only readable
// for others), or a copy on a read-only folder. It runs a slot and is killed right after;
// the copy that waits for the schedule (of the first user, or another one from another
// session) takes it over and neither runs that slot again nor logs it as not run.
TEST_F(AutomatikProgrammTest, ASlotThatACopyWhichCouldNotSaveRanRunsOnceWhenItIsKilled)
{
    if (!istRoot())
        GTEST_SKIP() << "a copy of another user is needed";
    const struct {
        const char *fall;
        bool gemeinsam; // the folder group-writable, nobody in its group
        uid_t uebernehmer;
    } kFaelle[] = {
        {"a copy of another user on a shared folder", true, t_Anlage::Selbst()},
        {"copies on a read-only folder", false, t_Anlage::kNiemand},
    };
    // The cases run side by side, each on a program folder of its own.
    struct t_Fall {
        t_Anlage anlage;
        QDateTime slot;
        t_Anlage::t_Kopie halter;
        t_Anlage::t_Kopie uebernehmer;
    };
    std::vector<std::unique_ptr<t_Fall>> faelle;
    for (const auto &f : kFaelle) {
        auto &fall = *faelle.emplace_back(std::make_unique<t_Fall>());
        ASSERT_TRUE(fall.anlage.Bereit());
        const QString programm = fall.anlage.Programm();
        fall.slot = AutomatikEinrichten(programm, 20, 1, 0 /* minutes */);
        if (f.gemeinsam) {
            ASSERT_EQ(::chown(QFile::encodeName(programm).constData(), 0, t_Anlage::kNiemand), 0);
            ASSERT_TRUE(QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                                            | QFile::ReadOther | QFile::ExeOther));
        }
        fall.halter = fall.anlage.Starten(QStringLiteral("halter"), t_Anlage::kNiemand);
    }
    // The first copy holds the schedule once it shows how far it has come; then the
    // second one starts.
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(kFaelle[i].fall);
        t_Fall &fall = *faelle[i];
        ASSERT_TRUE(Abwarten([&] { return platform::FolderLock::shown(fall.anlage.Programm()).has_value(); }, 60000));
        fall.uebernehmer = fall.anlage.Starten(QStringLiteral("uebernehmer"), kFaelle[i].uebernehmer);
    }
    // The slot runs, and the waiting copy has learnt from the lock how far the first one
    // has come, which the file does not hold: the first one is killed.
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(kFaelle[i].fall);
        t_Fall &fall = *faelle[i];
        const QByteArray bewahrt = (Text(fall.slot.addSecs(60)) + u';' + Text(fall.slot)).toLatin1();
        ASSERT_TRUE(Abwarten(
            [&] {
                return LaeufeIm(fall.slot, {fall.halter.Protokoll()}) > 0
                       && DateiInhalt(fall.uebernehmer.Registry()).contains(bewahrt);
            },
            QDateTime::currentDateTime().msecsTo(fall.slot) + 60000))
            << VorhandeneZeilen(fall.halter.Protokoll()).join(u'\n').toStdString() << '\n'
            << DateiInhalt(fall.uebernehmer.Registry()).toStdString();
        ::kill(pid_t(fall.halter.prozess->processId()), SIGKILL);
        ASSERT_TRUE(fall.halter.prozess->waitForFinished(20000));
    }
    // The second copy has taken the schedule over once it shows the next slot; its end
    // lets whatever that tick did reach its ring log.
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(kFaelle[i].fall);
        t_Fall &fall = *faelle[i];
        const qint64 naechster = Stand(fall.slot.addSecs(60));
        EXPECT_TRUE(Abwarten([&] { return platform::FolderLock::shown(fall.anlage.Programm()) == naechster; }, 30000));
        EXPECT_EQ(fall.uebernehmer.prozess->state(), QProcess::Running);
        ProgrammBeenden(*fall.uebernehmer.prozess);
    }
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(kFaelle[i].fall);
        const t_Fall &fall = *faelle[i];
        const QStringList zeilen = VorhandeneZeilen(fall.uebernehmer.Protokoll());
        EXPECT_EQ(LaeufeIm(fall.slot, {fall.halter.Protokoll(), fall.uebernehmer.Protokoll()}), 1)
            << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.filter(QStringLiteral("nicht ausgeführt")), QStringList());
        if (!kFaelle[i].gemeinsam)
            continue;
        // The second copy may write the file: it holds the next slot now, and no run.
        QByteArray block;
        ASSERT_EQ(LeseKonfiguration(fall.anlage.Programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse),
                  0);
        t_KonfigSatz satz;
        ASSERT_TRUE(satz.Entpacken(block));
        EXPECT_EQ(satz.AutoStart.StartDatum + u' ' + satz.AutoStart.StartZeit, Text(fall.slot.addSecs(60)));
        EXPECT_EQ(satz.AutoStart.LetztesDatum, QString());
    }
}
