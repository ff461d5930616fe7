/*
 * Helpers for the automatic-mode tests of the real program. They write a one-task list and a
 * configuration whose automatic start lies a few seconds ahead, start the program as child
 * processes, and count list runs per minute slot by reading "Start der Taskliste" lines from ring
 * logs. AutomatikEinrichten writes the configuration, so it has to run before the copies it is
 * meant for are started. t_Anlage gives each case its own root folder, and each of its copies gets
 * private runtime, config, home and temp folders, optionally under another user.
 */
#include "AutomatikProgramm.h"

#include "Environment.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "ParameterListe.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"
#include "Warten.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

QDateTime AutomatikEinrichten(const QString &programmOrdner, int sekundenVoraus, qint32 intervall, quint8 einheit)
{
    const QString prog = programmOrdner + u'/';
    t_ParameterListe liste;
    EXPECT_TRUE(liste.TaskAnhaengen(ta_Programm));
    t_ParameterListe::TaskZeiger task;
    liste.TaskLesen(1, task);
    task->Programmdatei = QStringLiteral(START_HELFER);
    task->Parameter = QStringLiteral("lauf");
    EXPECT_TRUE(liste.ListeSchreiben(prog + QStringLiteral("STANDARD.TLI")));

    const QDateTime jetzt = QDateTime::currentDateTime();
    // Dropping the milliseconds puts the start on a whole second. For example, 10:00:00.750 plus
    // 20 s gives 10:00:20.000, which is exactly what the seconds-only StartZeit text holds.
    const QDateTime start = jetzt.addSecs(sekundenVoraus).addMSecs(-jetzt.time().msec());
    t_KonfigSatz satz;
    satz.ListenPfad = prog;
    satz.ListenName = QStringLiteral("STANDARD");
    satz.Ansicht = {true, true, true, false, true, false, true};
    satz.AutoStart.Modus = 1;
    satz.AutoStart.StartDatum = start.toString(QStringLiteral("dd.MM.yyyy"));
    satz.AutoStart.StartZeit = start.toString(QStringLiteral("HH:mm:ss"));
    satz.AutoStart.Intervall = intervall;
    satz.AutoStart.Einheit = einheit;
    KonfigGeaendert = true;
    SchreibeKonfiguration(programmOrdner, QStringLiteral("Dorvant"), platform::programVersion(), satz.Packen());
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    return start;
}

QStringList VorhandeneZeilen(const QString &protokoll)
{
    // A log that does not exist yet gives no lines, so a copy that has not written anything counts
    // as zero runs instead of failing the read.
    return QFile::exists(protokoll) ? ProtokollZeilen(protokoll) : QStringList();
}

QList<QDateTime> ListenLaeufe()
{
    return ListenLaeufe(ProtokollDatei());
}

