#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <vector>

// Boyer-Moore-Horspool search for one pattern in 8-bit text. Without regard to case both
// pattern and text are compared in upper case (the fixed Windows-1252 table).
//
// Every search takes time linear in the text, whatever text and pattern: where checking
// the places that the quick filter leaves costs more than the text passed (a periodic text
// and pattern, such as lines of one letter), a Knuth-Morris-Pratt scan takes over until no
// partial match is pending. That scan compares runs of bytes vectorised, and passes over a
// periodic stretch of text in one go once it sees its state repeat.
class t_Horspool {
public:
    enum class t_Schreibweise { Beachten, Ignorieren };
    // Zeilen: the text is the characters of shown lines, where a zero byte shows (and
    // compares) as a blank. Bytes: the text is raw bytes.
    enum class t_Text { Zeilen, Bytes };

    // The pattern must not be empty.
    t_Horspool(QByteArrayView muster, t_Schreibweise schreibweise, t_Text art);

    [[nodiscard]] int laenge() const { return static_cast<int>(m_muster.size()); }

    // The index of the leftmost match in the text, or -1. Short texts are searched with
    // the skip table; in long ones a vectorised filter looks for the places where the
    // pattern's first and last bytes stand, and only those are compared.
    [[nodiscard]] qsizetype finde(QByteArrayView text) const
    {
        return text.size() < kFilterAb ? findeMitSprungtabelle(text) : findeGefiltert(text);
    }

    // The two ways of finde(), which find the same.
    [[nodiscard]] qsizetype findeMitSprungtabelle(QByteArrayView text) const;
    [[nodiscard]] qsizetype findeGefiltert(QByteArrayView text) const { return gefiltert(text, nullptr); }

    // As finde(), and counts the line breaks of the text in the same sweep (as
    // bytescan::zaehleUmbrueche): those before the match, or without one those in the
    // text's first zaehlLaenge bytes. Every place where a match may begin must lie among
    // those bytes (as in a block searched with the pattern's length less one byte of the
    // next). vorherCR tells whether the byte before the text is a CR.
    [[nodiscard]] qsizetype findeZaehlend(QByteArrayView text, qsizetype zaehlLaenge, bool vorherCR,
                                          qint64 &umbrueche) const;

    // The index of the last match that lies wholly in the text, or -1: the filter and the
    // linear scan of finde() from the text's end towards its start.
    [[nodiscard]] qsizetype findeLetzten(QByteArrayView text) const;

    // Whether the pattern holds a CR or LF, which no shown line holds.
    [[nodiscard]] bool enthaeltUmbruch() const { return m_muster.contains('\r') || m_muster.contains('\n'); }

private:
    static constexpr qsizetype kFilterAb = 64;

    // How a linear scan ended: at a match, or at a place from which the filter can go on
    // (weiter; the end of the text when the scan reached it).
    struct t_Linear {
        const char *treffer;
        const char *weiter;
    };
    struct t_Zaehlung;
    [[nodiscard]] qsizetype gefiltert(QByteArrayView text, t_Zaehlung *zaehlung) const;

    // Of a place whose first and last byte match: how many bytes match from the front
    // (from the back), counting the first (last) one; n - 1 or more for a match.
    [[nodiscard]] qsizetype gleichVorn(const char *p) const;
    [[nodiscard]] qsizetype gleichHinten(const char *p) const;
    t_Linear linearVorwaerts(const char *p, const char *ende, qsizetype mindestens) const;
    t_Linear linearRueckwaerts(const char *anfang, const char *p, qsizetype mindestens) const;

    [[nodiscard]] unsigned char gefaltet(char c) const { return m_falte[static_cast<unsigned char>(c)]; }
    [[nodiscard]] unsigned char musterByte(qsizetype i) const { return static_cast<unsigned char>(m_muster[i]); }

    QByteArray m_muster;                    // upper-cased without regard to case
    std::array<unsigned char, 256> m_falte; // a text byte as it is compared
    std::array<int, 256> m_sprung;          // shift by the text byte under the last place
    // Byte i of both: the text bytes that compare equal to the pattern's byte i (twice the
    // same where only one does; no byte compares equal to more than two).
    QByteArray m_urbild1;
    QByteArray m_urbild2;
    bool m_moeglich = true; // every pattern byte has a text byte that compares equal to it
    // Knuth-Morris-Pratt: entry k is the state to go on with after byte k did not match,
    // of the pattern (vorn) and of the pattern read from its end (hinten).
    std::vector<int> m_naechsterVorn;
    std::vector<int> m_naechsterHinten;
};
