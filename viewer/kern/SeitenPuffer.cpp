/*
 * Methods of t_SeitenPuffer, which serves pages of a file through a small set of slots. seiteBei
 * first checks the slot of the last lookup, then searches all slots, and otherwise has lade fill
 * the slot with the oldest stamp using pread. Each lookup stamps its slot from the counter m_uhr.
 * verbinde sets the descriptor and size that lade reads with, so it must come before any lookup.
 */
#include "SeitenPuffer.h"

#include "ViewerIOError.h"

#include <algorithm>
#include <cerrno>
#include <new>

#include <unistd.h>

t_SeitenPuffer::t_SeitenPuffer(int seitenGroesse, int slotAnzahl)
    : m_seitenGroesse(seitenGroesse)
{
    Q_ASSERT(seitenGroesse > 0);
    // Each slot owns an uninitialised buffer of one page; only its first gelesen bytes are ever
    // handed out.
    m_slots.resize(std::clamp(slotAnzahl, kMinSlots, kMaxSlots));
    for (t_Slot &slot : m_slots)
        slot.puffer = std::make_unique_for_overwrite<char[]>(m_seitenGroesse);
}

void t_SeitenPuffer::verbinde(int fd, t_Offset dateiGroesse)
{
    m_fd = fd;
    m_dateiGroesse = dateiGroesse;
    // Emptying every slot keeps pages of a previously connected file from being served.
    m_uhr = 0;
    m_aktuell = 0;
    for (t_Slot &slot : m_slots) {
        slot.seite = -1;
        slot.gelesen = 0;
        slot.stempel = 0;
    }
}

void t_SeitenPuffer::trenne()
{
    verbinde(-1, 0);
}

t_Seite t_SeitenPuffer::alsSeite(const t_Slot &slot) const
{
    return {slot.seite * m_seitenGroesse, slot.puffer.get(), slot.gelesen};
}

t_Seite t_SeitenPuffer::seiteBei(t_Offset offset)
{
    Q_ASSERT(offset >= 0 && offset < m_dateiGroesse);
    const qint64 seite = offset / m_seitenGroesse;
    t_Slot *treffer = &m_slots[m_aktuell];
    // Repeated lookups in one page skip the search and cost one comparison.
    if (treffer->seite != seite) {
        // The slot of this page, or else the one looked up least recently (the first of
        // equals).
        auto gefunden = std::find_if(m_slots.begin(), m_slots.end(),
                                     [seite](const t_Slot &s) { return s.seite == seite; });
        if (gefunden == m_slots.end()) {
            // Empty slots keep stamp 0 while stamps of lookups start at 1, so an empty slot is
            // filled before any held page is replaced.
            gefunden = std::min_element(m_slots.begin(), m_slots.end(),
                                        [](const t_Slot &a, const t_Slot &b) { return a.stempel < b.stempel; });
            lade(*gefunden, seite);
        }
        treffer = &*gefunden;
        m_aktuell = static_cast<int>(gefunden - m_slots.begin());
    }
    treffer->stempel = ++m_uhr;
    return alsSeite(*treffer);
}

char t_SeitenPuffer::byteBei(t_Offset offset)
{
    const t_Seite seite = seiteBei(offset);
    return seite.daten[offset - seite.anfang];
}

void t_SeitenPuffer::lade(t_Slot &slot, qint64 seite)
{
    // The slot is emptied before reading, so a read that throws leaves no partly filled page
    // behind.
    slot.seite = -1;
    slot.gelesen = 0;
    slot.stempel = 0;
    const t_Offset anfang = seite * m_seitenGroesse;
    // With page size 4096 and file size 10000, page 2 starts at 8192 and expects min(4096, 1808) =
    // 1808 bytes.
    const int erwartet = static_cast<int>(std::min<t_Offset>(m_seitenGroesse, m_dateiGroesse - anfang));
    int gelesen = 0;
    while (gelesen < erwartet) {
        const ssize_t n = pread(m_fd, slot.puffer.get() + gelesen, erwartet - gelesen, anfang + gelesen);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            RaiseViewerIOError(ViewerIOCode(errno));
        // The file is shorter than when it was opened: its data ends here for good, and
        // showing zeros in place of the missing bytes would be wrong.
        if (n == 0)
            RaiseViewerIOError(kViewerDateiende);
        gelesen += static_cast<int>(n);
    }
    ++m_lesevorgaenge;
    slot.seite = seite;
    slot.gelesen = gelesen;
}

void t_SeitenPuffer::setzeSlots(int anzahl)
{
    anzahl = std::clamp(anzahl, kMinSlots, kMaxSlots);
    const int alt = slotAnzahl();
    if (anzahl == alt)
        return;
    try {
        if (anzahl > alt) {
            // All allocation happens before m_slots changes, so a bad_alloc leaves the cache
            // untouched; moving the old slots keeps their buffers and m_aktuell valid.
            std::vector<t_Slot> neu(anzahl);
            for (int i = alt; i < anzahl; ++i)
                neu[i].puffer = std::make_unique_for_overwrite<char[]>(m_seitenGroesse);
            std::move(m_slots.begin(), m_slots.end(), neu.begin());
            m_slots = std::move(neu);
            return;
        }
        if (m_aktuell >= anzahl) {
            std::swap(m_slots[0], m_slots[m_aktuell]);
            m_aktuell = 0;
        }
        m_slots.resize(anzahl);
    } catch (const std::bad_alloc &) {
        // The cache keeps its former size; it only costs speed.
    }
}
