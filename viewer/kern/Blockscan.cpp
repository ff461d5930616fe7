#include "Blockscan.h"

#include "ByteScan.h"
#include "Horspool.h"
#include "ViewerIOError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include <sched.h>
#include <unistd.h>

namespace {

// Copying a block out of the page cache costs the kernel from about 0.1 to 0.25 s of CPU time
// per GiB, depending on how it holds the file's pages. Where it is cheap, the memory's
// bandwidth bounds a walk: beyond about six threads it gets no faster, only dearer in CPU
// time (each copy waits longer; at eight, 1.2 times that of one thread). Where it is dear,
// six threads are as fast as eight and twice as fast as three.
constexpr int kMaxArbeiter = 6;
// Blocks a walk reads on the caller's thread alone before the others join in.
constexpr qint64 kAllein = 4;
// Room behind a block for a match that begins in it, and one byte before it.
constexpr qsizetype kRand = t_Blockscan::kMusterMax + 1;
// The kernel copies a block out of the page cache fastest when each byte lands at the same
// place within a cache line as it stands in the file (about an eighth faster than one byte
// off): a buffer holds the block from that place on, behind room for the byte before it.
constexpr qsizetype kZeile = 64;
// A buffer: the block and the room on both sides, and what it takes to place the block.
qsizetype pufferGroesse(qsizetype blockGroesse)
{
    return blockGroesse + 2 * kRand + 3 * kZeile;
}

// The cores this process may run on (taskset, cgroups), which may be fewer than the
// machine has: threads beyond them would only take turns on the same cores.
int erlaubteKerne()
{
    cpu_set_t kerne;
    CPU_ZERO(&kerne);
    if (sched_getaffinity(0, sizeof kerne, &kerne) == 0)
        return CPU_COUNT(&kerne);
    return static_cast<int>(std::thread::hardware_concurrency());
}

// Reads [von, bis) whole; answers 0 or the viewer's error code.
int liesGanz(int fd, char *ziel, t_Offset von, t_Offset bis)
{
    while (von < bis) {
        const ssize_t n = pread(fd, ziel, static_cast<size_t>(bis - von), von);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ViewerIOCode(errno);
        // The file is shorter than when it was opened.
        if (n == 0)
            return kViewerDateiende;
        ziel += n;
        von += n;
    }
    return 0;
}

} // namespace

// What the blocks of one walk are scanned for, and where they lie: forward block i is
// [start + i * size, ...), backward block i ends at start - i * size.
struct t_Blockscan::t_Auftrag {
    bool vorwaerts = true;
    const t_Horspool *muster = nullptr;
    t_Zaehlen zaehlen = t_Zaehlen::Nein;
    t_Offset grenze = 0; // a match ends at or before it
    t_Offset start = 0;
    qint64 anzahl = 0;   // blocks of the walk
};

// The threads beside the caller's. They wait for a walk, run its work with a buffer of
// their own, and wait again; the caller does its own part and then waits until all of
// them are done.
struct t_Blockscan::t_Gruppe {
    std::mutex mutex;
    std::condition_variable start;
    std::condition_variable fertig;
    const std::function<void(char *)> *arbeit = nullptr;
    quint64 runde = 0;
    int offen = 0;
    bool ende = false;
    std::vector<std::unique_ptr<char[]>> puffer;
    std::vector<std::thread> threads;

    // Raises std::system_error when a thread cannot be started (the others are ended).
    t_Gruppe(int anzahl, qsizetype groesse)
    {
        for (int i = 0; i < anzahl; ++i)
            puffer.push_back(std::make_unique_for_overwrite<char[]>(groesse));
        try {
            for (int i = 0; i < anzahl; ++i)
                threads.emplace_back([this, i] { laufe(puffer[i].get()); });
        } catch (...) {
            beende();
            throw;
        }
    }

    ~t_Gruppe() { beende(); }

