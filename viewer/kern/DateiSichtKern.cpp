#include "DateiSichtKern.h"

#include "ByteScan.h"
#include "Tabulatoren.h"
#include "ViewerIOError.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kStartSlots = 16;

} // namespace

TDateiSichtKern::TDateiSichtKern(t_SichtSchnittstelle *sicht)
    : TDateiSichtKern(sicht, t_Masse{})
{
}

TDateiSichtKern::TDateiSichtKern(t_SichtSchnittstelle *sicht, t_Masse masse)
    : m_sicht(sicht),
      m_beschaeftigung(sicht),
      m_puffer(masse.seitenGroesse, kStartSlots),
      m_bloecke(masse.blockGroesse),
      m_index(m_puffer, m_bloecke, m_beschaeftigung, masse.punktAbstand),
      m_nebenlauf(sicht)
{
    m_bloecke.setzeRest([this](const std::function<void()> &rest) { m_nebenlauf.ausfuehren(rest); });
}

TDateiSichtKern::~TDateiSichtKern()
{
    hintergrundVerwerfen();
    if (m_fd >= 0)
        ::close(m_fd);
}

void TDateiSichtKern::SetFileName(const QString &name)
{
    const bool warOffen = IsOpen();
    SetIsOpen(false);
    m_name = name;
    SetIsOpen(warOffen);
}

void TDateiSichtKern::SetIsOpen(bool offen)
{
    if (offen && !IsOpen() && !m_name.isEmpty())
        oeffnen();
    else if (!offen && IsOpen())
        schliessen();
}

