#include "TabDruckLayout.h"

#include "AtomicFile.h"
#include "KR_Text.h"
#include "Win1252.h"

#include <algorithm>
#include <climits>
#include <cmath>

QString SeitenText = QStringLiteral("Seite");

namespace {

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
qint64 mulDiv(qint64 a, qint64 b, qint64 c)
{
    const qint64 p = a * b;
    return p >= 0 ? (p + c / 2) / c : -((-p + c / 2) / c);
}

// Column edges grow with the screen widths of up to 800 columns; they stop here rather
// than overflow. Such a column never fits on a page and is dropped.
constexpr qint64 kSpaltenPosGrenze = INT_MAX / 4;

bool istOben(TSeitenNrPos pos)
{
    return pos >= sp_ObenLinks && pos <= sp_ObenRechts;
}

struct TextPlatz {
    int x;
    t_Ausrichtung ausrichtung;
};

// x of a text between two bounds: inside the left bound by the gap, inside the right
// bound by the gap, or in the middle (rounded, halves to even).
TextPlatz textX(t_Ausrichtung ausrichtung, int links, int rechts, int luecke)
{
    switch (ausrichtung) {
    case t_Ausrichtung::Links: return {links + luecke, ausrichtung};
    case t_Ausrichtung::Rechts: return {rechts - luecke, ausrichtung};
    case t_Ausrichtung::Mitte: break;
    }
    return {links + int(std::nearbyint((rechts - links) / 2.0)), t_Ausrichtung::Mitte};
}

t_Ausrichtung positionsAusrichtung(TSeitenNrPos pos)
{
    switch (pos) {
    case sp_ObenLinks:
    case sp_UntenLeft: return t_Ausrichtung::Links;
    case sp_ObenRechts:
    case sp_UntenRechts: return t_Ausrichtung::Rechts;
    default: return t_Ausrichtung::Mitte;
    }
}

} // namespace

void t_TabDruckLayout::KopfZeile(const QString &text)
{
    if (m_kopfZeilen.size() >= kMaxKopfZeilen)
        m_kopfZeilen.removeFirst();
    m_kopfZeilen.append(text.left(kZellenLaenge));
}

QString t_TabDruckLayout::KopfZeile() const
{
    return m_kopfZeilen.isEmpty() ? QString() : m_kopfZeilen.constLast();
}

void t_TabDruckLayout::KopfZeilenLoeschen()
{
    m_kopfZeilen.clear();
}

int t_TabDruckLayout::aufschlag(int wert) const
{
    if (Luecke_Waagerecht <= 0)
        return wert;
    return int(wert + mulDiv(wert, std::min(Luecke_Waagerecht, 100), 100));
}

int t_TabDruckLayout::textVersatz(int start, int hoehe) const
{
    return start + (aufschlag(hoehe) - hoehe) / 2;
}

bool t_TabDruckLayout::Drucken(const t_DruckTabelle &tabelle, t_DruckFlaeche *flaeche)
{
    if (AusgabeGeraet != AG_Drucker)
        DruckInDatei = false;
    if (DruckInDatei) {
        if (DruckDateiName.isEmpty())
            return false;
        m_trennzeichen = GrossSchreiben(DateiEndung(DruckDateiName)) == QLatin1String("CSV") ? ';' : '\t';
        m_datei.clear();
        ausgeben(tabelle, nullptr, Art::Datei);
        return platform::replaceFile(DruckDateiName, m_datei);
    }
    if (!flaeche)
        return false;
    if (AusgabeGeraet != AG_Drucker)
        flaeche->SeiteLoeschen();
    flaeche->Stift(1);
    return ausgeben(tabelle, flaeche, Art::Zeichnen);
}

int t_TabDruckLayout::SeitenZaehlen(const t_DruckTabelle &tabelle, t_DruckFlaeche &flaeche)
{
    ausgeben(tabelle, &flaeche, Art::Zaehlen);
    // A page that filled up with the last row has already moved the count on.
    return m_seitenZeile > 0 ? m_seiteNr : m_seiteNr - 1;
}

