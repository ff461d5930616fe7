/*
 * Polls every 10 ms for the helper's file, then splits it at line breaks, dropping the empty piece
 * after the final break.
 */
#include "StartHelferAusgabe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

QStringList StartHelferAusgabe(const QString &datei)
{
    const QDeadlineTimer frist(5000);
    while (!QFile::exists(datei) && !frist.hasExpired())
        QThread::msleep(10);
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList zeilen = QString::fromUtf8(f.readAll()).split(u'\n');
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}