QList<QDateTime> ListenLaeufe(const QString &protokoll)
{
    // Only lines that start with a full date and time followed by " Start der Taskliste " count as
    // runs. The captured time is parsed back with the same format.
    static const QRegularExpression zeile(
        QStringLiteral("^(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d) Start der Taskliste "));
    QList<QDateTime> laeufe;
    for (const QString &z : VorhandeneZeilen(protokoll)) {
        const QRegularExpressionMatch m = zeile.match(z);
        if (m.hasMatch())
            laeufe << QDateTime::fromString(m.captured(1), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    return laeufe;
}

int LaeufeIm(const QDateTime &slot)
{
    return LaeufeIm(slot, {ProtokollDatei()});
}

int LaeufeIm(const QDateTime &slot, const QStringList &protokolle)
{
    int n = 0;
    for (const QString &protokoll : protokolle) {
        for (const QDateTime &t : ListenLaeufe(protokoll))
            n += t >= slot && t < slot.addSecs(60) ? 1 : 0;
    }
    return n;
}

void ProgrammBeenden(QProcess &p)
{
    // The process is asked to end first and killed only after 20 s. The second wait collects a
    // killed process.
    p.terminate();
    if (!p.waitForFinished(20000))
        p.kill();
    p.waitForFinished(20000);
}

bool Abwarten(const std::function<bool()> &bedingung, qint64 ms)
{
    // The condition is polled every 50 ms, and the deadline is narrowed to int.
    return WartenBis(bedingung, int(ms), 50);
}

void AutomatikProgrammTest::SetUp()
{
    QDir().mkpath(ordner.programm() + QStringLiteral("/SPR"));
    QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"));
    // The environment is a value copied into each process at start. Changes made to it between
    // starts reach only the copies started afterwards.
    m_umgebung = QProcessEnvironment::systemEnvironment();
    m_umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_umgebung.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    m_umgebung.insert(QStringLiteral("MARVIK_HELFER_AUSGABE"), ausgabe);
}

std::unique_ptr<QProcess> AutomatikProgrammTest::Starten()
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(m_umgebung);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(DORVANT), {});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

QDateTime AutomatikProgrammTest::Einrichten(int sekundenVoraus) const
{
    return AutomatikEinrichten(ordner.programm(), sekundenVoraus, 1, 0 /* minutes */);
}

bool AutomatikProgrammTest::LaufAbwarten(const QDateTime &slot, const QStringList &protokolle)
{
    const QStringList logs = protokolle.isEmpty() ? QStringList{ProtokollDatei()} : protokolle;
    // The deadline is the time until the slot plus one minute, but at least 30 s. A slot 15 s
    // ahead gives 75 s; a slot already past gives 30 s.
    const qint64 frist = QDateTime::currentDateTime().msecsTo(slot) + 60000;
    if (!Abwarten([&] { return LaeufeIm(slot, logs) > 0; }, std::max<qint64>(frist, 30000)))
        return false;
    // The extra 3 s gives an unwanted second run of the same slot time to reach the log before the
    // caller counts.
    QThread::msleep(3000);
    return true;
}

t_Anlage::t_Anlage() : m_wurzel(QStringLiteral("/tmp/marvik-anlage-XXXXXX"))
{
    if (!m_wurzel.isValid())
        return;
    // The root, the program folder and SPR can be entered and read by everyone but written only by
    // their owner, so a copy of another user can read the program folder. The DLL is made readable
    // for all.
    const auto offen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                       | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(m_wurzel.path(), offen);
    QDir().mkpath(Programm() + QStringLiteral("/SPR"));
    QFile::copy(QStringLiteral(DV_DE_DLL), Programm() + QStringLiteral("/SPR/DV_DE.DLL"));
    for (const QString &p : {Programm(), Programm() + QStringLiteral("/SPR")})
        QFile::setPermissions(p, offen);
    QFile::setPermissions(Programm() + QStringLiteral("/SPR/DV_DE.DLL"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

uid_t t_Anlage::Selbst()
{
    return ::geteuid();
}

t_Anlage::t_Kopie t_Anlage::Starten(const QString &name, uid_t nutzer)
{
    t_Kopie kopie;
    kopie.ordner = m_wurzel.path() + QStringLiteral("/kopie-") + name;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    const struct {
        const char *variable;
        const char *ordner;
    } kOrdner[] = {
        {"XDG_RUNTIME_DIR", "run"},
        {"MARVIK_WINDOWS_DIR", "windows"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"TMPDIR", "tmp"},
        {"HOME", "home"},
        {"MARVIK_ETC_DIR", "etc"},
        {"XDG_CONFIG_DIRS", "xdg"},
    };
    // The copy's folder and its eight subfolders are given to the copy's user, with that number as
    // group too, and made owner-only. Each copy therefore has its own runtime, home and temp
    // folders, which no other user's copy may use.
    QStringList eigene{kopie.ordner};
    for (const auto &o : kOrdner) {
        const QString pfad = kopie.ordner + u'/' + QLatin1String(o.ordner);
        QDir().mkpath(pfad);
        eigene << pfad;
        umgebung.insert(QLatin1String(o.variable), pfad);
    }
    for (const QString &pfad : eigene) {
        EXPECT_EQ(::chown(QFile::encodeName(pfad).constData(), nutzer, nutzer), 0) << pfad.toStdString();
        QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    umgebung.insert(QStringLiteral("MARVIK_PROGRAMM_DIR"), Programm());
    umgebung.insert(QStringLiteral("MARVIK_HELFER_AUSGABE"), kopie.ordner + QStringLiteral("/tmp/ausgabe.txt"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    umgebung.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));

    kopie.prozess = std::make_unique<QProcess>();
    kopie.prozess->setProcessEnvironment(umgebung);
    kopie.prozess->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (nutzer == Selbst()) {
        kopie.prozess->start(QStringLiteral(DORVANT), {});
    } else {
        const QString id = QString::number(nutzer);
        // For another user, setpriv sets real and effective uid and gid to that number and drops
        // supplementary groups before running the program. The environment still points at the
        // copy's private folders.
        kopie.prozess->start(QStringLiteral("/usr/bin/setpriv"),
                             {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                              QStringLiteral("--clear-groups"), QStringLiteral(DORVANT)});
    }
    EXPECT_TRUE(kopie.prozess->waitForStarted(10000));
    return kopie;
}