bool t_TabDruckLayout::ausgeben(const t_DruckTabelle &tabelle, t_DruckFlaeche *flaeche, Art art)
{
    m_art = art;
    m_flaeche = flaeche;
    m_zeilenabstand = 0;
    m_zeichenBreite = 0;
    if (art != Art::Datei) {
        m_zeilenabstand = aufschlag(flaeche->TextHoehe(t_DruckSchrift::SpaltenUeberschrift, u"M"));
        m_zeichenBreite = flaeche->TextBreite(t_DruckSchrift::SpaltenUeberschrift, u"E") - 1;
    }
    m_seitenZeile = 0;
    m_titelZeilen = std::max(tabelle.FesteZeilen(), 1);
    m_seiteNr = 1;
    // All pages means every page there is; a page count has no upper limit either.
    const bool alle = Druck_Bereich == t_DruckBereich::AlleSeiten || art == Art::Zaehlen;
    m_von = alle ? 1 : Von_Seite;
    m_bis = alle ? INT_MAX : Bis_Seite;
    m_letzteSpalte = std::min(tabelle.SpaltenAnzahl(), kMaxSpalten) - 1;
    spaltenPositionen(tabelle);
    m_druckBreite = Breite - DruckSeitenRand_Links - DruckSeitenRand_Rechts;
    if (art != Art::Datei) {
        // Columns that do not fit are cut off at the right; the first printed one always
        // stays, also when it is wider than the page and hidden columns stand before it.
        while (m_spaltenAnzahl > 1 && m_druckBreite < m_spaltenPos[m_spaltenAnzahl])
            --m_spaltenAnzahl;
    }
    bool ok = true;
    for (int zeile = m_titelZeilen; zeile < tabelle.ZeilenAnzahl(); ++zeile) {
        if (m_seitenZeile == 0)
            seitenAnfang(tabelle, zeile);
        if (art == Art::Datei)
            dateiZeile(tabelle, zeile);
        else if (seiteGezeigt())
            datenZeile(tabelle, zeile);
        ++m_seitenZeile;
        if (art != Art::Zaehlen)
            Zwischendurch();
        if (seiteVoll()) {
            if (!neueSeite(zeile + 1 < tabelle.ZeilenAnzahl())) {
                ok = false;
                break;
            }
            if (m_seiteNr > m_bis)
                break;
        }
    }
    m_flaeche = nullptr;
    return ok;
}

void t_TabDruckLayout::spaltenPositionen(const t_DruckTabelle &tabelle)
{
    const int grad = std::max(tabelle.SchriftGrad(), 1);
    m_spaltenAnzahl = 0;
    m_spaltenPos[0] = Rahmen ? 1 : 0;
    for (int spalte = 0; spalte <= m_letzteSpalte && m_spaltenAnzahl < kMaxSpalten; ++spalte) {
        const int breite = tabelle.SpaltenBreite(spalte);
        if (breite <= 0)
            continue;
        const qint64 papier = (qint64(breite) + 10) * m_zeichenBreite / grad + 10;
        const qint64 pos = m_spaltenPos[m_spaltenAnzahl] + papier + Luecke_Senkrecht;
        ++m_spaltenAnzahl;
        m_spaltenPos[m_spaltenAnzahl] = int(std::clamp(pos, -kSpaltenPosGrenze, kSpaltenPosGrenze));
        m_spalte[m_spaltenAnzahl] = spalte;
    }
}

