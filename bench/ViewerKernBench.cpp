// Measures the viewer's file model on large files, beside wc -l and grep -F on the same
// file with the same warm cache, in the same run.
//
//   viewer_kern_bench [--laeufe N] <folder> <MiB>...
//   viewer_kern_bench --zaehle <file>
//   viewer_kern_bench --suche <text> <file>
//
// The last two do one thing each, so that the whole process can be timed beside
// `wc -l <file>` and `grep -F -c <text> <file>` by an outside timer. --zaehle counts the
// lines of the file and prints their number: lines as the viewer shows them (CR, LF and
// CR LF each end one, and a last line without a break counts too), where wc -l counts LF
// bytes. --suche searches the file from its start for the text (matching case, as grep -F
// does) and prints the line of the first match ("-" without one): it stops at that match,
// while grep -F -c reads the whole file, so a fair comparison puts the text in the last
// line, as the files below do. Both take the file name and the text as bytes, unconverted.
//
// For each size these files are made in the folder when they are not there yet (the folder
// is the caller's to clean up):
// - "vistrane-kernbench-<MiB>MiB.txt": 80-byte lines ended by LF. Only the last line holds
//   the two search texts: one that ends in a digit and one that ends in a capital letter
//   found nowhere else in the file. Measured on all cores, then with this program and the
//   tools bound to one core (as by taskset -c); and the CPU time of counting on all cores
//   beside the one of a single thread.
// - "vistrane-kernbench-<MiB>MiB-ohne-umbruch.txt": the same text with blanks for the line
//   breaks, and "vistrane-kernbench-<MiB>MiB-nullen.bin", a sparse file of zero bytes: one
//   line each, whose start the model must find at the end of the count.
// - "vistrane-kernbench-<MiB>MiB-periodisch.txt" (at most 64 MiB): lines of 999 'a', searched
//   for 200 'a', 'b', 54 'a' in text and hex mode, both directions, with and without case:
//   a periodic text, where each place matches the pattern's first and last byte.
//
// The model and the tool take turns, N runs each (5 unless given); every figure is the
// median, the wall time first, the CPU time in brackets (all threads of the model; the
// tool's as a child process). A ratio above 1 means the file model was faster than the
// tool.

#include "DateiSichtKern.h"
#include "Fehler.h"
#include "Suche.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kZeilenLaenge = 80;
constexpr char kTextZiffer[] = "ZIEL-MARKE-4711";  // ends in a digit, as many bytes of the file do
constexpr char kTextGross[] = "ZIELMARKE-QX";      // ends in X, a capital found nowhere else
constexpr qint64 kPeriodischMax = 64;              // MiB
constexpr int kPeriode = 1000;                     // 999 'a' and LF

int g_laeufe = 5;

QByteArray zeile(qint64 nummer, bool letzte, char umbruch)
{
    QByteArray z = QByteArray::number(nummer).rightJustified(10, '0')
                   + " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor";
    if (letzte) {
        z.replace(12, sizeof kTextZiffer - 1, kTextZiffer);
        z.replace(40, sizeof kTextGross - 1, kTextGross);
    }
    z.truncate(kZeilenLaenge - 1);
    z.append(umbruch);
    return z;
}

QByteArray periodischesMuster()
{
    return QByteArray(200, 'a') + 'b' + QByteArray(54, 'a');
}

// Writes the file from the pieces that stueck gives for 0, 1, ... (empty: done) when it
// is not there yet; answers its path, or empty when it cannot be written.
QString datei(const QString &pfad, const std::function<QByteArray(qint64)> &stueck)
{
    if (QFileInfo::exists(pfad))
        return pfad;
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return {};
    QByteArray block;
    for (qint64 i = 0;; ++i) {
        const QByteArray teil = stueck(i);
        if (!teil.isEmpty())
            block += teil;
        if (block.size() >= (4 << 20) || (teil.isEmpty() && !block.isEmpty())) {
            if (datei.write(block) != block.size())
                return {};
            block.clear();
        }
        if (teil.isEmpty())
            break;
    }
    return datei.flush() ? pfad : QString();
}

QString zeilenDatei(const QString &pfad, qint64 mib, char umbruch)
{
    const qint64 zeilen = (mib << 20) / kZeilenLaenge;
    return datei(pfad, [&](qint64 i) { return i < zeilen ? zeile(i, i == zeilen - 1, umbruch) : QByteArray(); });
}