    void beende()
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex);
            ende = true;
        }
        start.notify_all();
        for (std::thread &t : threads)
            t.join();
        threads.clear();
    }

    void laufe(char *eigenerPuffer)
    {
        quint64 gesehen = 0;
        std::unique_lock<std::mutex> sperre(mutex);
        for (;;) {
            start.wait(sperre, [&] { return ende || runde != gesehen; });
            if (ende)
                return;
            gesehen = runde;
            const std::function<void(char *)> *f = arbeit;
            sperre.unlock();
            (*f)(eigenerPuffer);
            sperre.lock();
            if (--offen == 0)
                fertig.notify_one();
        }
    }

    // Runs f on every thread of the group and eigene on the caller's, and returns when
    // all are done. eigene must not throw.
    void alle(const std::function<void(char *)> &f, const std::function<void()> &eigene)
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex);
            arbeit = &f;
            offen = static_cast<int>(threads.size());
            ++runde;
        }
        start.notify_all();
        eigene();
        std::unique_lock<std::mutex> sperre(mutex);
        fertig.wait(sperre, [&] { return offen == 0; });
    }
};

t_Blockscan::t_Blockscan(qsizetype blockGroesse, int arbeiter)
    : m_blockGroesse(blockGroesse),
      m_ersterBlock(std::max<qsizetype>(blockGroesse / 64, 1)),
      m_arbeiter(arbeiter > 0 ? arbeiter : std::clamp(erlaubteKerne(), 1, kMaxArbeiter)),
      m_eigenerPuffer(std::make_unique_for_overwrite<char[]>(pufferGroesse(blockGroesse)))
{
    Q_ASSERT(blockGroesse > 0);
}

t_Blockscan::~t_Blockscan() = default;

void t_Blockscan::verbinde(int fd, t_Offset dateiGroesse)
{
    m_fd = fd;
    m_groesse = dateiGroesse;
}

// Scans one block. The buffer holds the byte before the block (when there is one), the
// block, and behind it room for the rest of a match that begins in it (a pattern has at
// most 255 bytes) or for the LF of a CR LF.
void t_Blockscan::bearbeite(const t_Auftrag &auftrag, t_Block &block, char *puffer) const
{
    const qsizetype n = auftrag.muster ? auftrag.muster->laenge() : 1;
    const t_Offset lesAnfang = std::max<t_Offset>(block.anfang - 1, 0);
    const t_Offset lesEnde = std::min(block.ende + std::max<qsizetype>(n - 1, 1), m_groesse);
    const quintptr zeile = (reinterpret_cast<quintptr>(puffer) + 2 * kZeile - 1) & ~quintptr(kZeile - 1);
    char *const daten = reinterpret_cast<char *>(zeile) + block.anfang % kZeile;
    block.fehler = liesGanz(m_fd, daten - (block.anfang - lesAnfang), lesAnfang, lesEnde);
    if (block.fehler != 0)
        return;
    auto zeiger = [&](t_Offset offset) { return daten + (offset - block.anfang); };
    block.endetMitCR = *zeiger(block.ende - 1) == '\r';
    const bool crDavor = block.anfang > lesAnfang && daten[-1] == '\r';

    t_Offset von = block.anfang;
    t_Offset bis = block.ende;
    const bool zaehlen = auftrag.zaehlen == t_Zaehlen::Ja;
    bool gezaehlt = false;
    if (auftrag.muster) {
        const t_Offset sichtEnde = std::min(block.ende + n - 1, auftrag.grenze);
        if (sichtEnde - block.anfang >= n) {
            const QByteArrayView sicht(daten, sichtEnde - block.anfang);
            qsizetype k = -1;
            if (!auftrag.vorwaerts) {
                k = auftrag.muster->findeLetzten(sicht);
            } else if (zaehlen) {
                // Forward the breaks before the match are counted in the same sweep.
                k = auftrag.muster->findeZaehlend(sicht, block.ende - block.anfang, crDavor, block.umbrueche);
                gezaehlt = true;
            } else {
                k = auftrag.muster->finde(sicht);
            }
            if (k >= 0)
                block.treffer = block.anfang + k;
        }
    }
    if (!zaehlen)
        return;
    if (block.treffer >= 0)
        (auftrag.vorwaerts ? bis : von) = block.treffer;
    const bool vorherCR = von > lesAnfang && zeiger(von)[-1] == '\r';
    if (!gezaehlt)
        block.umbrueche = bytescan::zaehleUmbrueche(zeiger(von), zeiger(bis), vorherCR);
    if (!auftrag.vorwaerts || block.umbrueche == 0)
        return;
    // The line after a break starts behind its LF when a CR LF reaches past the block.
    auto anfangNach = [&](const char *u) {
        t_Offset anfang = block.anfang + (u - daten) + 1;
        if (*u == '\r' && anfang < lesEnde && *zeiger(anfang) == '\n')
            ++anfang;
        return anfang;
    };
    const char *const letzter = bytescan::findeLetztenUmbruchAnfang(zeiger(von), zeiger(bis), vorherCR);
    block.zeilenAnfang = anfangNach(letzter);
    if (block.umbrueche >= 2)
        block.vorigerAnfang = anfangNach(bytescan::findeLetztenUmbruchAnfang(zeiger(von), letzter, vorherCR));
}

