// The vectorised scans against plain loops, at every start and length of a buffer, so
// that matches fall in the first, middle and last lane and in the tail.

#include "ByteScan.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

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