QString periodischeDatei(const QString &pfad, qint64 mib)
{
    const QByteArray z = QByteArray(kPeriode - 1, 'a') + '\n';
    const qint64 zeilen = (mib << 20) / kPeriode;
    return datei(pfad, [&](qint64 i) { return i < zeilen ? z : QByteArray(); });
}

QString nullDatei(const QString &pfad, qint64 mib)
{
    if (QFileInfo::exists(pfad))
        return pfad;
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly) && datei.resize(mib << 20) ? pfad : QString();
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

double cpuMs(int wer)
{
    rusage nutzung{};
    getrusage(wer, &nutzung);
    auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(nutzung.ru_utime) + ms(nutzung.ru_stime);
}

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    return werte[werte.size() / 2];
}

// One contestant of a round: a tool run as a child process, or the model in this process.
struct t_Kandidat {
    QString name;
    std::function<void()> vorbereiten; // untimed before each run
    std::function<void()> messen;
    std::function<QString()> ergebnis; // what a run found, asked right after it
    bool kind = false;
    QString befund; // of the last run
    std::vector<double> wand;
    std::vector<double> cpu;

    [[nodiscard]] double wandMs() const { return median(wand); }
    [[nodiscard]] double cpuMedianMs() const { return median(cpu); }
};

t_Kandidat werkzeug(const QString &programm, const QStringList &argumente)
{
    auto ausgabe = std::make_shared<QByteArray>();
    const QString pfad = QStandardPaths::findExecutable(programm);
    t_Kandidat k;
    k.name = programm + u' ' + argumente.mid(0, argumente.size() - 1).join(u' ');
    k.kind = true;
    k.messen = [=] {
        QProcess p;
        p.start(pfad, argumente);
        p.waitForFinished(-1);
        *ausgabe = p.readAllStandardOutput().trimmed();
    };
    k.ergebnis = [=] { return QString::fromLatin1(ausgabe->split(' ').front()) + QStringLiteral(" lines"); };
    return k;
}

// Runs the contestants in turns, g_laeufe rounds.
void imWechsel(std::vector<t_Kandidat *> kandidaten)
{
    for (int runde = 0; runde < g_laeufe; ++runde) {
        for (t_Kandidat *k : kandidaten) {
            if (k->vorbereiten)
                k->vorbereiten();
            const int wer = k->kind ? RUSAGE_CHILDREN : RUSAGE_SELF;
            const double cpuVorher = cpuMs(wer);
            QElapsedTimer uhr;
            uhr.start();
            k->messen();
            k->wand.push_back(uhr.nsecsElapsed() / 1e6);
            k->cpu.push_back(cpuMs(wer) - cpuVorher);
            if (k->ergebnis)
                k->befund = k->ergebnis();
        }
    }
}

void zeige(const t_Kandidat &k, const QString &zusatz = {})
{
    std::printf("  %-44s %9.1f ms (cpu %8.1f)  %s\n", qPrintable(k.name), k.wandMs(), k.cpuMedianMs(),
                qPrintable(zusatz));
}

void zeige(const t_Kandidat &k, const t_Kandidat &werkzeug)
{
    zeige(
        k,
        (k.befund.isEmpty() ? QString() : k.befund + QStringLiteral("; "))
            + QStringLiteral("%1 x the speed of %2").arg(werkzeug.wandMs() / k.wandMs(), 0, 'f', 2).arg(werkzeug.name));
}

double lastAktuell()
{
    double last[1] = {0};
    return getloadavg(last, 1) == 1 ? last[0] : -1;
}

// The file model on one file, made anew before each run.
class t_Modell {
public:
    explicit t_Modell(QString pfad) : m_pfad(std::move(pfad)) { }

    void neu() { m_kern = std::make_unique<TDateiSichtKern>(); }
    void oeffne()
    {
        m_kern->SetFileName(m_pfad);
        m_kern->SetIsOpen(true);
    }
    void frisch(bool hex = false)
    {
        neu();
        oeffne();
        m_kern->SetInHexMode(hex);
    }
    TDateiSichtKern &kern() { return *m_kern; }

    t_Kandidat kandidat(const QString &name, std::function<void()> messen, std::function<QString()> ergebnis,
                        bool hex = false)
    {
        t_Kandidat k;
        k.name = name;
        k.vorbereiten = [this, hex] { frisch(hex); };
        k.messen = std::move(messen);
        k.ergebnis = std::move(ergebnis);
        return k;
    }

    t_Kandidat zaehlen()
    {
        return kandidat(
            QStringLiteral("count all lines"), [this] { m_kern->ClampLine(kZeilenOffen); },
            [this] { return QStringLiteral("%1 lines").arg(m_kern->LineCount()); });
    }

