// The vectorised scans against plain loops, at every start and length of a buffer, so
// that matches fall in the first, middle and last lane and in the tail.

#include "ByteScan.h"
#include "Stufen.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

// Returns laenge bytes of 'x' in which each byte, with a chance of one in eight, becomes one of
// CR, LF, 'a', 'A' or NUL. These are the bytes the break scans and the pair searches look for.
QByteArray zufallsBytes(QRandomGenerator &zufall, int laenge)
{
    // The array is brace-initialised, so sizeof is 5 and bounded(5) picks each of the five bytes,
    // NUL included.
    static const char kZeichen[] = {'\r', '\n', 'a', 'A', '\0'};
    QByteArray bytes(laenge, 'x');
    for (char &c : bytes) {
        if (zufall.bounded(8) == 0)
            c = kZeichen[zufall.bounded(int(sizeof kZeichen))];
    }
    return bytes;
}

// A copy in which about every eighth byte is another.
QByteArray abgewandelt(QRandomGenerator &zufall, QByteArray bytes)
{
    // zufallsBytes never yields 'y', so every byte replaced here differs from the original. The
    // copy is taken by value, so the caller's buffer stays unchanged.
    for (char &c : bytes) {
        if (zufall.bounded(8) == 0)
            c = 'y';
    }
    return bytes;
}

} // namespace

// For 30 buffers of 100 bytes, each range [von, bis) is checked: 101 * 102 / 2 = 5151 ranges per
// buffer. The expected values come from one plain loop over the range and are compared with each
// routine.
TEST(ByteScan, StimmtMitDerEinfachenSchleifeUeberein)
{
    // A fixed seed makes a failing range come back on the next run.
    QRandomGenerator zufall(17);
    for (int runde = 0; runde < 30; ++runde) {
        const QByteArray bytes = zufallsBytes(zufall, 100);
        const QByteArray anders1 = abgewandelt(zufall, bytes);
        const QByteArray anders2 = abgewandelt(zufall, bytes);
        const char *const b = bytes.constData();
        for (int von = 0; von <= bytes.size(); ++von) {
            for (int bis = von; bis <= bytes.size(); ++bis) {
                // The expected values follow the routines' conventions. When a forward search
                // finds nothing it returns bis. When a backward search finds nothing it returns
                // nullptr.
                const char *erstes = b + bis;
                const char *letztes = nullptr;
                const char *letzterAnfang = nullptr;
                const char *paar = b + bis;
                qint64 umbrueche = 0;
                // No unequal byte is expressed as the full length bis - von. ungleichHinten is
                // counted from the end, as bis - 1 - i.
                qsizetype ungleich = bis - von;
                qsizetype ungleichHinten = bis - von;
                for (int i = von; i < bis; ++i) {
                    const bool umbruch = b[i] == '\r' || b[i] == '\n';
                    if (umbruch && erstes == b + bis)
                        erstes = b + i;
                    if (umbruch)
                        letztes = b + i;
                    // For i == von the byte before lies outside the range, so the loop looks at
                    // b[von - 1]. This is what vorherCR passes to the routines below.
                    const bool vorherCR = i > von ? b[i - 1] == '\r' : von > 0 && b[von - 1] == '\r';
                    // A break begins at every CR, and at an LF only when no CR comes right before
                    // it. So "\r\n" counts once and "\n\r" counts twice.
                    if (b[i] == '\r' || (b[i] == '\n' && !vorherCR)) {
                        ++umbrueche;
                        letzterAnfang = b + i;
                    }
                    // Only the first pair is kept: 'a' or 'A' with NUL three bytes on, both inside
                    // the range.
                    if (paar == b + bis && i + 3 < bis && (b[i] == 'a' || b[i] == 'A') && b[i + 3] == '\0')
                        paar = b + i;
                    // A byte counts as unequal only if it differs from both copies. With b[i] 'x',
                    // anders1[i] 'y' and anders2[i] 'x', it does not count.
                    if (b[i] != anders1[i] && b[i] != anders2[i]) {
                        if (ungleich == bis - von)
                            ungleich = i - von;
                        // Each later match overwrites this value, so it ends at the distance of
                        // the last unequal byte from the end.
                        ungleichHinten = bis - 1 - i;
                    }
                }
                const bool vorherCR = von > 0 && b[von - 1] == '\r';
                ASSERT_EQ(bytescan::findeUmbruch(b + von, b + bis), erstes) << von << " " << bis;
                ASSERT_EQ(bytescan::findeLetztenUmbruch(b + von, b + bis), letztes) << von << " " << bis;
                ASSERT_EQ(bytescan::findeLetztenUmbruchAnfang(b + von, b + bis, vorherCR), letzterAnfang)
                    << von << " " << bis;
                // The routines with a level are checked at every level that alleStufen yields,
                // against the same loop results.
                for (const bytescan::t_Stufe stufe : alleStufen()) {
                    ASSERT_EQ(bytescan::zaehleUmbruecheMit(stufe, b + von, b + bis, vorherCR), umbrueche) << int(stufe);
                    ASSERT_EQ(bytescan::findePaarMit(stufe, b + von, b + bis, 3, 'a', 'A', '\0', '\0'), paar)
                        << int(stufe);
                    ASSERT_EQ(bytescan::ersteUngleicheMit(stufe, b + von, anders1.constData() + von,
                                                          anders2.constData() + von, bis - von),
                              ungleich)
                        << int(stufe);
                    // letzteUngleicheMit takes the end pointers and scans back over bis - von
                    // bytes.
                    ASSERT_EQ(bytescan::letzteUngleicheMit(stufe, b + bis, anders1.constData() + bis,
                                                           anders2.constData() + bis, bis - von),
                              ungleichHinten)
                        << int(stufe);
                }
            }
        }
    }
}

