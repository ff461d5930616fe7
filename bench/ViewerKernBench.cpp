// Measures the viewer's file model on large text files, beside wc -l and grep -F on the
// same file with the same warm cache, in the same run.
//
//   viewer_kern_bench [--laeufe N] <folder> <MiB>...
//
// For each size a text file of 80-byte lines ended by LF is made in the folder when it is
// not there yet ("vistrane-kernbench-<MiB>MiB.txt"; the folder is the caller's to clean
// up). Only the last line holds the two search texts: one that ends in a digit and one
// that ends in a capital letter found nowhere else in the file. Every figure is the median
// of N runs (5 unless given); the tools run as child processes in the same way each time.
// A ratio above 1 means the file model was faster than the tool.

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
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kZeilenLaenge = 80;
constexpr char kTextZiffer[] = "ZIEL-MARKE-4711";  // ends in a digit, as many bytes of the file do
constexpr char kTextGross[] = "ZIELMARKE-QX";      // ends in X, a capital found nowhere else

int g_laeufe = 5;

QByteArray zeile(qint64 nummer, bool letzte)
{
    QByteArray z = QByteArray::number(nummer).rightJustified(10, '0')
                   + " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor";
    if (letzte) {
        z.replace(12, sizeof kTextZiffer - 1, kTextZiffer);
        z.replace(40, sizeof kTextGross - 1, kTextGross);
    }
    z.truncate(kZeilenLaenge - 1);
    z.append('\n');
    return z;
}