// One walk: the blocks in flight, kFenster slots of results, and who has come how far.
struct t_Blockscan::t_Lauf {
    const t_Blockscan &scan;
    const t_Auftrag &auftrag;
    std::atomic<qint64> naechster{0};  // the next block to take
    std::atomic<qint64> verbraucht{0}; // the blocks handed to the caller
    std::atomic<bool> halt{false};
    static constexpr qint64 kVorbei = std::numeric_limits<qint64>::max() / 4; // verbraucht once halted
    std::vector<t_Block> ergebnis = std::vector<t_Block>(kFenster);
    // Slot i % kFenster holds block i once it holds i + 1.
    std::unique_ptr<std::atomic<qint64>[]> fertig = std::make_unique<std::atomic<qint64>[]>(kFenster);

    // The blocks below this may be taken once v blocks are handed over: the window grows
    // from one block, doubling, to kFenster.
    static qint64 grenze(qint64 v) { return std::min(v + kFenster, 2 * v + 1); }

    t_Block block(qint64 i) const
    {
        if (auftrag.vorwaerts)
            return {auftrag.start + scan.abstand(i), std::min(auftrag.start + scan.abstand(i + 1), scan.m_groesse)};
        return {std::max<t_Offset>(auftrag.start - scan.abstand(i + 1), 0), auftrag.start - scan.abstand(i)};
    }

    // Takes and scans one block below the limit; false when there is none to take now.
    bool nimm(qint64 limit, char *puffer)
    {
        qint64 i = naechster.load();
        while (i < std::min(limit, auftrag.anzahl)) {
            if (naechster.compare_exchange_weak(i, i + 1)) {
                t_Block &ziel = ergebnis[i % kFenster];
                ziel = block(i);
                scan.bearbeite(auftrag, ziel, puffer);
                fertig[i % kFenster].store(i + 1, std::memory_order_release);
                fertig[i % kFenster].notify_all();
                return true;
            }
        }
        return false;
    }

    // A thread of the group: takes blocks until the walk ends or stops.
    void helfe(char *puffer)
    {
        for (;;) {
            // The window first, the stop after it: a stop sets halt before it opens the
            // window (kVorbei), so a window read as open by a stop is always seen with the
            // stop, and no block is taken into a slot another thread may still be filling.
            const qint64 v = verbraucht.load();
            if (halt.load() || naechster.load() >= auftrag.anzahl)
                return;
            if (!nimm(grenze(v), puffer) && naechster.load() < auftrag.anzahl)
                verbraucht.wait(v); // the window is full: until the caller moves on
        }
    }

