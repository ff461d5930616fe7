/*
 * Makes the viewer benchmarks' test file of a given size, reads it into the page cache and times a
 * measurement as its best of kLaeufe runs. A caller takes the path from BenchDatei, warms it with
 * WaermeAuf, then hands its work to Beste.
 */
#include "BenchDatei.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int kLaeufe = 3;

QByteArray zeile(qint64 nummer, bool letzte)
{
    // The line number is padded to ten digits; only the last line gets kSuchText at byte 30;
    // cutting to 79 bytes plus LF gives kZeilenLaenge.
    QByteArray z = QByteArray::number(nummer).rightJustified(10, '0')
                   + " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor";
    if (letzte)
        z.replace(30, sizeof kSuchText - 1, kSuchText);
    z.truncate(kZeilenLaenge - 1);
    z.append('\n');
    return z;
}

bool erzeuge(const QString &pfad, qint64 mib)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    // Whole lines only: 1 MiB gives 1048576 / 80 = 13107 lines, a file of 1048560 bytes; 0 MiB
    // gives an empty file.
    const qint64 zeilen = (mib << 20) / kZeilenLaenge;
    QByteArray block;
    for (qint64 i = 0; i < zeilen; ++i) {
        block += zeile(i, i == zeilen - 1);
        if (block.size() >= (1 << 20) || i == zeilen - 1) {
            if (datei.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    return datei.flush();
}

} // namespace

QString BenchDatei(const QString &ordner, qint64 mib)
{
    const QString pfad = ordner + QStringLiteral("/vistrane-bench-%1MiB.txt").arg(mib);
    // An existing file is reused as it is, without checking its size or content.
    if (!QFileInfo::exists(pfad) && !erzeuge(pfad, mib))
        return {};
    return pfad;
}

void WaermeAuf(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    while (datei.read(puffer.data(), puffer.size()) > 0) {
    }
}

double Beste(const std::function<void()> &vorbereiten, const std::function<void()> &messen)
{
    // Starts above any real time, so the first run always becomes the best.
    double best = 1e300;
    for (int i = 0; i < kLaeufe; ++i) {
        vorbereiten();
        QElapsedTimer uhr;
        uhr.start();
        messen();
        best = std::min(best, uhr.nsecsElapsed() / 1e6);
    }
    return best;
}