void TDateiSichtKern::oeffnen()
{
    t_Beschaeftigt beschaeftigt(m_beschaeftigung);
    // Non-blocking, so that a named pipe given as the file cannot hang the viewer; a
    // regular file reads the same either way.
    const int fd = ::open(QFile::encodeName(m_name).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        RaiseViewerIOError(ViewerIOCode(errno));
    struct stat st {};
    int fehler = 0;
    off_t groesse = -1;
    if (fstat(fd, &st) != 0)
        fehler = errno;
    else if (S_ISDIR(st.st_mode))
        fehler = EISDIR;
    else if ((groesse = ::lseek(fd, 0, SEEK_END)) < 0)
        fehler = errno;
    if (fehler != 0) {
        ::close(fd);
        RaiseViewerIOError(ViewerIOCode(fehler));
    }
    m_fd = fd;
    m_groesse = groesse;
    m_puffer.verbinde(fd, groesse);
    m_bloecke.verbinde(fd, groesse);
    m_index.zuruecksetzen(groesse);
    m_gemeldet = false;
    vergissZeile();
    try {
        meldeZuruecksetzen();
    } catch (...) {
        schliessen();
        throw;
    }
}

void TDateiSichtKern::schliessen()
{
    // An operation's walk reads the file until it has ended (the view waits for it).
    Q_ASSERT(!m_imLauf);
    hintergrundVerwerfen();
    const int fd = m_fd;
    m_fd = -1;
    m_groesse = 0;
    m_puffer.trenne();
    m_bloecke.verbinde(-1, 0);
    m_index.zuruecksetzen(0);
    m_gemeldet = false;
    vergissZeile();
    ::close(fd);
    meldeZuruecksetzen();
}

void TDateiSichtKern::meldeZuruecksetzen()
{
    if (m_sicht)
        m_sicht->LineCountReset(LineCount());
}

void TDateiSichtKern::SetInHexMode(bool hex)
{
    if (hex == m_hex)
        return;
    m_hex = hex;
    vergissZeile();
    meldeZuruecksetzen();
}

void TDateiSichtKern::SetFilterChars(bool filter)
{
    if (filter == m_filter)
        return;
    m_filter = filter;
    vergissZeile();
    if (m_sicht)
        m_sicht->Repaint();
}

t_Zeile TDateiSichtKern::letzteZeile() const
{
    if (!m_hex)
        return m_index.letzteZeile();
    return m_groesse > 0 ? (m_groesse - 1) / t_HexZeile::kBytes : -1;
}

t_Zeile TDateiSichtKern::LineCount() const
{
    if (!IsOpen())
        return 0;
    const t_Zeile letzte = letzteZeile();
    return letzte < 0 ? kZeilenOffen : letzte + 1;
}

void TDateiSichtKern::meldeGezaehlt()
{
    if (m_gemeldet || m_index.letzteZeile() < 0)
        return;
    m_gemeldet = true;
    // In hex mode the view counts rows; the switch back brings it the count of lines.
    if (!m_hex && m_sicht)
        m_sicht->LineCountFound(LineCount());
}

// The walk of an operation: a count that painting started ends first (what it counted
// stays known), and painting that went without lines meanwhile is done anew at the end.
template <typename F> void TDateiSichtKern::blocklauf(F &&lauf)
{
    // While the view waits it only paints, and painting never walks. Should anything else
    // ask for a walk meanwhile, it is refused: the block reader's buffers are the running
    // walk's until it ends.
    Q_ASSERT(!m_imLauf);
    if (m_imLauf)
        RaiseViewerIOError(kViewerBelegt);
    hintergrundAnhalten();
    m_imLauf = true;
    const auto ende = qScopeGuard([this] {
        m_imLauf = false;
        if (std::exchange(m_ausstehend, false) && m_sicht)
            m_sicht->Repaint();
    });
    lauf();
}

void TDateiSichtKern::Blocklauf(const std::function<void(t_Blockscan &)> &lauf)
{
    blocklauf([&] { lauf(m_bloecke); });
}

t_Punkt TDateiSichtKern::findeZeile(t_Zeile zeile)
{
    for (;;) {
        t_ZeilenIndex::t_Zaehlstand weiter{0, 0, 0};
        std::optional<t_Punkt> punkt = m_index.findeNah(zeile, caretZeile(), weiter);
        if (!punkt && m_hintergrund && zeile <= m_hintergrund->vonZeile) {
            // The count that painting started began behind this line: it is halted rather
            // than waited for, and what it counted stays known.
            hintergrundAnhalten();
            continue;
        }
        if (!punkt && m_hintergrund) {
            // The count that painting started goes on to this line, and this waits for it.
            zielHeben(zeile);
            {
                t_Beschaeftigt beschaeftigt(m_beschaeftigung);
                m_nebenlauf.abwarten();
            }
            hintergrundUebernehmen();
            continue;
        }
        if (!punkt) {
            t_ZeilenIndex::t_Zaehlung lang(weiter, zeile);
            t_Beschaeftigt beschaeftigt(m_beschaeftigung);
            // An operation's own count runs to its end.
            blocklauf([&] { m_index.zaehleLang(lang, t_ZeilenIndex::kNieHalten); });
            punkt = m_index.uebernimm(lang, caretZeile());
        }
        meldeGezaehlt();
        return *punkt;
    }
}

std::optional<t_ZeilenIndex::t_Treffer> TDateiSichtKern::Durchsuche(t_Position ab, t_ZeilenIndex::t_Richtung richtung,
                                                                    const t_Horspool &muster)
{
    const t_Punkt von = findeZeile(ab.zeile);
    std::optional<t_ZeilenIndex::t_Treffer> treffer;
    blocklauf([&] { treffer = m_index.durchsuche(von, von.offset + ab.spalte, richtung, caretZeile(), muster); });
    meldeGezaehlt();
    // A match far into a long line: where that line starts is found as any line's start.
    if (treffer && treffer->zeile.offset < 0)
        treffer->zeile = findeZeile(treffer->zeile.zeile);
    return treffer;
}

std::optional<QByteArrayView> TDateiSichtKern::ZeileOhneWarten(t_Zeile zeile)
{
    return zeileHolen(zeile, t_Warten::Nein);
}

QByteArrayView TDateiSichtKern::LineText(t_Zeile zeile)
{
    return zeileHolen(zeile, t_Warten::Ja).value_or(QByteArrayView());
}

// A line's text, or nothing for a line that does not exist. Without waiting, also nothing
// for a text line that needs a long count first (findeOhneWarten).
std::optional<QByteArrayView> TDateiSichtKern::zeileHolen(t_Zeile zeile, t_Warten warten)
{
    if (m_groesse == 0 || zeile < 0)
        return std::nullopt;
    const t_Zeile letzte = letzteZeile();
    if (letzte >= 0 && zeile > letzte)
        return std::nullopt;
    if (zeile == m_pufferZeile && (!m_hex || m_pufferTabPunkt == tabPunkt()))
        return QByteArrayView(m_zeile.data(), m_zeilenLaenge);
    // Hex rows are never looked for.
    if (m_hex)
        return hexZeile(zeile);
    // Without a view nothing is counted beside.
    const std::optional<t_Punkt> anfang =
        warten == t_Warten::Ja || !m_sicht ? findeZeile(zeile) : findeOhneWarten(zeile);
    // A line beyond the last one, found only now that the count met the end of the file.
    if (!anfang || anfang->zeile != zeile)
        return std::nullopt;
    vergissZeile(); // until the text is read whole
    return textAb(*anfang, zeile);
}

// Where a line starts when it lies within a few pages of a known line; else nothing, and
// the count that finds it runs beside the interface.
std::optional<t_Punkt> TDateiSichtKern::findeOhneWarten(t_Zeile zeile)
{
    // Beyond the lines located so far while a count runs: that count goes on to this line.
    if (m_hintergrund && zeile > m_index.fernZeile()) {
        zielHeben(zeile);
        m_ausstehend = true;
        return std::nullopt;
    }
    t_ZeilenIndex::t_Zaehlstand weiter{0, 0, 0};
    const std::optional<t_Punkt> punkt = m_index.findeNah(zeile, caretZeile(), weiter);
    meldeGezaehlt();
    if (!punkt) {
        m_ausstehend = true;
        zaehleBeiseite(weiter, zeile);
    }
    return punkt;
}

// The count that painting started goes on to this line.
void TDateiSichtKern::zielHeben(t_Zeile ziel)
{
    if (m_hintergrund->ziel.load() < ziel)
        m_hintergrund->ziel.store(ziel);
}

void TDateiSichtKern::zaehleBeiseite(const t_ZeilenIndex::t_Zaehlstand &von, t_Zeile ziel)
{
    // One count at a time. While an operation walks, painting asks again when it has ended.
    if (m_hintergrund) {
        zielHeben(ziel);
        return;
    }
    if (m_imLauf)
        return;
    m_hintergrund = std::make_unique<t_ZeilenIndex::t_Zaehlung>(von, ziel);
    t_ZeilenIndex::t_Zaehlung *const lang = m_hintergrund.get();
    try {
        m_nebenlauf.starte([this, lang] { m_index.zaehleLang(*lang, m_nebenlauf.halt()); });
    } catch (const std::system_error &) {
        // No thread to be had: counted here, without the interface meanwhile.
        m_index.zaehleLang(*lang, m_nebenlauf.halt());
        hintergrundUebernehmen();
    }
}

void TDateiSichtKern::NebenlaufAbschliessen()
{
    if (m_hintergrund && m_nebenlauf.fertig())
        hintergrundUebernehmen();
}

void TDateiSichtKern::hintergrundUebernehmen()
{
    const std::unique_ptr<t_ZeilenIndex::t_Zaehlung> lang = std::move(m_hintergrund);
    const bool neuMalen = std::exchange(m_ausstehend, false);
    m_nebenlauf.abholen();
    m_index.uebernimm(*lang, caretZeile());
    meldeGezaehlt();
    if (neuMalen && m_sicht)
        m_sicht->Repaint();
}

// Stops the count that painting started at its next block and keeps what it counted.
void TDateiSichtKern::hintergrundAnhalten()
{
    if (!m_hintergrund)
        return;
    m_nebenlauf.halten();
    hintergrundUebernehmen();
}

void TDateiSichtKern::hintergrundVerwerfen()
{
    if (!m_hintergrund)
        return;
    m_nebenlauf.halten();
    try {
        m_nebenlauf.abholen();
    } catch (...) {
        // The file goes: what its count met is of no use any more.
    }
    m_hintergrund.reset();
    m_ausstehend = false;
}

t_Zeile TDateiSichtKern::ClampLine(t_Zeile zeile)
{
    if (m_groesse == 0)
        return 0;
    if (!m_hex && m_index.letzteZeile() < 0) {
        if (zeile <= m_index.fernZeile())
            return zeile;
        findeZeile(zeile);
        if (m_index.letzteZeile() < 0)
            return zeile;
    }
    return std::min(zeile, letzteZeile());
}

// The text of line `zeile`, which starts at anfang.
QByteArrayView TDateiSichtKern::textAb(t_Punkt anfang, t_Zeile zeile)
{
    int laenge = 0;
    t_Offset pos = anfang.offset;
    while (pos < m_groesse && laenge < kZeilenPuffer - 1) {
        const t_Seite seite = m_puffer.seiteBei(pos);
        const char *a = seite.daten + (pos - seite.anfang);
        const char *e = std::min(seite.daten + seite.laenge, a + (kZeilenPuffer - 1 - laenge));
        const char *u = bytescan::findeUmbruch(a, e);
        std::memcpy(m_zeile.data() + laenge, a, u - a);
        laenge += static_cast<int>(u - a);
        if (u != e) {
            const t_Offset folge = m_index.umbruchEnde(seite.anfang + (u - seite.daten));
            if (folge < m_groesse)
                m_index.merkeFolgezeile({zeile + 1, folge});
            break;
        }
        pos += e - a;
    }
    std::replace(m_zeile.begin(), m_zeile.begin() + laenge, '\0', ' ');
    m_zeile[laenge] = 0;
    m_zeilenLaenge = laenge;
    m_pufferZeile = zeile;
    return {m_zeile.data(), laenge};
}

QByteArrayView TDateiSichtKern::hexZeile(t_Zeile zeile)
{
    vergissZeile();
    const t_Offset offset = zeile * t_HexZeile::kBytes;
    char bytes[t_HexZeile::kBytes];
    const int anzahl = static_cast<int>(std::min<t_Offset>(t_HexZeile::kBytes, m_groesse - offset));
    for (int i = 0; i < anzahl;) {
        const t_Seite seite = m_puffer.seiteBei(offset + i);
        const int n = static_cast<int>(std::min<t_Offset>(anzahl - i, seite.ende() - (offset + i)));
        std::memcpy(bytes + i, seite.daten + (offset + i - seite.anfang), n);
        i += n;
    }
    const bool punkt = tabPunkt();
    const t_HexZeile layout = HexLayout();
    layout.formatiere(m_zeile.data(), offset, QByteArrayView(bytes, anzahl),
                      m_filter ? t_HexZeile::t_Filter::Ja : t_HexZeile::t_Filter::Nein,
                      punkt ? t_HexZeile::t_Tab::Punkt : t_HexZeile::t_Tab::Zeichen);
    m_zeilenLaenge = layout.breite();
    m_zeile[m_zeilenLaenge] = 0;
    m_pufferZeile = zeile;
    m_pufferTabPunkt = punkt;
    return {m_zeile.data(), m_zeilenLaenge};
}

QByteArray TDateiSichtKern::PrintLine(t_Zeile zeile, int tabSize, int kapazitaet)
{
    return TabsErweitern(LineText(zeile), tabSize, std::max(kapazitaet - 1, 0));
}
