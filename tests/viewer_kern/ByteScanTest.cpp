// The vectorised scans against plain loops, at every start and length of a buffer, so
// that matches fall in the first, middle and last lane and in the tail.

#include "ByteScan.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace {

QByteArray zufallsBytes(QRandomGenerator &zufall, int laenge)
{
    static const char kZeichen[] = {'\r', '\n', 'a', 'A', '\0'};
    QByteArray bytes(laenge, 'x');
    for (char &c : bytes) {
        if (zufall.bounded(8) == 0)
            c = kZeichen[zufall.bounded(int(sizeof kZeichen))];
    }
    return bytes;
}

// Every level this processor has, the plain loop first.
std::vector<bytescan::t_Stufe> stufen()
{
    std::vector<bytescan::t_Stufe> ergebnis{bytescan::t_Stufe::Schleife};
    if (bytescan::hoechsteStufe() != bytescan::t_Stufe::Schleife)
        ergebnis.push_back(bytescan::t_Stufe::Sse2);
    if (bytescan::hoechsteStufe() == bytescan::t_Stufe::Avx2)
        ergebnis.push_back(bytescan::t_Stufe::Avx2);
    return ergebnis;
}

} // namespace

TEST(ByteScan, StimmtMitDerEinfachenSchleifeUeberein)
{
    QRandomGenerator zufall(17);
    for (int runde = 0; runde < 30; ++runde) {
        const QByteArray bytes = zufallsBytes(zufall, 100);
        const char *const b = bytes.constData();
        for (int von = 0; von <= bytes.size(); ++von) {
            for (int bis = von; bis <= bytes.size(); ++bis) {
                const char *erstes = b + bis;
                const char *letztes = nullptr;
                const char *paar = b + bis;
                qint64 umbrueche = 0;
                for (int i = von; i < bis; ++i) {
                    const bool umbruch = b[i] == '\r' || b[i] == '\n';
                    if (umbruch && erstes == b + bis)
                        erstes = b + i;
                    if (umbruch)
                        letztes = b + i;
                    const bool vorherCR = i > von ? b[i - 1] == '\r' : von > 0 && b[von - 1] == '\r';
                    if (b[i] == '\r' || (b[i] == '\n' && !vorherCR))
                        ++umbrueche;
                    if (paar == b + bis && i + 3 < bis && (b[i] == 'a' || b[i] == 'A') && b[i + 3] == '\0')
                        paar = b + i;
                }
                ASSERT_EQ(bytescan::findeUmbruch(b + von, b + bis), erstes) << von << " " << bis;
                ASSERT_EQ(bytescan::findeLetztenUmbruch(b + von, b + bis), letztes) << von << " " << bis;
                for (const bytescan::t_Stufe stufe : stufen()) {
                    ASSERT_EQ(bytescan::zaehleUmbruecheMit(stufe, b + von, b + bis, von > 0 && b[von - 1] == '\r'),
                              umbrueche)
                        << int(stufe);
                    ASSERT_EQ(bytescan::findePaarMit(stufe, b + von, b + bis, 3, 'a', 'A', '\0', '\0'), paar)
                        << int(stufe);
                }
            }
        }
    }
}

// Long blocks, where the vector lanes' partial sums are folded many times.
TEST(ByteScan, ZaehltLangeBloeckeAufJederStufeGleich)
{
    QRandomGenerator zufall(4);
    for (const int laenge : {8159, 8160, 8161, 40000}) {
        const QByteArray bytes = zufallsBytes(zufall, laenge);
        qint64 erwartet = 0;
        for (int i = 0; i < laenge; ++i) {
            if (bytes[i] == '\r' || (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')))
                ++erwartet;
        }
        for (const bytescan::t_Stufe stufe : stufen())
            EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, bytes.constData(), bytes.constData() + laenge, false), erwartet)
                << laenge << " " << int(stufe);
    }
}

namespace {

// One readable page between two pages that may not be touched: a byte read before the
// page or behind it ends the test program, with or without AddressSanitizer.
class TGeschuetzteSeite {
public:
    TGeschuetzteSeite()
        : m_groesse(static_cast<size_t>(sysconf(_SC_PAGESIZE))),
          m_basis(static_cast<char *>(mmap(nullptr, 3 * m_groesse, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)))
    {
        if (m_basis == MAP_FAILED)
            m_basis = nullptr;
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
    TGeschuetzteSeite(const TGeschuetzteSeite &) = delete;
    TGeschuetzteSeite &operator=(const TGeschuetzteSeite &) = delete;

    [[nodiscard]] bool bereit() const { return m_basis != nullptr; }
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
            for (const bytescan::t_Stufe stufe : stufen()) {
                EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, puffer.von, puffer.bis, false), 0) << int(stufe);
                for (const qsizetype abstand : {qsizetype(0), qsizetype(1), qsizetype(31), qsizetype(99)})
                    EXPECT_EQ(bytescan::findePaarMit(stufe, puffer.von, puffer.bis, abstand, 'a', 'A', 'b', 'B'),
                              puffer.bis)
                        << int(stufe) << " " << abstand;
            }
        }
    }
    // A break and a pair in the last byte and the first byte of the page.
    char *const letztes = seite.ende() - 1;
    *letztes = '\n';
    *seite.anfang() = '\r';
    EXPECT_EQ(bytescan::findeUmbruch(seite.ende() - 40, seite.ende()), letztes);
    EXPECT_EQ(bytescan::findeLetztenUmbruch(seite.anfang(), seite.anfang() + 40), seite.anfang());
    for (const bytescan::t_Stufe stufe : stufen()) {
        EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, seite.ende() - 40, seite.ende(), false), 1) << int(stufe);
        EXPECT_EQ(bytescan::zaehleUmbruecheMit(stufe, seite.anfang(), seite.anfang() + 40, false), 1) << int(stufe);
        EXPECT_EQ(bytescan::findePaarMit(stufe, seite.ende() - 40, seite.ende(), 5, 'x', 'x', '\n', '\n'),
                  letztes - 5)
            << int(stufe);
    }
}