void t_TabDruckLayout::seitenAnfang(const t_DruckTabelle &tabelle, int zeile)
{
    if (m_art == Art::Datei) {
        // The file is one page, page 1, and holds every row whatever pages were chosen.
        for (const QString &kopf : std::as_const(m_kopfZeilen))
            m_datei += win1252::fromUnicode(LeerzeichenEntfernen(kopf)) + '\n';
        for (int titel = 0; titel < m_titelZeilen; ++titel)
            dateiZeile(tabelle, titel);
        return;
    }
    const int lw = Luecke_Waagerecht;
    m_kopfzeilenHoehe = aufschlag(m_flaeche->TextHoehe(t_DruckSchrift::TabellenUeberschrift, u"M"));
    m_titelHoehe = m_titelZeilen * m_zeilenabstand + lw;
    m_datenOben = DruckSeitenRand_Oben + m_titelHoehe;
    if (!m_kopfZeilen.isEmpty() || istOben(Position_Datum) || istOben(Position_SeitenNr))
        m_datenOben += int(m_kopfZeilen.size()) * m_kopfzeilenHoehe + lw;
    m_druckHoehe = Hoehe - DruckSeitenRand_Unten - m_zeilenabstand - lw;
    m_tabellenUnten = m_datenOben + lw / 2;
    for (int z = zeile; z < tabelle.ZeilenAnzahl() && m_druckHoehe >= m_tabellenUnten + m_zeilenabstand + lw; ++z)
        m_tabellenUnten += m_zeilenabstand;
    if (seiteGezeigt())
        seitenKopf(tabelle);
}

bool t_TabDruckLayout::seiteGezeigt() const
{
    return m_art == Art::Zeichnen && m_von <= m_seiteNr && m_seiteNr <= m_bis;
}

void t_TabDruckLayout::seitenKopf(const t_DruckTabelle &tabelle)
{
    t_DruckFlaeche &f = *m_flaeche;
    const int links = DruckSeitenRand_Links;
    const int oben = DruckSeitenRand_Oben;
    // Date, page number and header lines stand between the left margin and the printable
    // width, which serves as their right bound.
    const auto positionX = [&](TSeitenNrPos pos) {
        return textX(positionsAusrichtung(pos), links, m_druckBreite, Luecke_Senkrecht);
    };
    if (Position_Datum != sp_Ohne) {
        const TextPlatz p = positionX(Position_Datum);
        const int y = istOben(Position_Datum) ? oben : m_druckHoehe;
        f.Text(t_DruckSchrift::DatumSeitenzahl, p.x, y, p.ausrichtung, Datums_Label);
    }
    if (Position_SeitenNr != sp_Ohne) {
        const TextPlatz p = positionX(Position_SeitenNr);
        const int y = istOben(Position_SeitenNr) ? oben : m_druckHoehe - Luecke_Waagerecht;
        const QString text = SeitenText.left(20) + u' ' + QString::number(qint64(m_seiteNr) + Offset_SeiteNr);
        f.Text(t_DruckSchrift::DatumSeitenzahl, p.x, y, p.ausrichtung, text);
    }
    for (int i = 0; i < m_kopfZeilen.size(); ++i) {
        const TextPlatz p = textX(Ausrichtung, links, m_druckBreite, Luecke_Senkrecht);
        f.Text(t_DruckSchrift::TabellenUeberschrift, p.x, oben + i * m_kopfzeilenHoehe, p.ausrichtung,
               m_kopfZeilen[i]);
    }
    const int tabelleOben = m_datenOben - m_titelHoehe;
    const int tabelleRechts = links + m_spaltenPos[m_spaltenAnzahl];
    if (Rahmen) {
        f.Stift(2);
        f.Rahmen({links, tabelleOben, tabelleRechts + 2, m_tabellenUnten});
    }
    if (Spalten_Trennlinien) {
        // The line after the fixed columns, drawn with the frame's pen.
        const int fest = tabelle.FesteSpalten();
        const int k = tabelle.SpaltenBreite(0) > 0 ? fest : fest - 1;
        if (k >= 0 && k <= m_spaltenAnzahl) {
            const int x = links + m_spaltenPos[k] + 1;
            f.Linie(x, tabelleOben, x, m_tabellenUnten - 1);
        }
        f.Stift(1);
        for (int j = fest + 1; j < m_spaltenAnzahl; ++j) {
            const int x = links + m_spaltenPos[j] + 1;
            f.Linie(x, tabelleOben, x, m_tabellenUnten);
        }
    }
    spaltenTitel(tabelle);
}

