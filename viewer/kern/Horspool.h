#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>

// Boyer-Moore-Horspool search for one pattern in 8-bit text. Without regard to case both
// pattern and text are compared in upper case (the fixed Windows-1252 table).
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
    [[nodiscard]] qsizetype findeGefiltert(QByteArrayView text) const;

    // The index of the last match that lies wholly in the text, or -1.
    [[nodiscard]] qsizetype findeLetzten(QByteArrayView text) const;

    // Whether the text starts with the pattern.
    [[nodiscard]] bool beginntMit(QByteArrayView text) const;

    // Whether the pattern holds a CR or LF, which no shown line holds.
    [[nodiscard]] bool enthaeltUmbruch() const { return m_muster.contains('\r') || m_muster.contains('\n'); }

    // Whether a text byte can be the pattern's first or last.
    [[nodiscard]] bool passtZumAnfang(char c) const
    {
        return m_falte[static_cast<unsigned char>(c)] == static_cast<unsigned char>(m_muster.front());
    }
    [[nodiscard]] bool passtZumEnde(char c) const
    {
        return m_falte[static_cast<unsigned char>(c)] == static_cast<unsigned char>(m_muster.back());
    }

private:
    static constexpr qsizetype kFilterAb = 64;

    QByteArray m_muster;                    // upper-cased without regard to case
    std::array<unsigned char, 256> m_falte; // a text byte as it is compared
    std::array<int, 256> m_sprung;          // shift by the text byte under the last place
    // The text bytes that compare equal to the pattern's first and last byte (twice the
    // same when only one does); none when a pattern byte can never match.
    std::array<char, 2> m_vorn{};
    std::array<char, 2> m_hinten{};
    bool m_moeglich = true;
};
