// Measures the viewer's file model on large text files, beside wc -l and grep -F -c on
// the same file with the same warm cache.
//
//   viewer_kern_bench <folder> <MiB>...
//
// For each size a text file of 80-byte lines is made in the folder when it is not there
// yet ("vistrane-bench-<MiB>MiB.txt"; the folder is the caller's to clean up). Only the
// last line holds the search text. Every figure is the best of three runs.

#include "DateiSichtKern.h"
#include "Suche.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kZeilenLaenge = 80;
constexpr char kSuchText[] = "ZIELMARKE-QX";
constexpr int kLaeufe = 3;

QByteArray zeile(qint64 nummer, bool letzte)
{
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

void waermeAuf(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return;
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    while (datei.read(puffer.data(), puffer.size()) > 0) {
    }
}

// The best time of kLaeufe runs in milliseconds; vorbereiten runs untimed before each.
double beste(const std::function<void()> &vorbereiten, const std::function<void()> &messen)
{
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

double werkzeug(const QString &programm, const QStringList &argumente, QByteArray *ausgabe)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    return beste([] {}, [&] {
        QProcess p;
        p.start(pfad, argumente);
        p.waitForFinished(-1);
        *ausgabe = p.readAllStandardOutput().trimmed();
    });
}

void zeige(const char *was, double ms, const QString &zusatz = {})
{
    std::printf("  %-44s %10.3f ms  %s\n", was, ms, qPrintable(zusatz));
}

void miss(const QString &pfad)
{
    waermeAuf(pfad);
    const qint64 groesse = QFileInfo(pfad).size();
    std::printf("%s: %lld bytes\n", qPrintable(pfad), static_cast<long long>(groesse));

    QByteArray wcAusgabe;
    QByteArray grepAusgabe;
    const double wc = werkzeug(QStringLiteral("wc"), {QStringLiteral("-l"), pfad}, &wcAusgabe);
    const double grep = werkzeug(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"),
                                                          QString::fromLatin1(kSuchText), pfad}, &grepAusgabe);

    std::unique_ptr<TDateiSichtKern> kern;
    auto frisch = [&] {
        kern = std::make_unique<TDateiSichtKern>();
        kern->SetFileName(pfad);
        kern->SetIsOpen(true);
    };
    auto oeffnen = [&] { kern = std::make_unique<TDateiSichtKern>(); };

    const double erste = beste(oeffnen, [&] {
        kern->SetFileName(pfad);
        kern->SetIsOpen(true);
        for (t_Zeile z = 0; z < 40; ++z)
            kern->LineText(kern->ClampLine(z));
    });
    const double zaehlen = beste(frisch, [&] { kern->ClampLine(kZeilenOffen); });
    const t_Zeile anzahl = kern->LineCount();
    const t_Zeile ziel = std::min<t_Zeile>(6'000'000, anzahl - 1);
    const double springen = beste([&] { frisch(); kern->ClampLine(kZeilenOffen); },
                                  [&] { kern->LineText(ziel); });

    std::optional<t_Fund> fund;
    auto suche = [&](quint8 optionen, bool hex) {
        return beste([&] { frisch(); kern->SetInHexMode(hex); },
                     [&] { fund = FindText(*kern, kSuchText, optionen, {0, 0}); });
    };
    auto wo = [&] {
        return fund ? QStringLiteral("found in line %1, column %2").arg(fund->anfang.zeile).arg(fund->anfang.spalte)
                    : QStringLiteral("NOT FOUND");
    };
    const double textGross = suche(so_SchreibweiseBeachten, false);
    const QString textGrossWo = wo();
    const double textKlein = suche(0, false);
    const QString textKleinWo = wo();
    const double hexGross = suche(so_SchreibweiseBeachten, true);
    const QString hexGrossWo = wo();
    const double hexKlein = suche(0, true);
    const QString hexKleinWo = wo();

    zeige("wc -l", wc, QString::fromLatin1(wcAusgabe) + QStringLiteral(" lines"));
    zeige("grep -F -c", grep, QString::fromLatin1(grepAusgabe) + QStringLiteral(" matching lines"));
    zeige("open and fetch the first 40 lines", erste);
    zeige("count all lines", zaehlen,
          QStringLiteral("%1 lines; %2 x the speed of wc -l").arg(anzahl).arg(wc / zaehlen, 0, 'f', 2));
    zeige(qPrintable(QStringLiteral("fetch line %1 after counting").arg(ziel)), springen);
    zeige("text search, match case", textGross,
          textGrossWo + QStringLiteral("; %1 x the speed of grep -F").arg(grep / textGross, 0, 'f', 2));
    zeige("text search, any case", textKlein,
          textKleinWo + QStringLiteral("; %1 x the speed of grep -F").arg(grep / textKlein, 0, 'f', 2));
    zeige("hex search, match case", hexGross, hexGrossWo);
    zeige("hex search, any case", hexKlein, hexKleinWo);

    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    std::printf("  peak RSS of this process so far: %.1f MiB\n\n", nutzung.ru_maxrss / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() < 3) {
        std::fprintf(stderr, "usage: viewer_kern_bench <folder> <MiB>...\n");
        return 2;
    }
    for (int i = 2; i < argumente.size(); ++i) {
        const qint64 mib = argumente[i].toLongLong();
        const QString pfad = argumente[1] + QStringLiteral("/vistrane-bench-%1MiB.txt").arg(mib);
        if (!QFileInfo::exists(pfad) && !erzeuge(pfad, mib)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(pfad));
            return 1;
        }
        miss(pfad);
    }
    return 0;
}