    // Ctrl+End while the lines are not counted yet: the last line and its text.
    t_Kandidat strgEnde()
    {
        return kandidat(
            QStringLiteral("Ctrl+End before counting"),
            [this] {
                m_letzte = m_kern->ClampLine(kZeilenOffen - 1);
                m_kern->LineText(m_letzte);
            },
            [this] { return QStringLiteral("line %1").arg(m_letzte); });
    }

    t_Kandidat suche(const QString &name, QByteArray text, quint8 optionen, bool hex)
    {
        return kandidat(
            name,
            [this, text, optionen] {
                m_fund = FindText(*m_kern, text, optionen, {0, 0});
            },
            [this] {
                return m_fund
                           ? QStringLiteral("line %1, column %2").arg(m_fund->anfang.zeile).arg(m_fund->anfang.spalte)
                           : QStringLiteral("not found");
            },
            hex);
    }

private:
    QString m_pfad;
    std::unique_ptr<TDateiSichtKern> m_kern;
    t_Zeile m_letzte = 0;
    std::optional<t_Fund> m_fund;
};

struct t_Werkzeuge {
    t_Kandidat grep;
    t_Kandidat grepI;
};

t_Werkzeuge greps(const QString &text, const QString &pfad)
{
    return {werkzeug(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-c"), text, pfad}),
            werkzeug(QStringLiteral("grep"),
                     {QStringLiteral("-F"), QStringLiteral("-i"), QStringLiteral("-c"), text, pfad})};
}

// The search for one text from the start of the file: text and hex mode, with and without
// case, beside grep -F and grep -F -i.
void suchen(t_Modell &modell, const QString &pfad, const char *text)
{
    const QString t = QString::fromLatin1(text);
    t_Werkzeuge w = greps(t, pfad);
    t_Kandidat gross =
        modell.suche(QStringLiteral("text search %1, match case").arg(t), text, so_SchreibweiseBeachten, false);
    t_Kandidat klein = modell.suche(QStringLiteral("text search %1, any case").arg(t), text, 0, false);
    t_Kandidat hexGross =
        modell.suche(QStringLiteral("hex search %1, match case").arg(t), text, so_SchreibweiseBeachten, true);
    t_Kandidat hexKlein = modell.suche(QStringLiteral("hex search %1, any case").arg(t), text, 0, true);
    imWechsel({&w.grep, &gross, &hexGross, &w.grepI, &klein, &hexKlein});
    zeige(w.grep, w.grep.befund);
    zeige(w.grepI, w.grepI.befund);
    zeige(gross, w.grep);
    zeige(klein, w.grepI);
    zeige(hexGross, w.grep);
    zeige(hexKlein, w.grepI);
}

// The log lines on all cores.
void alleKerne(const QString &pfad)
{
    std::printf(" all cores:\n");
    t_Modell modell(pfad);
    t_Kandidat wc = werkzeug(QStringLiteral("wc"), {QStringLiteral("-l"), pfad});
    t_Kandidat erste = modell.kandidat(QStringLiteral("open and fetch the first 40 lines"),
                                       [&] {
                                           modell.oeffne();
                                           for (t_Zeile z = 0; z < 40; ++z)
                                               modell.kern().LineText(modell.kern().ClampLine(z));
                                       },
                                       {});
    erste.vorbereiten = [&] { modell.neu(); };
    t_Kandidat zaehlen = modell.zaehlen();
    t_Kandidat ende = modell.strgEnde();
    imWechsel({&wc, &erste, &zaehlen, &ende});
    zeige(wc, wc.befund);
    zeige(erste);
    zeige(zaehlen, wc);
    zeige(ende, wc);

    modell.frisch();
    const t_Zeile anzahl = modell.kern().ClampLine(kZeilenOffen) + 1;
    const t_Zeile ziel = std::min<t_Zeile>(6'000'000, anzahl - 1);
    t_Kandidat springen = modell.kandidat(QStringLiteral("fetch line %1 after counting").arg(ziel),
                                          [&] { modell.kern().LineText(ziel); }, {});
    springen.vorbereiten = [&] {
        modell.frisch();
        modell.kern().ClampLine(kZeilenOffen);
    };
    imWechsel({&springen});
    zeige(springen);

    for (const char *text : {kTextZiffer, kTextGross})
        suchen(modell, pfad, text);

    // Backward over the whole file: all lines are counted first, then the search starts at
    // the end of the last line.
    t_Kandidat rueckwaerts = modell.suche(QStringLiteral("backward search over the whole file"), kTextGross,
                                          so_SchreibweiseBeachten | so_Rueckwaerts | so_GanzeDatei, false);
    imWechsel({&wc, &rueckwaerts});
    zeige(rueckwaerts, wc);
}

// The cores this program may run on, and the first of them alone. The model takes one
// thread per core it may run on when it is made, and the tools inherit the cores.
class t_Kerne {
public:
    t_Kerne()
    {
        CPU_ZERO(&m_alle);
        CPU_ZERO(&m_einer);
        if (sched_getaffinity(0, sizeof m_alle, &m_alle) != 0)
            return;
        while (!CPU_ISSET(m_erster, &m_alle))
            ++m_erster;
        CPU_SET(m_erster, &m_einer);
    }
    ~t_Kerne() { alle(); }

    [[nodiscard]] int erster() const { return m_erster; }
    bool einer() { return sched_setaffinity(0, sizeof m_einer, &m_einer) == 0; }
    bool alle() { return sched_setaffinity(0, sizeof m_alle, &m_alle) == 0; }

private:
    cpu_set_t m_alle;
    cpu_set_t m_einer;
    int m_erster = 0;
};

// The same tools and the model bound to one core: the model scans on the caller's thread
// alone.
void einKern(const QString &pfad)
{
    t_Kerne kerne;
    if (!kerne.einer())
        return;
    std::printf(" one core (core %d, tools too):\n", kerne.erster());

    t_Modell modell(pfad);
    t_Kandidat wc = werkzeug(QStringLiteral("wc"), {QStringLiteral("-l"), pfad});
    t_Kandidat zaehlen = modell.zaehlen();
    t_Kandidat ende = modell.strgEnde();
    imWechsel({&wc, &zaehlen, &ende});
    zeige(wc, wc.befund);
    zeige(zaehlen, wc);
    zeige(ende, wc);
    for (const char *text : {kTextZiffer, kTextGross})
        suchen(modell, pfad, text);
}

// The CPU time of counting all lines with the threads of all cores beside the one of a
// single thread, in turns.
void cpuZeit(const QString &pfad)
{
    t_Kerne kerne;
    t_Modell mehrere(pfad);
    t_Modell einer(pfad);
    t_Kandidat alle = mehrere.zaehlen();
    alle.name = QStringLiteral("count all lines on all cores");
    alle.vorbereiten = [&] {
        kerne.alle();
        mehrere.frisch();
    };
    t_Kandidat allein = einer.zaehlen();
    allein.name = QStringLiteral("count all lines on one core");
    allein.vorbereiten = [&] {
        kerne.einer();
        einer.frisch();
    };
    imWechsel({&alle, &allein});
    kerne.alle();
    std::printf(" CPU time of a walk:\n");
    zeige(alle);
    zeige(allein);
    std::printf("  CPU time on all cores / on one core: %.2f\n", alle.cpuMedianMs() / allein.cpuMedianMs());
}

// One line as long as the file: counting must find where it starts.
void ohneUmbruch(const QString &pfad)
{
    waermeAuf(pfad);
    std::printf(" %s: %lld bytes without a line break\n", qPrintable(QFileInfo(pfad).fileName()),
                static_cast<long long>(QFileInfo(pfad).size()));
    t_Modell modell(pfad);
    t_Kandidat wc = werkzeug(QStringLiteral("wc"), {QStringLiteral("-l"), pfad});
    t_Kandidat zaehlen = modell.zaehlen();
    t_Kandidat ende = modell.strgEnde();
    imWechsel({&wc, &zaehlen, &ende});
    zeige(wc, wc.befund);
    zeige(zaehlen, wc);
    zeige(ende, wc);
}

void periodisch(const QString &pfad)
{
    waermeAuf(pfad);
    std::printf(" %s: %lld bytes of lines of 999 'a', searched for 200 'a', 'b', 54 'a'\n",
                qPrintable(QFileInfo(pfad).fileName()), static_cast<long long>(QFileInfo(pfad).size()));
    const QByteArray muster = periodischesMuster();
    t_Werkzeuge w = greps(QString::fromLatin1(muster), pfad);
    w.grep.name = QStringLiteral("grep -F -c");
    w.grepI.name = QStringLiteral("grep -F -i -c");
    t_Modell modell(pfad);
    std::vector<t_Kandidat> faelle;
    for (const bool hex : {false, true}) {
        for (const bool rueckwaerts : {false, true}) {
            for (const bool schreibweise : {true, false}) {
                const QString name = QStringLiteral("%1 search %2, %3")
                                         .arg(hex ? QStringLiteral("hex") : QStringLiteral("text"),
                                              rueckwaerts ? QStringLiteral("backward") : QStringLiteral("forward"),
                                              schreibweise ? QStringLiteral("match case") : QStringLiteral("any case"));
                const quint8 optionen =
                    so_GanzeDatei | (rueckwaerts ? so_Rueckwaerts : 0) | (schreibweise ? so_SchreibweiseBeachten : 0);
                faelle.push_back(modell.suche(name, muster, optionen, hex));
            }
        }
    }
    std::vector<t_Kandidat *> runde{&w.grep, &w.grepI};
    for (t_Kandidat &fall : faelle)
        runde.push_back(&fall);
    imWechsel(runde);
    zeige(w.grep, w.grep.befund);
    zeige(w.grepI, w.grepI.befund);
    for (std::size_t i = 0; i < faelle.size(); ++i)
        zeige(faelle[i], i % 2 == 0 ? w.grep : w.grepI);
}

// Making the files takes buffers of several MiB, which the allocator keeps: they are given
// back, and the peak is counted anew from then on.
void vergissSpitze()
{
    malloc_trim(0);
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void peakRss()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double kib = -1;
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &zeile : status.readAll().split('\n')) {
            if (zeile.startsWith("VmHWM:"))
                kib = zeile.mid(6).trimmed().split(' ').front().toDouble();
        }
    }
    std::printf(" peak RSS of this process since the files were made: %.1f MiB; load %.2f\n\n", kib / 1024.0,
                lastAktuell());
    std::fflush(stdout);
}