void t_TabDruckLayout::spaltenTitel(const t_DruckTabelle &tabelle)
{
    t_DruckFlaeche &f = *m_flaeche;
    const int links = DruckSeitenRand_Links;
    for (int titel = 0; titel < m_titelZeilen; ++titel) {
        const int y = textVersatz(m_datenOben - m_titelHoehe + titel * m_zeilenabstand, m_zeilenabstand)
                      + Luecke_Waagerecht / 2;
        zellen(tabelle, titel, t_DruckSchrift::SpaltenUeberschrift, y, m_datenOben - Luecke_Waagerecht);
        if (Zeilen_Trennlinien) {
            f.Stift(2);
            f.Linie(links, m_datenOben, links + m_spaltenPos[m_spaltenAnzahl], m_datenOben);
            f.Stift(1);
        }
    }
}

void t_TabDruckLayout::datenZeile(const t_DruckTabelle &tabelle, int zeile)
{
    const int oben = m_datenOben + m_seitenZeile * m_zeilenabstand;
    zellen(tabelle, zeile, t_DruckSchrift::Daten, textVersatz(oben, m_zeilenabstand), oben + m_zeilenabstand - 1);
    if (Zeilen_Trennlinien) {
        const int links = DruckSeitenRand_Links;
        m_flaeche->Linie(links, oben, links + m_spaltenPos[m_spaltenAnzahl], oben);
    }
}

// The visible cells of one row, each clipped to its column from the text's top to the
// bottom given.
void t_TabDruckLayout::zellen(const t_DruckTabelle &tabelle, int zeile, t_DruckSchrift schrift, int textY,
                              int unten)
{
    const int links = DruckSeitenRand_Links;
    for (int n = 1; n <= m_spaltenAnzahl; ++n) {
        const int von = m_spaltenPos[n - 1];
        const int bis = m_spaltenPos[n];
        const t_Rechteck clip {links + von + Luecke_Senkrecht, textY, links + bis, unten};
        const TextPlatz p = textX(Ausrichtung, von, bis, Luecke_Senkrecht);
        m_flaeche->Text(schrift, links + p.x, textY, p.ausrichtung, tabelle.Zelle(m_spalte[n], zeile), clip);
    }
}

bool t_TabDruckLayout::seiteVoll() const
{
    return m_art != Art::Datei
           && qint64(m_datenOben) + qint64(m_seitenZeile + 1) * m_zeilenabstand >= m_tabellenUnten;
}

bool t_TabDruckLayout::neueSeite(bool mehrZeilen)
{
    m_seitenZeile = 0;
    bool ok = true;
    // Only between two drawn pages: never before the first one or after the last.
    if (m_art == Art::Zeichnen && m_von <= m_seiteNr && m_seiteNr < m_bis && mehrZeilen) {
        if (AusgabeGeraet == AG_Drucker)
            ok = m_flaeche->NeueSeite();
        else
            m_flaeche->SeiteLoeschen();
    }
    ++m_seiteNr;
    return ok;
}

// A line of the file: the visible cells up to the last column, each followed by the
// separator, then the last column's cell whether it is visible or not.
void t_TabDruckLayout::dateiZeile(const t_DruckTabelle &tabelle, int zeile)
{
    QString text;
    for (int spalte = 0; spalte < m_letzteSpalte; ++spalte) {
        if (tabelle.SpaltenBreite(spalte) > 0)
            text += (tabelle.Zelle(spalte, zeile) + QLatin1Char(m_trennzeichen)).left(kZellenLaenge);
    }
    if (m_letzteSpalte >= 0)
        text += tabelle.Zelle(m_letzteSpalte, zeile).left(kZellenLaenge);
    m_datei += win1252::fromUnicode(text) + '\n';
}
