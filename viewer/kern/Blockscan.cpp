#include "Blockscan.h"

#include "ByteScan.h"
#include "Horspool.h"
#include "ViewerIOError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

constexpr int kMaxArbeiter = 8;
// Room behind a block for a match that begins in it, and one byte before it.
constexpr qsizetype kRand = 256;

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

// What the blocks of one round are scanned for.
struct t_Blockscan::t_Auftrag {
    bool vorwaerts = true;
    const t_Horspool *muster = nullptr;
    t_Zaehlen zaehlen = t_Zaehlen::Nein;
    t_Offset grenze = 0; // a match ends at or before it
};

// The threads beside the caller's. They wait for a round, run its work with a buffer of
// their own, and wait again; the caller waits until all of them are done.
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

    t_Gruppe(int anzahl, qsizetype pufferGroesse)
    {
        for (int i = 0; i < anzahl; ++i)
            puffer.push_back(std::make_unique<char[]>(pufferGroesse));
        for (int i = 0; i < anzahl; ++i)
            threads.emplace_back([this, i] { laufe(puffer[i].get()); });
    }

    ~t_Gruppe()
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex);
            ende = true;
        }
        start.notify_all();
        for (std::thread &t : threads)
            t.join();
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

    // Runs f on every thread of the group and on the caller, and returns when all are done.
    void alle(const std::function<void(char *)> &f, char *puffer)
    {
        {
            const std::lock_guard<std::mutex> sperre(mutex);
            arbeit = &f;
            offen = static_cast<int>(threads.size());
            ++runde;
        }
        start.notify_all();
        f(puffer);
        std::unique_lock<std::mutex> sperre(mutex);
        fertig.wait(sperre, [&] { return offen == 0; });
    }
};

t_Blockscan::t_Blockscan(qsizetype blockGroesse, int arbeiter)
    : m_blockGroesse(blockGroesse),
      m_arbeiter(arbeiter > 0 ? arbeiter
                              : std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxArbeiter)),
      m_eigenerPuffer(std::make_unique<char[]>(blockGroesse + 2 * kRand))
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
    block.fehler = liesGanz(m_fd, puffer, lesAnfang, lesEnde);
    if (block.fehler != 0)
        return;
    const char *const daten = puffer + (block.anfang - lesAnfang);
    auto zeiger = [&](t_Offset offset) { return daten + (offset - block.anfang); };
    block.endetMitCR = *zeiger(block.ende - 1) == '\r';

    if (auftrag.muster) {
        const t_Offset sichtEnde = std::min(block.ende + n - 1, auftrag.grenze);
        if (sichtEnde - block.anfang >= n) {
            const QByteArrayView sicht(daten, sichtEnde - block.anfang);
            const qsizetype k = auftrag.vorwaerts ? auftrag.muster->finde(sicht) : auftrag.muster->findeLetzten(sicht);
            if (k >= 0)
                block.treffer = block.anfang + k;
        }
    }
    if (auftrag.zaehlen == t_Zaehlen::Nein)
        return;
    t_Offset von = block.anfang;
    t_Offset bis = block.ende;
    if (block.treffer >= 0)
        (auftrag.vorwaerts ? bis : von) = block.treffer;
    const bool vorherCR = von > lesAnfang && zeiger(von)[-1] == '\r';
    block.umbrueche = bytescan::zaehleUmbrueche(zeiger(von), zeiger(bis), vorherCR);

    if (!auftrag.vorwaerts || block.treffer >= 0)
        return;
    const char *u = bytescan::findeLetztenUmbruch(daten, zeiger(block.ende));
    if (!u)
        return;
    t_Offset anfang = block.anfang + (u - daten) + 1;
    if (*u == '\r' && anfang < lesEnde && *zeiger(anfang) == '\n')
        ++anfang;
    if (anfang < m_groesse)
        block.zeilenAnfang = anfang;
}

void t_Blockscan::runde(const t_Auftrag &auftrag, std::vector<t_Block> &bloecke)
{
    const int anzahl = static_cast<int>(bloecke.size());
    if (anzahl == 1 || m_arbeiter == 1) {
        for (t_Block &block : bloecke)
            bearbeite(auftrag, block, m_eigenerPuffer.get());
        return;
    }
    if (!m_gruppe)
        m_gruppe = std::make_unique<t_Gruppe>(m_arbeiter - 1, m_blockGroesse + 2 * kRand);
    std::atomic<int> naechster{0};
    const std::function<void(char *)> arbeit = [&](char *puffer) {
        for (int i = naechster++; i < anzahl; i = naechster++)
            bearbeite(auftrag, bloecke[i], puffer);
    };
    m_gruppe->alle(arbeit, m_eigenerPuffer.get());
}

void t_Blockscan::vorwaerts(t_Offset ab, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter)
{
    const t_Auftrag auftrag{true, muster, zaehlen, m_groesse};
    std::vector<t_Block> bloecke;
    for (int rundenGroesse = 1; ab < m_groesse; rundenGroesse = std::min(2 * rundenGroesse, kRundeMax)) {
        bloecke.clear();
        for (t_Offset a = ab; a < m_groesse && static_cast<int>(bloecke.size()) < rundenGroesse; a += m_blockGroesse)
            bloecke.push_back({a, std::min(a + m_blockGroesse, m_groesse)});
        runde(auftrag, bloecke);
        for (const t_Block &block : bloecke) {
            if (block.fehler != 0)
                RaiseViewerIOError(block.fehler);
            if (!weiter(block))
                return;
        }
        ab = bloecke.back().ende;
    }
}

void t_Blockscan::rueckwaerts(t_Offset bis, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter)
{
    const t_Auftrag auftrag{false, muster, zaehlen, bis};
    std::vector<t_Block> bloecke;
    for (int rundenGroesse = 1; bis > 0; rundenGroesse = std::min(2 * rundenGroesse, kRundeMax)) {
        bloecke.clear();
        for (t_Offset e = bis; e > 0 && static_cast<int>(bloecke.size()) < rundenGroesse; e -= m_blockGroesse)
            bloecke.push_back({std::max<t_Offset>(e - m_blockGroesse, 0), e});
        runde(auftrag, bloecke);
        for (const t_Block &block : bloecke) {
            if (block.fehler != 0)
                RaiseViewerIOError(block.fehler);
            if (!weiter(block))
                return;
        }
        bis = bloecke.back().anfang;
    }
}
