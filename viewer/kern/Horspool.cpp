#include "Horspool.h"

#include "ByteScan.h"
#include "Win1252.h"

#include <algorithm>

namespace {

// Bytes that the candidate checks of a filter stretch may compare beyond the length of
// text it passed before the linear scan takes over; and how many times the bytes compared
// the linear scan then passes at least before the filter may take over again. Either way
// every byte of the text costs a few comparisons at most.
constexpr qsizetype kFreieArbeit = 1024;
constexpr qsizetype kNachholen = 2;
// Candidates with at least this many bytes between first and last are compared vectorised.
constexpr qsizetype kVektorAb = 16;

// Knuth-Morris-Pratt with Knuth's shortcut. Entry k (k < n) is the state to try after
// byte k of s did not match: the longest proper border b of the first k bytes of s whose
// next byte s[b] differs from s[k] (a border whose next byte equals s[k] would not match
// either), or -1 where there is none.
std::vector<int> naechste(const QByteArray &s)
{
    const qsizetype n = s.size();
    std::vector<int> rand(n + 1, 0); // rand[k]: the longest proper border of the first k bytes
    for (qsizetype i = 1; i < n; ++i) {
        int b = rand[i];
        while (b > 0 && s[i] != s[b])
            b = rand[b];
        rand[i + 1] = s[i] == s[b] ? b + 1 : 0;
    }
    std::vector<int> naechster(n, -1);
    for (qsizetype k = 1; k < n; ++k) {
        const int b = rand[k];
        naechster[k] = s[b] == s[k] ? naechster[b] : b;
    }
    return naechster;
}

// The last few places where the linear scan met a byte that did not continue a partial
// match, with the number of pattern bytes matched there (the scan's state). Where the state
// repeats at a distance and the text repeats with that period from there on, the states
// repeat too, so no match can begin in that stretch.
class t_Wiederkehr {
public:
    // The distance back to the last place of the same state, or 0.
    [[nodiscard]] qsizetype periode(const char *ort, qsizetype zustand) const
    {
        qsizetype beste = 0;
        for (int i = 0; i < m_anzahl; ++i) {
            const qsizetype abstand = ort > m_ort[i] ? ort - m_ort[i] : m_ort[i] - ort;
            if (m_zustand[i] == zustand && (beste == 0 || abstand < beste))
                beste = abstand;
        }
        return beste;
    }

    void merke(const char *ort, qsizetype zustand)
    {
        m_ort[m_naechster] = ort;
        m_zustand[m_naechster] = zustand;
        m_naechster = (m_naechster + 1) % kPlaetze;
        m_anzahl = std::min(m_anzahl + 1, kPlaetze);
    }

    void vergiss() { m_anzahl = 0; }

private:
    static constexpr int kPlaetze = 4;
    const char *m_ort[kPlaetze] = {};
    qsizetype m_zustand[kPlaetze] = {};
    int m_naechster = 0;
    int m_anzahl = 0;
};

} // namespace

t_Horspool::t_Horspool(QByteArrayView muster, t_Schreibweise schreibweise, t_Text art)
{
    Q_ASSERT(!muster.isEmpty());
    const bool falten = schreibweise == t_Schreibweise::Ignorieren;
    auto inGrossschrift = [falten](unsigned char c) { return falten ? win1252::upper(c) : c; };
    for (int b = 0; b < 256; ++b)
        m_falte[b] = inGrossschrift(static_cast<unsigned char>(b));
    if (art == t_Text::Zeilen)
        m_falte[0] = ' ';
    m_muster.resize(muster.size());
    for (qsizetype i = 0; i < muster.size(); ++i)
        m_muster[i] = static_cast<char>(inGrossschrift(static_cast<unsigned char>(muster[i])));

    const int n = laenge();
    m_sprung.fill(n);
    for (int i = 0; i + 1 < n; ++i)
        m_sprung[static_cast<unsigned char>(m_muster[i])] = n - 1 - i;

    // The text bytes of each compared value (the case table maps at most two onto one).
    std::array<int, 256> anzahl{};
    std::array<std::array<char, 2>, 256> urbild{};
    for (int b = 0; b < 256; ++b) {
        const unsigned char wert = m_falte[b];
        Q_ASSERT(anzahl[wert] < 2);
        urbild[wert][std::min(anzahl[wert]++, 1)] = static_cast<char>(b);
    }
    m_urbild1.resize(n);
    m_urbild2.resize(n);
    for (int i = 0; i < n; ++i) {
        const unsigned char wert = musterByte(i);
        m_urbild1[i] = urbild[wert][0];
        m_urbild2[i] = urbild[wert][anzahl[wert] > 1 ? 1 : 0];
        m_moeglich = m_moeglich && anzahl[wert] > 0;
    }

    m_naechsterVorn = naechste(m_muster);
    QByteArray umgekehrt = m_muster;
    std::reverse(umgekehrt.begin(), umgekehrt.end());
    m_naechsterHinten = naechste(umgekehrt);
}