// The pair searches for the kinds of byte pairs each level compares in its own way: one
// byte at each end, a letter in both cases (bytes that differ in one bit), and any two.
TEST(ByteScan, PaarsucheStimmtMitDerEinfachenSchleifeUeberein)
{
    // a1 or a2 must stand at the start of a pair, and b1 or b2 abstand bytes later.
    const struct {
        char a1, a2, b1, b2;
    } kPaare[] = {{'a', 'a', '\0', '\0'}, {'a', 'A', '\0', '\0'}, {'a', 'A', 'x', 'X'}, {'a', '\r', '\0', 'A'}};
    QRandomGenerator zufall(23);
    for (int runde = 0; runde < 6; ++runde) {
        const QByteArray bytes = zufallsBytes(zufall, 100);
        const char *const b = bytes.constData();
        for (const auto &p : kPaare) {
            // With abstand 0 both tests fall on one byte. With abstand 40 a pair can begin only at
            // the first bis - von - 40 places.
            for (const qsizetype abstand : {qsizetype(0), qsizetype(3), qsizetype(40)}) {
                for (int von = 0; von <= bytes.size(); ++von) {
                    for (int bis = von; bis <= bytes.size(); ++bis) {
                        const char *paar = b + bis;
                        const char *letztesPaar = nullptr;
                        for (int i = von; i + abstand < bis; ++i) {
                            if ((b[i] == p.a1 || b[i] == p.a2) && (b[i + abstand] == p.b1 || b[i + abstand] == p.b2)) {
                                // The first match stays; letztesPaar keeps moving to the last one.
                                paar = paar == b + bis ? b + i : paar;
                                letztesPaar = b + i;
                            }
                        }
                        // The breaks before the first pair, or before the last place one may begin.
                        const bool vorherCR = von > 0 && b[von - 1] == '\r';
                        qint64 umbrueche = 0;
                        // With no pair found, the count stops at bis - abstand, but never before
                        // von. Example: von 10, bis 30, abstand 40 gives max(10, -10) = 10, so
                        // nothing is counted.
                        const char *const zaehlEnde =
                            paar != b + bis ? paar : b + std::max<qsizetype>(von, bis - abstand);
                        for (const char *q = b + von; q < zaehlEnde; ++q)
                            umbrueche += *q == '\r' || (*q == '\n' && (q > b + von ? q[-1] != '\r' : !vorherCR));
                        for (const bytescan::t_Stufe stufe : alleStufen()) {
                            // gtest builds a streamed message only when the assertion fails, so
                            // this lambda costs nothing on a pass. &p - kPaare is the index of the
                            // pair.
                            auto wo = [&] {
                                return testing::Message() << "level " << int(stufe) << ", pair " << int(&p - kPaare)
                                                          << ", distance " << abstand << ", " << von << " to " << bis;
                            };
                            ASSERT_EQ(bytescan::findePaarMit(stufe, b + von, b + bis, abstand, p.a1, p.a2, p.b1, p.b2),
                                      paar)
                                << wo();
                            ASSERT_EQ(
                                bytescan::findeLetztesPaarMit(stufe, b + von, b + bis, abstand, p.a1, p.a2, p.b1, p.b2),
                                letztesPaar)
                                << wo();
                            // The counter is zeroed before each call, so each level's count is
                            // checked on its own.
                            qint64 gezaehlt = 0;
                            ASSERT_EQ(bytescan::findePaarZaehlendMit(stufe, b + von, b + bis, abstand, p.a1, p.a2, p.b1,
                                                                     p.b2, vorherCR, gezaehlt),
                                      paar)
                                << wo();
                            ASSERT_EQ(gezaehlt, umbrueche) << wo();
                        }
                    }
                }
            }
        }
    }
}