bool miss(const QString &ordner, qint64 mib)
{
    const QString basis = ordner + QStringLiteral("/vistrane-kernbench-%1MiB").arg(mib);
    const QString pfad = zeilenDatei(basis + QStringLiteral(".txt"), mib, '\n');
    const QString ohne = zeilenDatei(basis + QStringLiteral("-ohne-umbruch.txt"), mib, ' ');
    const QString nullen = nullDatei(basis + QStringLiteral("-nullen.bin"), mib);
    const QString periode = periodischeDatei(basis + QStringLiteral("-periodisch.txt"), std::min(mib, kPeriodischMax));
    if (pfad.isEmpty() || ohne.isEmpty() || nullen.isEmpty() || periode.isEmpty())
        return false;

    vergissSpitze();
    waermeAuf(pfad);
    std::printf("%s: %lld bytes, %d runs each, load %.2f at the start\n", qPrintable(pfad),
                static_cast<long long>(QFileInfo(pfad).size()), g_laeufe, lastAktuell());
    alleKerne(pfad);
    einKern(pfad);
    cpuZeit(pfad);
    peakRss();
    ohneUmbruch(ohne);
    ohneUmbruch(nullen);
    peakRss();
    periodisch(periode);
    peakRss();
    return true;
}

// One count or one search on a file, for a timer outside this process: the arguments
// after the program's name, as bytes. Answers the exit code.
int einzeln(int argc, char **argv)
{
    const bool zaehle = std::strcmp(argv[1], "--zaehle") == 0;
    if (argc != (zaehle ? 3 : 4)) {
        std::fprintf(stderr, "usage: viewer_kern_bench --zaehle <file> | --suche <text> <file>\n");
        return 2;
    }
    TDateiSichtKern kern;
    try {
        kern.SetFileName(QFile::decodeName(argv[argc - 1]));
        kern.SetIsOpen(true);
        if (zaehle) {
            kern.ClampLine(kZeilenOffen);
            std::printf("%lld\n", static_cast<long long>(kern.LineCount() == kZeilenOffen ? 0 : kern.LineCount()));
        } else {
            const std::optional<t_Fund> fund = FindText(kern, QByteArrayView(argv[2]), so_SchreibweiseBeachten, {0, 0});
            if (fund)
                std::printf("%lld\n", static_cast<long long>(fund->anfang.zeile + 1));
            else
                std::printf("-\n");
        }
    } catch (const EFehler &fehler) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler.text()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // One count or one search needs no application object: the process does nothing else.
    if (argc >= 2 && (std::strcmp(argv[1], "--zaehle") == 0 || std::strcmp(argv[1], "--suche") == 0))
        return einzeln(argc, argv);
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
        if (!miss(argumente[0], argumente[i].toLongLong())) {
            std::fprintf(stderr, "cannot write the test files in %s\n", qPrintable(argumente[0]));
            return 1;
        }
    }
    return 0;
}
