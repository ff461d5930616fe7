// The vectorised scans against plain loops, at every start and length of a buffer, so
// that matches fall in the first, middle and last lane and in the tail.

#include "ByteScan.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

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

} // namespace

TEST(ByteScan, StimmtMitDerEinfachenSchleifeUeberein)
{
    QRandomGenerator zufall(17);
    for (int runde = 0; runde < 30; ++runde) {
        const QByteArray bytes = zufallsBytes(zufall, 70);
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
                ASSERT_EQ(bytescan::zaehleUmbrueche(b + von, b + bis, von > 0 && b[von - 1] == '\r'), umbrueche);
                ASSERT_EQ(bytescan::findePaar(b + von, b + bis, 3, 'a', 'A', '\0', '\0'), paar);
            }
        }
    }
}