// Long blocks, where the vector lanes' partial sums are folded many times.
TEST(ByteScan, ZaehltLangeBloeckeAufJederStufeGleich)
{
    // A different seed gives the long blocks their own random bytes.
    QRandomGenerator zufall(4);
    // Around the lengths where the byte counters of each level are folded; with CRs
    // throughout, with none (the LFs alone are counted until a CR comes), and with CRs in
    // the second half only.
    for (const int laenge : {4079, 4080, 4081, 8127, 8128, 8129, 8159, 8160, 8161, 40000}) {
        for (const int crAb : {0, laenge, laenge / 2}) {
            QByteArray bytes = zufallsBytes(zufall, laenge);
            // This turns every CR before crAb into LF. With crAb = laenge the block has no CR at
            // all.
            for (int i = 0; i < crAb; ++i) {
                if (bytes[i] == '\r')
                    bytes[i] = '\n';
            }
            qint64 erwartet = 0;
            qint64 ohneLetztes = 0; // in all bytes but the last
            qint64 vorDemPaar = 0;  // before the pair "qq" placed near the end below
            for (int i = 0; i < laenge; ++i) {
                if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))) {
                    ++erwartet;
                    // This leaves out a break in the last byte, the one place a two-byte pair
                    // cannot begin.
                    ohneLetztes += i + 1 < laenge;
                    // Only breaks before index laenge - 5 count, which is where "qq" starts in
                    // mitPaar.
                    vorDemPaar += i < laenge - 5;
                }
            }
            QByteArray mitPaar = bytes;
            // zufallsBytes never yields 'q', so this "qq" is the only pair in the copy. Counting
            // stops before it, which makes bytes changed at laenge - 5 and laenge - 4 irrelevant
            // to vorDemPaar.
            mitPaar.replace(laenge - 5, 2, "qq");
            const char *const b = bytes.constData();
            for (const bytescan::t_Stufe stufe : alleStufen()) {
                EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, b, b + laenge, false), erwartet)
                    << laenge << " " << crAb << " " << int(stufe);
                // Without a pair the counting pair search counts up to the last place one may begin.
                qint64 gezaehlt = 0;
                // abstand 1 with 'q' in all four slots searches for two adjacent 'q' bytes.
                EXPECT_EQ(bytescan::findePaarZaehlendMit(stufe, b, b + laenge, 1, 'q', 'q', 'q', 'q', false, gezaehlt),
                          b + laenge)
                    << laenge << " " << crAb << " " << int(stufe);
                EXPECT_EQ(gezaehlt, ohneLetztes) << laenge << " " << crAb << " " << int(stufe);
                gezaehlt = 0;
                const char *const m = mitPaar.constData();
                EXPECT_EQ(bytescan::findePaarZaehlendMit(stufe, m, m + laenge, 1, 'q', 'q', 'q', 'q', false, gezaehlt),
                          m + laenge - 5)
                    << laenge << " " << crAb << " " << int(stufe);
                EXPECT_EQ(gezaehlt, vorDemPaar) << laenge << " " << crAb << " " << int(stufe);
            }
        }
    }
}

