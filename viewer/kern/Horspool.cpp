#include "Horspool.h"

#include "ByteScan.h"
#include "Win1252.h"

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

    auto urbilder = [this](char ziel, std::array<char, 2> &bytes) {
        int anzahl = 0;
        for (int b = 0; b < 256 && anzahl < 2; ++b) {
            if (m_falte[b] == static_cast<unsigned char>(ziel))
                bytes[anzahl++] = static_cast<char>(b);
        }
        if (anzahl == 1)
            bytes[1] = bytes[0];
        return anzahl > 0;
    };
    m_moeglich = urbilder(m_muster.front(), m_vorn) && urbilder(m_muster.back(), m_hinten);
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

qsizetype t_Horspool::findeGefiltert(QByteArrayView text) const
{
    if (!m_moeglich)
        return -1;
    const char *const anfang = text.data();
    const char *const ende = anfang + text.size();
    for (const char *p = anfang;; ++p) {
        p = bytescan::findePaar(p, ende, laenge() - 1, m_vorn[0], m_vorn[1], m_hinten[0], m_hinten[1]);
        if (p == ende)
            return -1;
        if (beginntMit(QByteArrayView(p, ende - p)))
            return p - anfang;
    }
}

qsizetype t_Horspool::findeLetzten(QByteArrayView text) const
{
    // Searched again from one place after each match, as long as the rest holds a whole
    // pattern: the last match found is the last one in the text.
    qsizetype letzter = -1;
    qsizetype ab = 0;
    while (text.size() - ab >= laenge()) {
        const qsizetype k = finde(text.sliced(ab));
        if (k < 0)
            break;
        letzter = ab + k;
        ab = letzter + 1;
    }
    return letzter;
}

bool t_Horspool::beginntMit(QByteArrayView text) const
{
    if (text.size() < laenge())
        return false;
    for (qsizetype i = 0; i < laenge(); ++i) {
        if (m_falte[static_cast<unsigned char>(text[i])] != static_cast<unsigned char>(m_muster[i]))
            return false;
    }
    return true;
}
