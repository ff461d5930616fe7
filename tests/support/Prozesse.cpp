#include "Prozesse.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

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

template <typename Bedingung> void ZweiSekundenWarten(Bedingung erfuellt)
{
    const QDeadlineTimer frist(2000);
    while (!erfuellt() && !frist.hasExpired())
        QThread::msleep(20);
}

} // namespace

bool Lebt(qint64 pid)
{
    const QList<QByteArray> felder = StatFelder(pid);
    return !felder.isEmpty() && felder[0] != "Z";
}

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

QList<qint64> GruppeNachEnde(qint64 gruppe)
{
    QList<qint64> mitglieder;
    ZweiSekundenWarten([&] {
        mitglieder = GruppenMitglieder(gruppe);
        return mitglieder.isEmpty();
    });
    return mitglieder;
}

QList<qint64> LebendeNachEnde(const QList<qint64> &pids)
{
    QList<qint64> lebende;
    ZweiSekundenWarten([&] {
        // A new list, not a cleared one: an empty list that kept its storage compares
        // with QList{} through memcmp with a null pointer (undefined, and the sanitizer
        // ends the test program).
        lebende = {};
        for (const qint64 pid : pids) {
            if (Lebt(pid))
                lebende.append(pid);
        }
        return lebende.isEmpty();
    });
    return lebende;
}

QList<qint64> ProzessNummernLesen(const QString &datei, int ms)
{
    const QDeadlineTimer frist(ms);
    while (!frist.hasExpired()) {
        QFile f(datei);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray text = f.readAll();
            if (text.endsWith('\n')) {
                QList<qint64> pids;
                for (const QByteArray &teil : text.simplified().split(' '))
                    pids.append(teil.toLongLong());
                return pids;
            }
        }
        QThread::msleep(10);
    }
    return {};
}