QString testDatei(const QString &ordner, qint64 mib)
{
    const QString pfad = ordner + QStringLiteral("/vistrane-kernbench-%1MiB.txt").arg(mib);
    if (QFileInfo::exists(pfad))
        return pfad;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    const qint64 zeilen = (mib << 20) / kZeilenLaenge;
    QByteArray block;
    for (qint64 i = 0; i < zeilen; ++i) {
        block += zeile(i, i == zeilen - 1);
        if (block.size() >= (4 << 20) || i == zeilen - 1) {
            if (datei.write(block) != block.size())
                return {};
            block.clear();
        }
    }
    return datei.flush() ? pfad : QString();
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

// The median time of the runs in milliseconds; vorbereiten runs untimed before each.
double median(const std::function<void()> &vorbereiten, const std::function<void()> &messen)
{
    std::vector<double> zeiten;
    for (int i = 0; i < g_laeufe; ++i) {
        vorbereiten();
        QElapsedTimer uhr;
        uhr.start();
        messen();
        zeiten.push_back(uhr.nsecsElapsed() / 1e6);
    }
    std::sort(zeiten.begin(), zeiten.end());
    return zeiten[zeiten.size() / 2];
}

double werkzeug(const QString &programm, const QStringList &argumente, QByteArray *ausgabe)
{
    const QString pfad = QStandardPaths::findExecutable(programm);
    return median([] {}, [&] {
        QProcess p;
        p.start(pfad, argumente);
        p.waitForFinished(-1);
        *ausgabe = p.readAllStandardOutput().trimmed();
    });
}

void zeige(const QString &was, double ms, const QString &zusatz = {})
{
    std::printf("  %-46s %9.1f ms  %s\n", qPrintable(was), ms, qPrintable(zusatz));
}

QString verhaeltnis(double werkzeugMs, double eigeneMs, const char *werkzeugName)
{
    return QStringLiteral("%1 x the speed of %2").arg(werkzeugMs / eigeneMs, 0, 'f', 2).arg(QLatin1String(werkzeugName));
}

double lastAktuell()
{
    double last[1] = {0};
    return getloadavg(last, 1) == 1 ? last[0] : -1;
}

void miss(const QString &pfad)
{
    waermeAuf(pfad);
    const qint64 groesse = QFileInfo(pfad).size();
    std::printf("%s: %lld bytes, %d runs each, load %.2f at the start\n", qPrintable(pfad),
                static_cast<long long>(groesse), g_laeufe, lastAktuell());

    QByteArray wcAusgabe;
    const double wc = werkzeug(QStringLiteral("wc"), {QStringLiteral("-l"), pfad}, &wcAusgabe);
    zeige(QStringLiteral("wc -l"), wc, QString::fromLatin1(wcAusgabe) + QStringLiteral(" lines"));

    std::unique_ptr<TDateiSichtKern> kern;
    auto frisch = [&] {
        kern = std::make_unique<TDateiSichtKern>();
        kern->SetFileName(pfad);
        kern->SetIsOpen(true);
    };

    const double erste = median([&] { kern = std::make_unique<TDateiSichtKern>(); }, [&] {
        kern->SetFileName(pfad);
        kern->SetIsOpen(true);
        for (t_Zeile z = 0; z < 40; ++z)
            kern->LineText(kern->ClampLine(z));
    });
    zeige(QStringLiteral("open and fetch the first 40 lines"), erste);

    const double zaehlen = median(frisch, [&] { kern->ClampLine(kZeilenOffen); });
    const t_Zeile anzahl = kern->LineCount();
    zeige(QStringLiteral("count all lines"), zaehlen,
          QStringLiteral("%1 lines; ").arg(anzahl) + verhaeltnis(wc, zaehlen, "wc -l"));

    // Ctrl+End while the lines are not counted yet: the last line and its end.
    const double ende = median(frisch, [&] {
        const t_Zeile letzte = kern->ClampLine(kZeilenOffen - 1);
        kern->LineText(letzte);
    });
    zeige(QStringLiteral("Ctrl+End before counting"), ende, verhaeltnis(wc, ende, "wc -l"));

    const t_Zeile ziel = std::min<t_Zeile>(6'000'000, anzahl - 1);
    const double springen = median([&] { frisch(); kern->ClampLine(kZeilenOffen); }, [&] { kern->LineText(ziel); });
    zeige(QStringLiteral("fetch line %1 after counting").arg(ziel), springen);

    std::optional<t_Fund> fund;
    auto wo = [&] {
        return fund ? QStringLiteral("line %1, column %2; ").arg(fund->anfang.zeile).arg(fund->anfang.spalte)
                    : QStringLiteral("NOT FOUND; ");
    };
    auto suche = [&](const char *text, quint8 optionen, bool hex) {
        return median([&] { frisch(); kern->SetInHexMode(hex); },
                      [&] { fund = FindText(*kern, text, optionen, {0, 0}); });
    };
    for (const char *text : {kTextZiffer, kTextGross}) {
        QByteArray grepAusgabe;
        const QString t = QString::fromLatin1(text);
        const double grep = werkzeug(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), t, pfad},
                                     &grepAusgabe);
        zeige(QStringLiteral("grep -F -c %1").arg(t), grep, QString::fromLatin1(grepAusgabe) + QStringLiteral(" lines"));
        const double grepI = werkzeug(QStringLiteral("grep"),
                                      {QStringLiteral("-F"), QStringLiteral("-i"), QStringLiteral("-c"), t, pfad},
                                      &grepAusgabe);
        zeige(QStringLiteral("grep -F -i -c %1").arg(t), grepI,
              QString::fromLatin1(grepAusgabe) + QStringLiteral(" lines"));

        const double gross = suche(text, so_SchreibweiseBeachten, false);
        zeige(QStringLiteral("text search %1, match case").arg(t), gross, wo() + verhaeltnis(grep, gross, "grep -F"));
        const double klein = suche(text, 0, false);
        zeige(QStringLiteral("text search %1, any case").arg(t), klein, wo() + verhaeltnis(grepI, klein, "grep -F -i"));
        const double hexGross = suche(text, so_SchreibweiseBeachten, true);
        zeige(QStringLiteral("hex search %1, match case").arg(t), hexGross, wo() + verhaeltnis(grep, hexGross, "grep -F"));
        const double hexKlein = suche(text, 0, true);
        zeige(QStringLiteral("hex search %1, any case").arg(t), hexKlein, wo() + verhaeltnis(grepI, hexKlein, "grep -F -i"));
    }

    // Backward over the whole file: all lines are counted first, then the search starts at
    // the end of the last line.
    const double rueckwaerts = median(frisch, [&] {
        fund = FindText(*kern, kTextGross, so_SchreibweiseBeachten | so_Rueckwaerts | so_GanzeDatei, {0, 0});
    });
    zeige(QStringLiteral("backward search over the whole file"), rueckwaerts, wo() + verhaeltnis(wc, rueckwaerts, "wc -l"));

    kern.reset();
    rusage nutzung{};
    getrusage(RUSAGE_SELF, &nutzung);
    std::printf("  peak RSS of this process so far: %.1f MiB; load %.2f at the end\n\n", nutzung.ru_maxrss / 1024.0,
                lastAktuell());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList argumente = app.arguments();
    argumente.removeFirst();
    if (argumente.size() >= 2 && argumente[0] == QLatin1String("--laeufe")) {
        g_laeufe = std::max(argumente[1].toInt(), 1);
        argumente = argumente.mid(2);
    }
    if (argumente.size() < 2) {
        std::fprintf(stderr, "usage: viewer_kern_bench [--laeufe N] <folder> <MiB>...\n");
        return 2;
    }
    for (int i = 1; i < argumente.size(); ++i) {
        const QString pfad = testDatei(argumente[0], argumente[i].toLongLong());
        if (pfad.isEmpty()) {
            std::fprintf(stderr, "cannot write the test file in %s\n", qPrintable(argumente[0]));
            return 1;
        }
        miss(pfad);
    }
    return 0;
}
