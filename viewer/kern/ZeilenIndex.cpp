#include "ZeilenIndex.h"

#include "ByteScan.h"
#include "Horspool.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Scans over more lines than this show the busy cursor.
constexpr t_Zeile kBeschaeftigtAb = 100;
// With more lines than this still to go, a page's breaks are counted in one sweep before
// the breaks are walked one by one.
constexpr t_Zeile kZaehlenAb = 16;
// A forward scan through the page cache reads this many pages at most; a line further on
// is left to a long count over whole blocks.
constexpr int kSeitenVorBloecken = 16;
// Pages without a limit: after a long count the target it stopped for lies within one
// block (a count that met the end of the file has no page left to read).
constexpr int kOhneGrenze = std::numeric_limits<int>::max();

} // namespace

constinit const std::atomic<bool> t_ZeilenIndex::kNieHalten{false};

t_ZeilenIndex::t_ZeilenIndex(t_SeitenPuffer &puffer, t_Blockscan &bloecke, t_Beschaeftigung &beschaeftigung,
                             t_Offset punktAbstand)
    : m_puffer(puffer),
      m_bloecke(bloecke),
      m_beschaeftigung(beschaeftigung),
      m_punktAbstand(punktAbstand),
      m_stuetz{{}, punktAbstand}
{
}

void t_ZeilenIndex::zuruecksetzen(t_Offset dateiGroesse)
{
    m_groesse = dateiGroesse;
    m_aktuell = {};
    m_caret = {-1, 0};
    m_fern = {};
    m_folge = {-1, 0};
    m_letzte = {-1, 0};
    m_stuetz = {{}, m_punktAbstand};
}

std::optional<t_Punkt> t_ZeilenIndex::findeNah(t_Zeile ziel, t_Zeile caretZeile, t_Zaehlstand &weiter)
{
    if (m_groesse == 0) {
        m_aktuell = {};
        return m_aktuell;
    }
    ziel = std::max<t_Zeile>(ziel, 0);
    if (m_letzte.zeile >= 0)
        ziel = std::min(ziel, m_letzte.zeile);

    const t_Punkt vorher = m_aktuell;
    const std::optional<t_Punkt> punkt = vonBekannten(ziel, weiter);
    if (!punkt)
        return std::nullopt;
    wirdAktuell(*punkt, vorher, caretZeile);
    return punkt;
}

// The target from the known lines around it, through a few pages: from the nearer one
// first (back line by line from the one after, or forward from the one before), then from
// the other. When both are too far, weiter is where the forward scan stopped.
std::optional<t_Punkt> t_ZeilenIndex::vonBekannten(t_Zeile ziel, t_Zaehlstand &weiter)
{
    const auto [davor, danach] = bekannteUm(ziel);
    if (davor.zeile == ziel)
        return davor;
    if (danach && danach->zeile == ziel)
        return danach;
    std::optional<t_Beschaeftigt> beschaeftigt;
    if (std::min(ziel - davor.zeile, danach ? danach->zeile - ziel : kZeilenOffen) > kBeschaeftigtAb)
        beschaeftigt.emplace(m_beschaeftigung);
    const bool zurueckZuerst = danach && danach->zeile - ziel < ziel - davor.zeile;
    if (zurueckZuerst) {
        if (const std::optional<t_Punkt> zurueck = rueckwaerts(*danach, ziel))
            return zurueck;
    }
    t_Zaehlstand stand{davor.zeile, davor.offset, davor.offset};
    if (const std::optional<t_Punkt> vor = seitenweise(stand, ziel, kSeitenVorBloecken))
        return vor;
    if (danach && !zurueckZuerst) {
        if (const std::optional<t_Punkt> zurueck = rueckwaerts(*danach, ziel))
            return zurueck;
    }
    weiter = stand;
    return std::nullopt;
}

void t_ZeilenIndex::zaehleLang(t_Zaehlung &lang, const std::atomic<bool> &halt) const
{
    t_Zaehlstand &stand = lang.stand;
    m_bloecke.vorwaerts(stand.offset, nullptr, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &block) {
        if (halt.load(std::memory_order_relaxed)) {
            lang.angehalten = true;
            return false;
        }
        // The block that holds the target's start is walked through the pages.
        const t_Zeile ziel = lang.ziel.load(std::memory_order_relaxed);
        if (stand.zeile + block.umbrueche >= ziel) {
            lang.gestopptFuer = ziel;
            return false;
        }
        stand.umbrueche(block.umbrueche, block.zeilenAnfang, block.vorigerAnfang);
        stand.offset = block.ende;
        stand.vorherCR = block.endetMitCR;
        if (block.umbrueche > 0 && stand.anfang < m_groesse)
            lang.stuetz.merke({stand.zeile, stand.anfang}, m_punktAbstand);
        return true;
    });
}

