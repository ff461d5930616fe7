#include "Prozesse.h"

#include "Warten.h"

#include <QDir>
#include <QFile>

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
    (void)WartenBis(
        [&] {
            mitglieder = GruppenMitglieder(gruppe);
            return mitglieder.isEmpty();
        },
        2000);
    return mitglieder;
}

QList<qint64> LebendeNachEnde(const QList<qint64> &pids)
{
    QList<qint64> lebende;
    (void)WartenBis(
        [&] {
            // A new list, not a cleared one: an empty list that kept its storage compares
            // with QList{} through memcmp with a null pointer (undefined, and the sanitizer
            // ends the test program).
            lebende = {};
            for (const qint64 pid : pids) {
                if (Lebt(pid))
                    lebende.append(pid);
            }
            return lebende.isEmpty();
        },
        2000);
    return lebende;
}

QList<qint64> ProzessNummernLesen(const QString &datei, int ms)
{
    QList<qint64> pids;
    (void)WartenBis(
        [&] {
            QFile f(datei);
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray text = f.readAll();
            if (!text.endsWith('\n'))
                return false;
            for (const QByteArray &teil : text.simplified().split(' '))
                pids.append(teil.toLongLong());
            return true;
        },
        ms);
    return pids;
}