qsizetype t_Horspool::findeMitSprungtabelle(QByteArrayView text) const
{
    const qsizetype n = laenge();
    const qsizetype laengeText = text.size();
    const auto *t = reinterpret_cast<const unsigned char *>(text.data());
    const auto *m = reinterpret_cast<const unsigned char *>(m_muster.constData());
    if (n == 1) {
        for (qsizetype i = 0; i < laengeText; ++i) {
            if (m_falte[t[i]] == m[0])
                return i;
        }
        return -1;
    }
    for (qsizetype i = 0; i + n <= laengeText;) {
        const unsigned char letztes = m_falte[t[i + n - 1]];
        if (letztes == m[n - 1]) {
            qsizetype j = n - 2;
            while (j >= 0 && m_falte[t[i + j]] == m[j])
                --j;
            if (j < 0)
                return i;
        }
        i += m_sprung[letztes];
    }
    return -1;
}

// The line breaks of a text, counted as far as a search has come, but never beyond ende.
struct t_Horspool::t_Zaehlung {
    const char *anfang;
    const char *ende;
    bool vorherCR;
    const char *bis = anfang;
    qint64 umbrueche = 0;

    [[nodiscard]] bool crVor(const char *q) const { return q > anfang ? q[-1] == '\r' : vorherCR; }
    void weiterBis(const char *q)
    {
        q = std::min(q, ende);
        if (q <= bis)
            return;
        umbrueche += bytescan::zaehleUmbrueche(bis, q, crVor(bis));
        bis = q;
    }
};

qsizetype t_Horspool::findeZaehlend(QByteArrayView text, qsizetype zaehlLaenge, bool vorherCR, qint64 &umbrueche) const
{
    Q_ASSERT(zaehlLaenge <= text.size() && zaehlLaenge >= text.size() - laenge() + 1);
    t_Zaehlung zaehlung{text.data(), text.data() + zaehlLaenge, vorherCR};
    const qsizetype k = text.size() < kFilterAb ? findeMitSprungtabelle(text) : gefiltert(text, &zaehlung);
    zaehlung.weiterBis(text.data() + (k >= 0 ? k : zaehlLaenge));
    umbrueche += zaehlung.umbrueche;
    return k;
}

// With a count, the filter counts the breaks it passes; those between its stretches are
// counted when it goes on.
qsizetype t_Horspool::gefiltert(QByteArrayView text, t_Zaehlung *zaehlung) const
{
    if (!m_moeglich)
        return -1;
    const qsizetype n = laenge();
    const char *const u1 = m_urbild1.constData();
    const char *const u2 = m_urbild2.constData();
    const char *const anfang = text.data();
    const char *const ende = anfang + text.size();
    const char *strecke = anfang; // where the filter took over
    qsizetype arbeit = 0;         // bytes compared since then
    for (const char *p = anfang;;) {
        if (zaehlung) {
            zaehlung->weiterBis(p);
            const char *const von = p;
            p = bytescan::findePaarZaehlend(p, ende, n - 1, u1[0], u2[0], u1[n - 1], u2[n - 1], zaehlung->crVor(p),
                                            zaehlung->umbrueche);
            zaehlung->bis = p != ende ? p : std::max(von, ende - (n - 1));
        } else {
            p = bytescan::findePaar(p, ende, n - 1, u1[0], u2[0], u1[n - 1], u2[n - 1]);
        }
        if (p == ende)
            return -1;
        // The first and the last byte are equal; the bytes between them are compared.
        const qsizetype i = gleichVorn(p);
        if (i >= n - 1)
            return p - anfang;
        arbeit += i;
        if (arbeit > (p - strecke) + kFreieArbeit) {
            const t_Linear lauf = linearVorwaerts(p, ende, kNachholen * arbeit);
            if (lauf.treffer)
                return lauf.treffer - anfang;
            p = strecke = lauf.weiter;
            arbeit = 0;
        } else {
            ++p;
        }
    }
}

qsizetype t_Horspool::findeLetzten(QByteArrayView text) const
{
    if (!m_moeglich)
        return -1;
    const qsizetype n = laenge();
    const char *const u1 = m_urbild1.constData();
    const char *const u2 = m_urbild2.constData();
    const char *const anfang = text.data();
    const char *ende = anfang + text.size(); // a match ends at or before it
    const char *strecke = ende;
    qsizetype arbeit = 0;
    for (;;) {
        const char *const p = bytescan::findeLetztesPaar(anfang, ende, n - 1, u1[0], u2[0], u1[n - 1], u2[n - 1]);
        if (!p)
            return -1;
        const qsizetype i = gleichHinten(p);
        if (i >= n - 1)
            return p - anfang;
        arbeit += i;
        ende = p + n - 1;
        if (arbeit > (strecke - ende) + kFreieArbeit) {
            const t_Linear lauf = linearRueckwaerts(anfang, ende, kNachholen * arbeit);
            if (lauf.treffer)
                return lauf.treffer - anfang;
            ende = strecke = lauf.weiter;
            arbeit = 0;
        }
    }
}