std::optional<t_Punkt> t_ZeilenIndex::uebernimm(const t_Zaehlung &lang, t_Zeile caretZeile)
{
    for (const t_Punkt &punkt : lang.stuetz.punkte)
        m_stuetz.merke(punkt, m_punktAbstand);
    t_Zaehlstand stand = lang.stand;
    if (lang.angehalten) {
        // What was counted stays known: the line the count stopped in starts at anfang.
        if (m_letzte.zeile < 0 && stand.anfang < m_groesse && stand.zeile > m_fern.zeile)
            m_fern = {stand.zeile, stand.anfang};
        return std::nullopt;
    }
    const t_Punkt vorher = m_aktuell;
    const t_Punkt punkt = *seitenweise(stand, lang.gestopptFuer, kOhneGrenze);
    wirdAktuell(punkt, vorher, caretZeile);
    return punkt;
}

std::optional<t_ZeilenIndex::t_Treffer> t_ZeilenIndex::durchsuche(t_Punkt von, t_Offset ab, t_Richtung richtung,
                                                                  t_Zeile caretZeile, const t_Horspool &muster)
{
    const t_Punkt vorher = m_aktuell;
    const std::optional<t_Treffer> treffer = richtung == t_Richtung::Vorwaerts
                                                 ? durchsucheVorwaerts(von, ab, muster)
                                                 : durchsucheRueckwaerts(von, ab, muster);
    if (treffer && treffer->zeile.offset >= 0)
        wirdAktuell(treffer->zeile, vorher, caretZeile);
    return treffer;
}

// The bytes from von's start to ab lie in von's line and hold no break, so the count
// starts at ab with von's line.
std::optional<t_ZeilenIndex::t_Treffer> t_ZeilenIndex::durchsucheVorwaerts(t_Punkt von, t_Offset ab,
                                                                           const t_Horspool &muster)
{
    t_Zaehlstand stand{von.zeile, ab, von.offset};
    std::optional<t_Offset> treffer;
    // The rest of the walk may run beside the interface, which paints meanwhile: the known
    // places it meets are taken over once it has ended.
    t_Stuetzpunkte stuetz{{}, m_stuetz.ab};
    m_bloecke.vorwaerts(ab, &muster, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &block) {
        stand.umbrueche(block.umbrueche, block.zeilenAnfang, block.vorigerAnfang);
        if (block.treffer >= 0) {
            treffer = block.treffer;
            return false;
        }
        if (block.umbrueche > 0 && stand.anfang < m_groesse)
            stuetz.merke({stand.zeile, stand.anfang}, m_punktAbstand);
        return true;
    });
    for (const t_Punkt &punkt : stuetz.punkte)
        m_stuetz.merke(punkt, m_punktAbstand);
    if (treffer)
        return t_Treffer{{stand.zeile, stand.anfang}, *treffer};
    // Every line up to the end of the file is counted now.
    if (m_letzte.zeile < 0 && m_groesse > 0)
        amEnde(stand);
    return std::nullopt;
}

// Backward the breaks are counted from ab down: von's line minus the breaks between the
// match and ab is the match's line. Its start is looked for back through a few pages; a
// longer line is left to the caller.
std::optional<t_ZeilenIndex::t_Treffer> t_ZeilenIndex::durchsucheRueckwaerts(t_Punkt von, t_Offset ab,
                                                                             const t_Horspool &muster)
{
    t_Zeile zeile = von.zeile;
    std::optional<t_Offset> treffer;
    m_bloecke.rueckwaerts(ab, &muster, t_Blockscan::t_Zaehlen::Ja, [&](const t_Blockscan::t_Block &block) {
        zeile -= block.umbrueche;
        if (block.treffer >= 0)
            treffer = block.treffer;
        return !treffer;
    });
    if (!treffer)
        return std::nullopt;
    if (zeile == von.zeile)
        return t_Treffer{von, *treffer};
    const std::optional<t_Offset> anfang = anfangVor(*treffer, seitenZurueck(*treffer));
    return t_Treffer{{zeile, anfang.value_or(-1)}, *treffer};
}

