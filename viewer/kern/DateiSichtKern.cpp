#include "DateiSichtKern.h"

#include "ByteScan.h"
#include "Tabulatoren.h"
#include "ViewerIOError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
      m_index(m_puffer, m_bloecke, m_beschaeftigung, masse.punktAbstand)
{
}

TDateiSichtKern::~TDateiSichtKern()
{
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
    const int fd = m_fd;
    m_fd = -1;
    m_groesse = 0;
    m_puffer.trenne();
    m_bloecke.verbinde(-1, 0);
    m_index.zuruecksetzen(0);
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

t_Punkt TDateiSichtKern::findeZeile(t_Zeile zeile)
{
    const bool warGezaehlt = m_index.letzteZeile() >= 0;
    const t_Punkt punkt = m_index.finde(zeile, caretZeile());
    if (!warGezaehlt && m_index.letzteZeile() >= 0 && m_sicht)
        m_sicht->LineCountFound(LineCount());
    return punkt;
}

std::optional<t_ZeilenIndex::t_Treffer> TDateiSichtKern::Durchsuche(t_Position ab, t_ZeilenIndex::t_Richtung richtung,
                                                                    const t_Horspool &muster)
{
    const t_Punkt von = findeZeile(ab.zeile);
    const bool warGezaehlt = m_index.letzteZeile() >= 0;
    auto treffer = m_index.durchsuche(von, von.offset + ab.spalte, richtung, caretZeile(), muster);
    if (!warGezaehlt && m_index.letzteZeile() >= 0 && m_sicht)
        m_sicht->LineCountFound(LineCount());
    return treffer;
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

QByteArrayView TDateiSichtKern::LineText(t_Zeile zeile)
{
    if (m_groesse == 0 || zeile < 0)
        return {};
    const t_Zeile letzte = letzteZeile();
    if (letzte >= 0 && zeile > letzte)
        return {};
    if (zeile == m_pufferZeile && (!m_hex || m_pufferTabPunkt == (!m_sicht || m_sicht->ExpandTabs())))
        return {m_zeile.data(), m_zeilenLaenge};
    return m_hex ? hexZeile(zeile) : textZeile(zeile);
}

QByteArrayView TDateiSichtKern::textZeile(t_Zeile zeile)
{
    vergissZeile();
    const t_Punkt anfang = findeZeile(zeile);
    int laenge = 0;
    // A line beyond the end, found only now that the scan met the end of the file.
    t_Offset pos = anfang.zeile == zeile ? anfang.offset : m_groesse;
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
    const bool tabPunkt = !m_sicht || m_sicht->ExpandTabs();
    const t_HexZeile layout = HexLayout();
    layout.formatiere(m_zeile.data(), offset, QByteArrayView(bytes, anzahl),
                      m_filter ? t_HexZeile::t_Filter::Ja : t_HexZeile::t_Filter::Nein,
                      tabPunkt ? t_HexZeile::t_Tab::Punkt : t_HexZeile::t_Tab::Zeichen);
    m_zeilenLaenge = layout.breite();
    m_zeile[m_zeilenLaenge] = 0;
    m_pufferZeile = zeile;
    m_pufferTabPunkt = tabPunkt;
    return {m_zeile.data(), m_zeilenLaenge};
}

QByteArray TDateiSichtKern::PrintLine(t_Zeile zeile, int tabSize, int kapazitaet)
{
    return TabsErweitern(LineText(zeile), tabSize, std::max(kapazitaet - 1, 0));
}