namespace {

// One readable page between two pages that may not be touched: a byte read before the
// page or behind it ends the test program, with or without AddressSanitizer.
class TGeschuetzteSeite {
public:
    // Three pages are reserved with no access, and then only the middle one is made readable and
    // writable. If either step fails, m_basis stays nullptr and bereit() reports it.
    TGeschuetzteSeite()
        : m_groesse(static_cast<size_t>(sysconf(_SC_PAGESIZE))),
          m_basis(static_cast<char *>(mmap(nullptr, 3 * m_groesse, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        // mmap reports failure as MAP_FAILED, not as nullptr.
        if (m_basis == MAP_FAILED)
            m_basis = nullptr;
        // If mprotect fails, the pages are released here, so the destructor sees nullptr and
        // unmaps nothing.
        if (m_basis && mprotect(m_basis + m_groesse, m_groesse, PROT_READ | PROT_WRITE) != 0) {
            munmap(m_basis, 3 * m_groesse);
            m_basis = nullptr;
        }
    }
    ~TGeschuetzteSeite()
    {
        if (m_basis)
            munmap(m_basis, 3 * m_groesse);
    }
    // A copy would unmap the same three pages a second time.
    TGeschuetzteSeite(const TGeschuetzteSeite &) = delete;
    TGeschuetzteSeite &operator=(const TGeschuetzteSeite &) = delete;

    [[nodiscard]] bool bereit() const { return m_basis != nullptr; }
    // anfang() is the first byte of the readable page. ende() is one past its last byte, which is
    // the first byte of the guard page behind it: a valid end pointer, never to be read.
    [[nodiscard]] char *anfang() const { return m_basis + m_groesse; }
    [[nodiscard]] char *ende() const { return anfang() + m_groesse; }

private:
    size_t m_groesse;
    char *m_basis;
};

} // namespace

// Buffers that end at the last byte of a page or begin at its first: the vector loads stay
// within the buffer, at every level and every length up to a few vector widths.
TEST(ByteScan, LiestNichtUeberDieSeitengrenze)
{
    TGeschuetzteSeite seite;
    ASSERT_TRUE(seite.bereit());
    // No break, no pair: every routine scans the whole buffer.
    std::memset(seite.anfang(), 'x', seite.ende() - seite.anfang());
    for (int laenge = 0; laenge <= 100; ++laenge) {
        SCOPED_TRACE(laenge);
        const struct {
            const char *von;
            const char *bis;
        } kPuffer[] = {{seite.ende() - laenge, seite.ende()}, {seite.anfang(), seite.anfang() + laenge}};
        for (const auto &puffer : kPuffer) {
            EXPECT_EQ(bytescan::findeUmbruch(puffer.von, puffer.bis), puffer.bis);
            EXPECT_EQ(bytescan::findeLetztenUmbruch(puffer.von, puffer.bis), nullptr);
            EXPECT_EQ(bytescan::findeLetztenUmbruchAnfang(puffer.von, puffer.bis, false), nullptr);
            for (const bytescan::t_Stufe stufe : alleStufen()) {
                EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, puffer.von, puffer.bis, false), 0) << int(stufe);
                // With distances 31 and 99, many lengths leave no place where a pair could begin.
                for (const qsizetype abstand : {qsizetype(0), qsizetype(1), qsizetype(31), qsizetype(99)}) {
                    EXPECT_EQ(bytescan::findePaarMit(stufe, puffer.von, puffer.bis, abstand, 'a', 'A', 'b', 'B'),
                              puffer.bis)
                        << int(stufe) << " " << abstand;
                    EXPECT_EQ(bytescan::findeLetztesPaarMit(stufe, puffer.von, puffer.bis, abstand, 'a', 'A', 'b', 'B'),
                              nullptr)
                        << int(stufe) << " " << abstand;
                    qint64 gezaehlt = 0;
                    EXPECT_EQ(bytescan::findePaarZaehlendMit(stufe, puffer.von, puffer.bis, abstand, 'a', 'A', 'b', 'B',
                                                             false, gezaehlt),
                              puffer.bis)
                        << int(stufe) << " " << abstand;
                    EXPECT_EQ(gezaehlt, 0);
                }
                // The buffer against itself: equal throughout.
                EXPECT_EQ(bytescan::ersteUngleicheMit(stufe, puffer.von, puffer.von, puffer.von, laenge), laenge);
                EXPECT_EQ(bytescan::letzteUngleicheMit(stufe, puffer.bis, puffer.bis, puffer.bis, laenge), laenge);
            }
        }
    }
    // A break and a pair in the last byte and the first byte of the page.
    char *const letztes = seite.ende() - 1;
    *letztes = '\n';
    *seite.anfang() = '\r';
    // With no other break in the page, this finds the LF in the page's last byte.
    EXPECT_EQ(bytescan::findeUmbruch(seite.ende() - 40, seite.ende()), letztes);
    EXPECT_EQ(bytescan::findeLetztenUmbruch(seite.anfang(), seite.anfang() + 40), seite.anfang());
    // The byte before the LF is 'x', so with vorherCR false the LF begins a break.
    EXPECT_EQ(bytescan::findeLetztenUmbruchAnfang(seite.ende() - 40, seite.ende(), false), letztes);
    EXPECT_EQ(bytescan::findeLetztenUmbruchAnfang(seite.anfang(), seite.anfang() + 40, false), seite.anfang());
    for (const bytescan::t_Stufe stufe : alleStufen()) {
        // With abstand 39 over 40 bytes, a pair can begin only at offset 0: the CR there, with the
        // 'x' at offset 39.
        EXPECT_EQ(bytescan::findeLetztesPaarMit(stufe, seite.anfang(), seite.anfang() + 40, 39, '\r', '\r', 'x', 'x'),
                  seite.anfang())
            << int(stufe);
        // The copies lie one byte earlier, so offset i compares byte ende - 40 + i with ende - 41
        // + i. Only at i = 39 does the LF meet an 'x'.
        EXPECT_EQ(bytescan::ersteUngleicheMit(stufe, seite.ende() - 40, seite.ende() - 41, seite.ende() - 41, 40), 39)
            << int(stufe);
        // The copies lie one byte later, so only offset 0 differs: the CR against an 'x'. Measured
        // from the end that is 40 - 1 - 0 = 39.
        EXPECT_EQ(
            bytescan::letzteUngleicheMit(stufe, seite.anfang() + 40, seite.anfang() + 41, seite.anfang() + 41, 40), 39)
            << int(stufe);
        EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, seite.ende() - 40, seite.ende(), false), 1) << int(stufe);
        EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, seite.anfang(), seite.anfang() + 40, false), 1) << int(stufe);
        // The LF in the last byte is the pair's end, so the pair begins five bytes before it.
        EXPECT_EQ(bytescan::findePaarMit(stufe, seite.ende() - 40, seite.ende(), 5, 'x', 'x', '\n', '\n'),
                  letztes - 5)
            << int(stufe);
        qint64 gezaehlt = 0;
        // No LF lies in the first 40 bytes, so no pair is found. The count runs to the end and
        // sees only the CR at offset 0.
        EXPECT_EQ(bytescan::findePaarZaehlendMit(stufe, seite.anfang(), seite.anfang() + 40, 5, 'x', 'x', '\n', '\n',
                                                 false, gezaehlt),
                  seite.anfang() + 40)
            << int(stufe);
        EXPECT_EQ(gezaehlt, 1) << int(stufe);
    }
}