void t_ZeilenIndex::wirdAktuell(t_Punkt punkt, t_Punkt vorher, t_Zeile caretZeile)
{
    m_aktuell = punkt;
    if (caretZeile == punkt.zeile)
        m_caret = punkt;
    if (m_letzte.zeile < 0) {
        if (punkt.zeile > m_fern.zeile)
            m_fern = punkt;
    } else if (punkt.zeile != vorher.zeile) {
        m_fern = vorher;
    }
    m_stuetz.merke(punkt, m_punktAbstand);
}

// The known places around the target: the one with the highest line not above it (the
// start of the file at least), and the one with the lowest line not below it, if any.
t_ZeilenIndex::t_Nachbarn t_ZeilenIndex::bekannteUm(t_Zeile ziel) const
{
    t_Nachbarn nachbarn;
    auto pruefe = [&](const t_Punkt &p) {
        if (p.zeile < 0)
            return;
        if (p.zeile <= ziel && p.zeile > nachbarn.davor.zeile)
            nachbarn.davor = p;
        if (p.zeile >= ziel && (!nachbarn.danach || p.zeile < nachbarn.danach->zeile))
            nachbarn.danach = p;
    };
    for (const t_Punkt &p : {m_aktuell, m_folge, m_caret, m_fern, m_letzte})
        pruefe(p);
    const auto ab = std::lower_bound(m_stuetz.punkte.begin(), m_stuetz.punkte.end(), ziel,
                                     [](const t_Punkt &p, t_Zeile z) { return p.zeile < z; });
    if (ab != m_stuetz.punkte.end())
        pruefe(*ab);
    if (ab != m_stuetz.punkte.begin())
        pruefe(*(ab - 1));
    return nachbarn;
}

void t_ZeilenIndex::t_Zaehlstand::umbrueche(qint64 n, t_Offset letzter, t_Offset voriger)
{
    if (n == 0)
        return;
    zeile += n;
    vorigerAnfang = n == 1 ? anfang : voriger;
    anfang = letzter;
}

// Counts forward from the stand through the page cache, reading at most `seiten` pages:
// answers the target's start (or the last line, when the file ends first), or nothing
// when the pages ran out first, with the stand where they ended.
std::optional<t_Punkt> t_ZeilenIndex::seitenweise(t_Zaehlstand &stand, t_Zeile ziel, int seiten)
{
    while (stand.offset < m_groesse) {
        if (seiten == 0)
            return std::nullopt;
        --seiten;
        if (ziel - stand.zeile > kZaehlenAb) {
            t_Zaehlstand probe = stand;
            zaehleInSeite(probe, m_groesse);
            if (probe.zeile < ziel) {
                stand = probe;
                continue;
            }
        }
        // The target may lie in this page: walk its breaks one by one.
        const t_Seite seite = m_puffer.seiteBei(stand.offset);
        const char *p = seite.daten + (stand.offset - seite.anfang);
        const char *const ende = seite.daten + seite.laenge;
        for (;;) {
            const char *u = bytescan::findeUmbruch(p, ende);
            if (u == ende)
                break;
            const bool vorCR = u > seite.daten ? u[-1] == '\r' : stand.vorherCR;
            p = u + 1;
            if (*u == '\n' && vorCR)
                continue; // the LF of a CR LF
            // A CR as the page's last byte: its LF, if any, is in the next page.
            const t_Offset anfang = *u == '\r' && p == ende
                                        ? umbruchEnde(seite.anfang + (u - seite.daten))
                                        : seite.anfang + (p - seite.daten) + (*u == '\r' && *p == '\n' ? 1 : 0);
            stand.umbrueche(1, anfang, -1);
            if (stand.zeile == ziel)
                return anfang < m_groesse ? t_Punkt{ziel, anfang} : amEnde(stand);
        }
        stand.vorherCR = ende[-1] == '\r';
        stand.offset = seite.ende();
    }
    return amEnde(stand);
}