// Short patterns are compared byte by byte, long ones vectorised.
qsizetype t_Horspool::gleichVorn(const char *p) const
{
    const qsizetype n = laenge();
    if (n - 2 >= kVektorAb)
        return 1 + bytescan::ersteUngleiche(p + 1, m_urbild1.constData() + 1, m_urbild2.constData() + 1, n - 2);
    qsizetype i = 1;
    while (i < n - 1 && gefaltet(p[i]) == musterByte(i))
        ++i;
    return i;
}

qsizetype t_Horspool::gleichHinten(const char *p) const
{
    const qsizetype n = laenge();
    if (n - 2 >= kVektorAb)
        return 1
               + bytescan::letzteUngleiche(p + n - 1, m_urbild1.constData() + n - 1, m_urbild2.constData() + n - 1,
                                           n - 2);
    qsizetype i = 1;
    while (i < n - 1 && gefaltet(p[n - 1 - i]) == musterByte(n - 1 - i))
        ++i;
    return i;
}

// Knuth-Morris-Pratt from p on. The state k is the number of pattern bytes that stand
// right before q (the longest such start of the pattern); runs of bytes that continue
// the match are compared vectorised, and where k is 0 the scan goes straight on to the
// next byte that can begin a match. There no match that begins before q is left open, so
// the filter can take over again, once the scan has passed enough text to make up for the
// comparisons that led to it.
t_Horspool::t_Linear t_Horspool::linearVorwaerts(const char *p, const char *ende, qsizetype mindestens) const
{
    const qsizetype n = laenge();
    const char *const u1 = m_urbild1.constData();
    const char *const u2 = m_urbild2.constData();
    t_Wiederkehr wiederkehr;
    const char *q = p;
    qsizetype k = 0;
    for (;;) {
        if (k == 0) {
            if (q - p >= mindestens)
                return {nullptr, q};
            q = bytescan::findeErstes(q, ende, u1[0], u2[0]);
            if (q == ende)
                return {nullptr, ende};
        }
        const char *const beginn = q - k; // of the partial match
        const qsizetype moeglich = std::min<qsizetype>(n, ende - beginn);
        const qsizetype i = k + bytescan::ersteUngleiche(q, u1 + k, u2 + k, moeglich - k);
        if (i == n)
            return {beginn, nullptr};
        if (i == moeglich)
            return {nullptr, ende};
        // The byte at x does not continue the i bytes that match before it.
        const char *const x = beginn + i;
        if (const qsizetype periode = wiederkehr.periode(x, i); periode > 0) {
            const qsizetype gleich = bytescan::ersteUngleiche(x, x - periode, x - periode, ende - x);
            if (gleich >= periode) {
                // The states from x on repeat those one period before: on in whole periods,
                // where the state is i again.
                q = x + gleich / periode * periode;
                k = i;
                wiederkehr.vergiss();
                continue;
            }
        }
        wiederkehr.merke(x, i);
        const unsigned char c = gefaltet(*x);
        k = i;
        while (k >= 0 && musterByte(k) != c)
            k = m_naechsterVorn[k];
        ++k;
        q = x + 1;
    }
}

// The same towards the start, with the pattern read from its end: k bytes of the pattern's
// end stand from q on, and the next byte to read is the one before q. Ends at the match
// that ends last at or before p.
t_Horspool::t_Linear t_Horspool::linearRueckwaerts(const char *anfang, const char *p, qsizetype mindestens) const
{
    const qsizetype n = laenge();
    const char *const u1 = m_urbild1.constData();
    const char *const u2 = m_urbild2.constData();
    t_Wiederkehr wiederkehr;
    const char *q = p;
    qsizetype k = 0;
    for (;;) {
        if (k == 0) {
            if (p - q >= mindestens)
                return {nullptr, q};
            const char *const letztes = bytescan::findeLetztes(anfang, q, u1[n - 1], u2[n - 1]);
            if (!letztes)
                return {nullptr, anfang};
            q = letztes + 1;
        }
        const char *const schluss = q + k; // of the partial match
        const qsizetype moeglich = std::min<qsizetype>(n, schluss - anfang);
        const qsizetype i = k + bytescan::letzteUngleiche(q, u1 + n - k, u2 + n - k, moeglich - k);
        if (i == n)
            return {schluss - n, nullptr};
        if (i == moeglich)
            return {nullptr, anfang};
        // The byte at x does not continue the i bytes that match behind it.
        const char *const x = schluss - 1 - i;
        if (const qsizetype periode = wiederkehr.periode(x, i); periode > 0) {
            const qsizetype gleich = bytescan::letzteUngleiche(x + 1, x + 1 + periode, x + 1 + periode, x + 1 - anfang);
            if (gleich >= periode) {
                q = x + 1 - gleich / periode * periode;
                k = i;
                wiederkehr.vergiss();
                continue;
            }
        }
        wiederkehr.merke(x, i);
        const unsigned char c = gefaltet(*x);
        k = i;
        while (k >= 0 && musterByte(n - 1 - k) != c)
            k = m_naechsterHinten[k];
        ++k;
        q = x;
    }
}
