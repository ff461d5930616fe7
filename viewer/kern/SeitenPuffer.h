#pragma once

#include "SichtTypen.h"

#include <QByteArrayView>

#include <memory>
#include <vector>

// The valid bytes of one page of the file, and the offset of its first byte.
struct t_Seite {
    t_Offset anfang = 0;
    const char *daten = nullptr;
    int laenge = 0;

    [[nodiscard]] t_Offset ende() const { return anfang + laenge; }
};

// A small cache of fixed-size pages of an open file: page p holds the offsets
// p * page size to p * page size + page size - 1. A page that is not held replaces the
// slot that was looked up least recently. Only the last page of the file holds fewer
// bytes than a page; bytes behind the file size taken at opening are never used.
//
// The data of a returned page stays valid until the next lookup of another page that is
// not held, and of the last two pages looked up, both stay valid (there are at least two
// slots).
class t_SeitenPuffer {
public:
    static constexpr int kMinSlots = 2;
    static constexpr int kMaxSlots = 512;

    t_SeitenPuffer(int seitenGroesse, int slotAnzahl);

    [[nodiscard]] int seitenGroesse() const { return m_seitenGroesse; }

    // Reads from the descriptor (owned by the caller) from now on; every slot is emptied.
    void verbinde(int fd, t_Offset dateiGroesse);
    void trenne();

    // The page holding the offset (0 <= offset < file size). Raises the viewer's I/O error
    // when the page cannot be read whole; the slot stays empty then.
    t_Seite seiteBei(t_Offset offset);

    // The byte at the offset (0 <= offset < file size).
    char byteBei(t_Offset offset);

    [[nodiscard]] int slotAnzahl() const { return static_cast<int>(m_slots.size()); }

    // Clamped to 2..512. Growing adds empty slots behind the others; shrinking drops the
    // slots from the new count on, but a page that was looked up last moves into slot 0.
    // When memory runs out the count stays as it was.
    void setzeSlots(int anzahl);

    // The page held by a slot, -1 when the slot is empty.
    [[nodiscard]] qint64 seiteInSlot(int slot) const { return m_slots.at(slot).seite; }
    // How often a page was read from the file since construction.
    [[nodiscard]] quint64 lesevorgaenge() const { return m_lesevorgaenge; }

private:
    struct t_Slot {
        qint64 seite = -1;
        int gelesen = 0;
        quint64 stempel = 0;
        std::unique_ptr<char[]> puffer;
    };

    void lade(t_Slot &slot, qint64 seite);
    t_Seite alsSeite(const t_Slot &slot) const;

    int m_seitenGroesse;
    std::vector<t_Slot> m_slots;
    int m_fd = -1;
    t_Offset m_dateiGroesse = 0;
    quint64 m_uhr = 0;
    int m_aktuell = 0; // slot of the last lookup
    quint64 m_lesevorgaenge = 0;
};