// Counts the breaks from the stand on, up to grenze or the end of its page, whichever
// comes first. A page counted to its end may give a known place.
void t_ZeilenIndex::zaehleInSeite(t_Zaehlstand &stand, t_Offset grenze)
{
    const t_Seite seite = m_puffer.seiteBei(stand.offset);
    const char *const von = seite.daten + (stand.offset - seite.anfang);
    const char *const ende = seite.daten + (std::min(seite.ende(), grenze) - seite.anfang);
    const qint64 n = bytescan::zaehleUmbrueche(von, ende, stand.vorherCR);
    // The first bytes of the last two breaks; where their lines start is asked of the
    // cache once the page's data is no longer needed.
    t_Offset letzter = -1;
    t_Offset voriger = -1;
    if (n > 0) {
        const char *u = bytescan::findeLetztenUmbruchAnfang(von, ende, stand.vorherCR);
        letzter = seite.anfang + (u - seite.daten);
        if (n > 1)
            voriger = seite.anfang + (bytescan::findeLetztenUmbruchAnfang(von, u, stand.vorherCR) - seite.daten);
    }
    const bool ganzeSeite = ende == seite.daten + seite.laenge;
    stand.vorherCR = ende[-1] == '\r';
    stand.offset = seite.anfang + (ende - seite.daten);
    if (n == 0)
        return;
    stand.umbrueche(n, umbruchEnde(letzter), n > 1 ? umbruchEnde(voriger) : -1);
    if (ganzeSeite && stand.offset < m_groesse && stand.anfang < m_groesse)
        m_stuetz.merke({stand.zeile, stand.anfang}, m_punktAbstand);
}

// Where a walk back from the offset through the pages stops: as many pages back as a
// forward scan reads.
t_Offset t_ZeilenIndex::seitenZurueck(t_Offset offset) const
{
    return std::max<t_Offset>(offset - t_Offset(kSeitenVorBloecken) * m_puffer.seitenGroesse(), 0);
}

// Back line by line through a few pages: nothing when the target's start lies further
// back.
std::optional<t_Punkt> t_ZeilenIndex::rueckwaerts(t_Punkt von, t_Zeile ziel)
{
    const t_Offset untergrenze = seitenZurueck(von.offset);
    while (von.zeile > ziel) {
        const std::optional<t_Offset> anfang = anfangVor(umbruchAnfangVor(von.offset), untergrenze);
        if (!anfang)
            return std::nullopt;
        von = {von.zeile - 1, *anfang};
    }
    return von;
}

// The count met the end of the file: the last line is the one that runs there, or the one
// before when a break ends the file.
t_Punkt t_ZeilenIndex::amEnde(const t_Zaehlstand &stand)
{
    if (stand.anfang == m_groesse) {
        Q_ASSERT(stand.vorigerAnfang >= 0);
        m_letzte = {stand.zeile - 1, stand.vorigerAnfang};
    } else {
        m_letzte = {stand.zeile, stand.anfang};
    }
    return m_letzte;
}

t_Offset t_ZeilenIndex::umbruchEnde(t_Offset r)
{
    if (m_puffer.byteBei(r) == '\r' && r + 1 < m_groesse && m_puffer.byteBei(r + 1) == '\n')
        return r + 2;
    return r + 1;
}

// The first byte of the break that ends right before a line start (or the end of a file
// that ends with a break).
t_Offset t_ZeilenIndex::umbruchAnfangVor(t_Offset zeilenAnfang)
{
    if (zeilenAnfang >= 2 && m_puffer.byteBei(zeilenAnfang - 1) == '\n'
        && m_puffer.byteBei(zeilenAnfang - 2) == '\r')
        return zeilenAnfang - 2;
    return zeilenAnfang - 1;
}

// The start of the line that holds the byte before q, where q is the first byte of a
// break or the end of the file: the offset behind the last break before q, or 0. The bytes
// below untergrenze are not read: nothing when no break lies between it and q.
std::optional<t_Offset> t_ZeilenIndex::anfangVor(t_Offset q, t_Offset untergrenze)
{
    while (q > untergrenze) {
        const t_Seite seite = m_puffer.seiteBei(q - 1);
        const t_Offset von = std::max(seite.anfang, untergrenze);
        const char *u =
            bytescan::findeLetztenUmbruch(seite.daten + (von - seite.anfang), seite.daten + (q - seite.anfang));
        if (u)
            return seite.anfang + (u - seite.daten) + 1;
        q = von;
    }
    if (q == 0)
        return 0;
    return std::nullopt;
}
