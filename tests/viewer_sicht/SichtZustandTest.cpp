// The display's state without a widget: where the caret's cell is after the window moved,
// and what the state tells its view.

#include "SichtZustand.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using sicht::t_SichtZustand;

// 100 lines of 60 characters, all counted.
class t_Zeilen : public sicht::t_Zeilenquelle {
public:
    // Each line from 0 to 99 shows the same 60 bytes, and any other line is empty.
    QByteArrayView LineText(t_Zeile zeile) override
    {
        return zeile >= 0 && zeile < 100 ? QByteArrayView(m_text) : QByteArrayView();
    }
    // Clamping keeps every line within 0..99, so the source behaves as 100 counted lines.
    t_Zeile ClampLine(t_Zeile zeile) override { return std::clamp<t_Zeile>(zeile, 0, 99); }

private:
    QByteArray m_text = QByteArray(60, 'x');
};

// Records what the state tells the view.
class t_Protokoll : public sicht::t_Anzeige {
public:
    // Each pair holds the columns and lines the window moved, in the order the view was told.
    std::vector<std::pair<int, t_Zeile>> verschiebungen;
    std::vector<t_Zeile> obereZeilen;
    int caretMeldungen = 0;

    // The other messages are accepted and ignored.
    void zeilenGeaendert(t_Zeile, t_Zeile) override {}
    void allesGeaendert() override {}
    void verschoben(int spalten, t_Zeile zeilen) override { verschiebungen.emplace_back(spalten, zeilen); }
    void rollbereichGeaendert() override {}
    void obereZeileGeaendert(t_Zeile zeile) override { obereZeilen.push_back(zeile); }
    void caretGeaendert() override { ++caretMeldungen; }
};

using Zelle = std::optional<t_SichtZustand::t_Zelle>;

} // namespace

TEST(SichtZustand, CaretZelleFolgtDemFensterUndFehltAusserhalb)
{
    const struct {
        const char *was;
        t_Zeile oben;     // setzeObereZeile
        int links;        // linkeSpalteAuf
        Zelle zelle;
    } kFaelle[] = {
        {"start", 0, 0, t_SichtZustand::t_Zelle{3, 5}},
        {"two lines down", 2, 0, t_SichtZustand::t_Zelle{1, 5}},
        {"the caret's line on top", 3, 0, t_SichtZustand::t_Zelle{0, 5}},
        {"past the caret", 4, 0, std::nullopt},
        {"far down", 50, 0, std::nullopt},
        {"three columns right", 0, 3, t_SichtZustand::t_Zelle{3, 2}},
        {"the caret's column on the left edge", 0, 5, t_SichtZustand::t_Zelle{3, 0}},
        {"past the caret's column", 0, 6, std::nullopt},
    };
    t_Zeilen zeilen;
    t_Protokoll protokoll;
    t_SichtZustand zustand(zeilen, protokoll);
    // A window of 10 rows and 40 columns on 100 lines, with the width of a 60-byte line noted.
    zustand.setzeFenster(10, 40);
    zustand.zuruecksetzen(100);
    zustand.merkeBreite(QByteArray(60, 'x'));
    for (const auto &fall : kFaelle) {
        SCOPED_TRACE(fall.was);
        zustand.setzeObereZeile(0);
        zustand.linkeSpalteAuf(0);
        zustand.geheZu(3, 5);
        zustand.setzeObereZeile(fall.oben);
        zustand.linkeSpalteAuf(fall.links);
        EXPECT_EQ(zustand.obereZeile(), fall.oben);
        EXPECT_EQ(zustand.linkeSpalte(), fall.links);
        const Zelle zelle = zustand.caretZelle();
        ASSERT_EQ(zelle.has_value(), fall.zelle.has_value());
        if (zelle) {
            EXPECT_EQ(zelle->reihe, fall.zelle->reihe);
            EXPECT_EQ(zelle->spalte, fall.zelle->spalte);
        }
        // Moving the window is expected never to move the caret.
        EXPECT_EQ(zustand.caret(), (t_Position{3, 5}));
    }
}

TEST(SichtZustand, FensterBewegungenWerdenGemeldet)
{
    t_Zeilen zeilen;
    t_Protokoll protokoll;
    t_SichtZustand zustand(zeilen, protokoll);
    zustand.setzeFenster(10, 40);
    zustand.zuruecksetzen(100);
    zustand.setzeObereZeile(5);
    // Setting the same top line again is expected to tell nothing, so 5 appears only once in each
    // list.
    zustand.setzeObereZeile(5);
    zustand.rolle(0, 1000); // no further than one empty row below the last line
    zustand.rolle(0, -1000);
    EXPECT_EQ(protokoll.verschiebungen, (std::vector<std::pair<int, t_Zeile>>{{0, 5}, {0, 86}, {0, -91}}));
    EXPECT_EQ(protokoll.obereZeilen, (std::vector<t_Zeile>{5, 91, 0}));

    // A page down keeps the caret's row and tells the view of the caret.
    zustand.geheZu(2, 0);
    const int vorher = protokoll.caretMeldungen;
    zustand.befehl({sicht::t_Befehl::SeiteRunter, sicht::t_Erweitern::Nein, -1});
    EXPECT_EQ(zustand.caret(), (t_Position{11, 0}));
    EXPECT_EQ(zustand.obereZeile(), 9);
    // Exactly one caret message is expected for the page.
    EXPECT_EQ(protokoll.caretMeldungen, vorher + 1);
}