    // The caller: hands the blocks over in order up to block bis, scanning blocks itself
    // while the next one is not ready. Answers whether the walk goes on behind bis; at its
    // end (the last block, weiter said so, or an error) the walk stops for every thread.
    bool reiche(const t_Weiter &weiter, char *puffer, std::exception_ptr &fehler, qint64 bis)
    {
        bool weiterLaufen = true;
        try {
            for (qint64 i = verbraucht.load(); i < bis && weiterLaufen; ++i) {
                std::atomic<qint64> &stand = fertig[i % kFenster];
                for (qint64 s = stand.load(std::memory_order_acquire); s != i + 1;
                     s = stand.load(std::memory_order_acquire)) {
                    if (!nimm(grenze(i), puffer))
                        stand.wait(s);
                }
                const t_Block b = ergebnis[i % kFenster];
                verbraucht.store(i + 1);
                verbraucht.notify_all();
                if (b.fehler != 0)
                    RaiseViewerIOError(b.fehler);
                weiterLaufen = weiter(b);
            }
        } catch (...) {
            fehler = std::current_exception();
            weiterLaufen = false;
        }
        if (weiterLaufen && bis < auftrag.anzahl)
            return true;
        // A thread that is about to wait for the window sees the count change and ends.
        halt.store(true);
        verbraucht.store(kVorbei);
        verbraucht.notify_all();
        return false;
    }
};

void t_Blockscan::laufe(const t_Auftrag &auftrag, const t_Weiter &weiter)
{
    // The buffers hold a block and the longest pattern behind it.
    Q_ASSERT(!auftrag.muster || auftrag.muster->laenge() <= kMusterMax);
    if (auftrag.anzahl <= 0)
        return;
    t_Lauf lauf{*this, auftrag};
    std::exception_ptr fehler;
    // A short walk is not worth waking the other threads: the first blocks are the
    // caller's alone.
    if (lauf.reiche(weiter, m_eigenerPuffer.get(), fehler, std::min<qint64>(kAllein, auftrag.anzahl))) {
        const auto rest = [&] {
            if (m_arbeiter > 1 && !m_gruppe) {
                try {
                    m_gruppe = std::make_unique<t_Gruppe>(m_arbeiter - 1, pufferGroesse(m_blockGroesse));
                } catch (const std::system_error &) {
                    // No threads to be had: this walk and the later ones run on one thread
                    // alone, only slower.
                    m_arbeiter = 1;
                }
            }
            if (m_gruppe)
                m_gruppe->alle([&](char *puffer) { lauf.helfe(puffer); },
                               [&] { lauf.reiche(weiter, m_eigenerPuffer.get(), fehler, auftrag.anzahl); });
            else
                lauf.reiche(weiter, m_eigenerPuffer.get(), fehler, auftrag.anzahl);
        };
        if (m_rest)
            m_rest(rest);
        else
            rest();
    }
    if (fehler)
        std::rethrow_exception(fehler);
}

// The first block of a walk is short: a search that finds its match near where it
// started, or that is repeated from match to match, reads little more than a page.
t_Offset t_Blockscan::abstand(qint64 i) const
{
    return i == 0 ? 0 : m_ersterBlock + (i - 1) * m_blockGroesse;
}

qint64 t_Blockscan::bloeckeFuer(t_Offset laenge) const
{
    if (laenge <= 0)
        return 0;
    if (laenge <= m_ersterBlock)
        return 1;
    return 1 + (laenge - m_ersterBlock + m_blockGroesse - 1) / m_blockGroesse;
}

void t_Blockscan::vorwaerts(t_Offset ab, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter)
{
    laufe({true, muster, zaehlen, m_groesse, ab, bloeckeFuer(m_groesse - ab)}, weiter);
}

void t_Blockscan::rueckwaerts(t_Offset bis, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter)
{
    laufe({false, muster, zaehlen, bis, bis, bloeckeFuer(bis)}, weiter);
}
