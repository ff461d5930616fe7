// The automatic mode of the real program against the real clock with several copies on
// one program folder, from several sessions and users: one of them runs the schedule.

#include "AutomatikProgramm.h"

#include "Environment.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "KonfigVerwaltung.h"
#include "ProtokollZeilen.h"
#include "WertGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

// Copies on one program folder started from different sessions (su, ssh, cron, a second
// user): each has a runtime folder of its own, or none. One run per slot over three
// slots, by the copy that holds the schedule's lock on the program folder.
TEST_F(AutomatikProgrammTest, CopiesOnOneFolderFromDifferentSessionsRunEachSlotOnce)
{
    const QDateTime slot = Einrichten(15);
    const QString andereLaufzeit = ordner.wurzel() + QStringLiteral("/run-andere");
    ASSERT_TRUE(QDir().mkpath(andereLaufzeit));
    QFile::setPermissions(andereLaufzeit, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    auto erste = Starten();
    Umgebung().insert(QStringLiteral("XDG_RUNTIME_DIR"), andereLaufzeit);
    auto zweite = Starten();
    Umgebung().remove(QStringLiteral("XDG_RUNTIME_DIR"));
    auto dritte = Starten();
    // Each copy is up once it holds the partner lock in its own runtime folder (without
    // one, its private folder in the temporary folder, which this process shares).
    const QString partnerSperre = QStringLiteral("/DorVANTMutex.lock");
    for (const QString &laufzeit : {ordner.laufzeit(), andereLaufzeit, platform::privateTempFolder()})
        EXPECT_TRUE(Abwarten([&] { return QFile::exists(laufzeit + partnerSperre); }, 20000)) << laufzeit.toStdString();

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(LaufAbwarten(slot.addSecs(60 * i))) << ProtokollZeilen().join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(LaeufeIm(slot.addSecs(60 * i)), 1) << i << '\n' << ProtokollZeilen().join(u'\n').toStdString();
    for (auto *p : {erste.get(), zweite.get(), dritte.get()}) {
        EXPECT_EQ(p->state(), QProcess::Running);
        ProgrammBeenden(*p);
    }
}

// The copy that runs the schedule and a second copy on the program folder: the second
// sets the display program's path (as its options dialog does) and ends before the next
// start. The scheduling copy writes the bookkeeping of that start, and its own end, into
// the file as it is then: the second copy's path stays.
TEST_F(AutomatikProgrammTest, TheSchedulingCopyKeepsWhatASecondCopySavedMeanwhile)
{
    const QDateTime slot = Einrichten(12);
    const QString ini = ordner.programm() + QStringLiteral("/Dorvant.INI");
    auto programm = Starten();
    // The program INI appears when the program looks for the list folder stored there,
    // right after it read the configuration.
    ASSERT_TRUE(Abwarten([&] { return QFile::exists(ini); }, 30000));
    {
        const WertGuard<bool> geaendert{KonfigGeaendert};
        t_KonfigVerwaltung zweite(nullptr, {});
        Konfiguration->LumivarProgramm = QStringLiteral("/usr/bin/true");
        KonfigGeaendert = true;
    } // ends: saves
    const auto gespeichert = [&] {
        QByteArray block;
        EXPECT_EQ(LeseKonfiguration(ordner.programm(), QStringLiteral("Dorvant"), block, t_KonfigSatz::Groesse), 0);
        t_KonfigSatz satz;
        EXPECT_TRUE(satz.Entpacken(block));
        return satz;
    };
    ASSERT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));

    ASSERT_TRUE(LaufAbwarten(slot)) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(gespeichert().AutoStart.LetztesDatum, QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    ProgrammBeenden(*programm);
    EXPECT_EQ(gespeichert().LumivarProgramm, QStringLiteral("/usr/bin/true"));
    EXPECT_EQ(gespeichert().AutoStart.Modus, 1);
}

// Whatever a user of the folder puts at the name of the lock file that earlier versions
// use, and a folder that may only be read: two copies from different sessions (of another
// user, where the case needs one that may not read or write what root made) still run
// the slot once, and neither falls back to its session's lock.
TEST_F(AutomatikProgrammTest, NothingAUserOfTheFolderPutsThereMakesTwoCopiesRunASlot)
{
    const auto alles = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup
                       | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const struct {
        const char *fall;
        uid_t nutzer;
        std::function<void(const QString &sperrDatei)> anlegen;
    } kFaelle[] = {
        {"a folder", t_Anlage::Selbst(), [](const QString &datei) { QDir().mkpath(datei); }},
        {"a symbolic link", t_Anlage::Selbst(),
         [](const QString &datei) { QFile::link(QStringLiteral("/nirgends/Dorvant-Automatik.lock"), datei); }},
        {"a named pipe", t_Anlage::Selbst(),
         [](const QString &datei) { ::mkfifo(QFile::encodeName(datei).constData(), 0666); }},
        {"a file its owner made unreadable", t_Anlage::kNiemand,
         [&](const QString &datei) {
             QFile(datei).open(QIODevice::WriteOnly);
             QFile::setPermissions(datei, {});
             // Everyone may write into the folder: only the file is in the way.
             QFile::setPermissions(QFileInfo(datei).path(), alles);
         }},
        {"nothing, in a read-only folder", t_Anlage::kNiemand, [](const QString &) {}},
    };
    struct t_Fall {
        t_Anlage anlage;
        QDateTime slot;
        std::vector<t_Anlage::t_Kopie> kopien;
        [[nodiscard]] QStringList Protokolle() const
        {
            QStringList p;
            for (const auto &k : kopien)
                p << k.Protokoll();
            return p;
        }
    };
    // The cases run side by side, each on a program folder of its own.
    std::vector<std::unique_ptr<t_Fall>> faelle;
    std::vector<const char *> namen;
    for (const auto &f : kFaelle) {
        if (f.nutzer != t_Anlage::Selbst() && !istRoot())
            continue; // only root may start a copy of another user
        auto &fall = *faelle.emplace_back(std::make_unique<t_Fall>());
        namen.push_back(f.fall);
        ASSERT_TRUE(fall.anlage.Bereit());
        fall.slot = AutomatikEinrichten(fall.anlage.Programm(), 20, 1, 0 /* minutes */);
        f.anlegen(fall.anlage.Programm() + QStringLiteral("/Dorvant-Automatik.lock"));
        for (const char *name : {"a", "b"})
            fall.kopien.push_back(fall.anlage.Starten(QString::fromLatin1(name), f.nutzer));
    }
    ASSERT_TRUE(Abwarten(
        [&] {
            return std::all_of(faelle.begin(), faelle.end(),
                               [](const auto &fall) { return LaeufeIm(fall->slot, fall->Protokolle()) > 0; });
        },
        QDateTime::currentDateTime().msecsTo(faelle.front()->slot) + 90000));
    QThread::msleep(3000); // for a second run, which must not come
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(namen[i]);
        t_Fall &fall = *faelle[i];
        QStringList zeilen;
        for (const QString &protokoll : fall.Protokolle())
            zeilen << VorhandeneZeilen(protokoll) << QString();
        EXPECT_EQ(LaeufeIm(fall.slot, fall.Protokolle()), 1) << zeilen.join(u'\n').toStdString();
        EXPECT_EQ(zeilen.filter(QStringLiteral("nicht sperrbar")), QStringList());
        for (auto &kopie : fall.kopien) {
            EXPECT_EQ(kopie.prozess->state(), QProcess::Running);
            ProgrammBeenden(*kopie.prozess);
        }
    }
}
