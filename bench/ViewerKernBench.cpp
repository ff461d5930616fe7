// Measures the viewer's file model on large text files, beside wc -l and grep -F -c on
// the same file with the same warm cache.
//
//   viewer_kern_bench <folder> <MiB>...
//
// For each size a text file of 80-byte lines is made in the folder when it is not there
// yet ("vistrane-bench-<MiB>MiB.txt"; the folder is the caller's to clean up). Only the
// last line holds the search text. Every figure is the best of three runs.

#include "BenchDatei.h"
#include "DateiSichtKern.h"
#include "Suche.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

double werkzeug(const QString &programm, const QStringList &argumente, QByteArray *ausgabe)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    return Beste([] {}, [&] {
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
    WaermeAuf(pfad);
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

    const double erste = Beste(oeffnen, [&] {
        kern->SetFileName(pfad);
        kern->SetIsOpen(true);
        for (t_Zeile z = 0; z < 40; ++z)
            kern->LineText(kern->ClampLine(z));
    });
    const double zaehlen = Beste(frisch, [&] { kern->ClampLine(kZeilenOffen); });
    const t_Zeile anzahl = kern->LineCount();
    const t_Zeile ziel = std::min<t_Zeile>(6'000'000, anzahl - 1);
    const double springen = Beste([&] { frisch(); kern->ClampLine(kZeilenOffen); },
                                  [&] { kern->LineText(ziel); });

    std::optional<t_Fund> fund;
    auto suche = [&](quint8 optionen, bool hex) {
        return Beste([&] { frisch(); kern->SetInHexMode(hex); },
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
        const QString pfad = BenchDatei(argumente[1], argumente[i].toLongLong());
        if (pfad.isEmpty()) {
            std::fprintf(stderr, "cannot write the test file in %s\n", qPrintable(argumente[1]));
            return 1;
        }
        miss(pfad);
    }
    return 0;
}
