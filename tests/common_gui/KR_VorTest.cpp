/*
 * Tests for the print preview TKR_Vorschau: first the fit functions that size the page image, then
 * a shown preview driven by mouse, keys, the zoom list and resizing, and last its translation. The
 * fixture shows the preview with a drawing routine that records each page number and the image
 * size at drawing time. Tests can therefore check which page was redrawn and that it went onto an
 * image of the current BildBreite by BildHoehe. The page side ratio used throughout is about
 * 1.41421.
 */
#include "KR_Vor.h"

#include "BedienerAufzeichnung.h"
#include "KR_SPR_Auswerten.h"
#include "Kr_TbPrt.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"
#include "WertGuard.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(VorschauEinpassen, WholePageAndPageWidth)
{
    // Worked example: whole page in a 600 high client on an 800 wide area gives breite 600 /
    // 1.41421 = 424 and links (800 - 424) / 2 = 188, while landscape gives 849 and (800 - 849) / 2
    // = -24. In page width mode the height follows the client width (707 for 500), and breite is
    // 484 except while resizing, when it is the full 500.
    const struct {
        bool ganzeSeite;
        int client;
        QPageLayout::Orientation ausrichtung;
        bool imResize;
        t_BildLage lage;
    } kFaelle[] = {
        // 600 / 1.41421 = 424.26; 600 x 1.41421 = 848.53
        {true, 600, QPageLayout::Portrait, false, {424, 600, 188}},
        {true, 600, QPageLayout::Landscape, false, {849, 600, -24}}, // halved toward zero
        {true, 99, QPageLayout::Portrait, true, {70, 99, 365}},
        // 500 x 1.41421 = 707.11; 500 / 1.41421 = 353.55
        {false, 500, QPageLayout::Portrait, false, {484, 707, 0}},
        {false, 500, QPageLayout::Portrait, true, {500, 707, 0}},
        {false, 500, QPageLayout::Landscape, false, {484, 354, 0}},
    };
    for (const auto &k : kFaelle) {
        // Whole page cases pass 800 as the width to centre in; imResize only reaches
        // SeitenbreiteEinpassen.
        const t_BildLage lage = k.ganzeSeite ? GanzeSeiteEinpassen(k.client, 800, k.ausrichtung)
                                             : SeitenbreiteEinpassen(k.client, k.ausrichtung, k.imResize);
        // Streaming the client size names the failing row in the output.
        EXPECT_EQ(lage.breite, k.lage.breite) << k.client;
        EXPECT_EQ(lage.hoehe, k.lage.hoehe) << k.client;
        EXPECT_EQ(lage.links, k.lage.links) << k.client;
    }
}

class VorschauTest : public ::testing::Test {
protected:
    // Each test starts in portrait, whatever an earlier test left in the global.
    void SetUp() override { SeitenAusrichtung = QPageLayout::Portrait; }

    // Initialised when the fixture is constructed, which is before SetUp changes
    // SeitenAusrichtung.
    WertGuard<QPageLayout::Orientation> seitenAusrichtung{SeitenAusrichtung};

    // Shows the preview with a routine that notes each page it draws, and the size of
    // the image it draws on.
    void anzeigen(int start, int seiten)
    {
        // The routine runs on each draw, so gezeichnet lists the pages in drawing order and
        // bildGroesse holds the size of the image the last page went onto.
        vorschau.Anzeigen(start, seiten, [this](int seite) {
            gezeichnet.append(seite);
            bildGroesse = vorschau.Bild().size();
        });
        // An ASSERT inside a void helper only leaves the helper; the test goes on even if the
        // window never showed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&vorschau));
    }

    template <typename T>
    T *kind(const char *name)
    {
        return Kind<T>(&vorschau, name);
    }

    // Enabled state of the first, previous, next and last buttons.
    QString knoepfe()
    {
        // One character per button in the order named, for example "0011" on the first of several
        // pages.
        QString s;
        for (const char *name : {"ErsteSeite_Knopf", "ZurueckBlaettern_Knopf", "VorBlaettern_Knopf", "LetzteSeite_Knopf"})
            s += kind<QToolButton>(name)->isEnabled() ? u'1' : u'0';
        return s;
    }

    QString status() { return kind<QStatusBar>("StatusBar")->currentMessage(); }

    // Declared before vorschau, so it is constructed first and outlives the preview; tests count
    // beeps through it.
    t_BedienerAufzeichnung bediener;
    TKR_Vorschau vorschau;
    QList<int> gezeichnet;
    QSize bildGroesse;
};

TEST_F(VorschauTest, TheFirstPreviewIsTheGlobalOne)
{
    // The first preview constructed becomes the global KR_Vorschau and carries the German default
    // title.
    EXPECT_EQ(KR_Vorschau, &vorschau);
    EXPECT_EQ(vorschau.VorschauTitel(), "Seitenvorschau");
}

TEST_F(VorschauTest, ButtonsAndStatusFollowThePage)
{
    anzeigen(3, 7);
    // The status text keeps its trailing padding of spaces.
    EXPECT_EQ(status(), "Seite 3 von 7          ");
    // On page 3 of 7 all four buttons work; page 1 disables first and previous, and page 7
    // disables next and last.
    EXPECT_EQ(knoepfe(), "1111");
    EXPECT_EQ(gezeichnet.constLast(), 3);

    gezeichnet.clear();
    QTest::mouseClick(kind<QToolButton>("ErsteSeite_Knopf"), Qt::LeftButton);
    EXPECT_EQ(vorschau.AktSeite(), 1);
    EXPECT_EQ(knoepfe(), "0011");
    EXPECT_EQ(status(), "Seite 1 von 7          ");

    QTest::mouseClick(kind<QToolButton>("VorBlaettern_Knopf"), Qt::LeftButton);
    EXPECT_EQ(vorschau.AktSeite(), 2);
    QTest::mouseClick(kind<QToolButton>("LetzteSeite_Knopf"), Qt::LeftButton);
    EXPECT_EQ(vorschau.AktSeite(), 7);
    EXPECT_EQ(knoepfe(), "1100");
    QTest::mouseClick(kind<QToolButton>("ZurueckBlaettern_Knopf"), Qt::LeftButton);
    EXPECT_EQ(vorschau.AktSeite(), 6);
    // Each click draws only the new page, and only once.
    EXPECT_EQ(gezeichnet, (QList<int> {1, 2, 7, 6}));
    EXPECT_EQ(bildGroesse, QSize(vorschau.BildBreite(), vorschau.BildHoehe()));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);
}

TEST_F(VorschauTest, KeysPageAndBeepAtTheEnds)
{
    anzeigen(1, 2);
    gezeichnet.clear();
    // the keys reach the form also while the zoom list has the focus
    kind<QComboBox>("SizeBox")->setFocus();
    QTest::keyClick(kind<QComboBox>("SizeBox"), Qt::Key_PageUp);
    // PageUp on the first page stays put and beeps instead.
    EXPECT_EQ(vorschau.AktSeite(), 1);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
    QTest::keyClick(kind<QComboBox>("SizeBox"), Qt::Key_PageDown);
    EXPECT_EQ(vorschau.AktSeite(), 2);
    // Index 1 is still selected, so the combo box did not also treat PageDown as a move in its own
    // list.
    EXPECT_EQ(kind<QComboBox>("SizeBox")->currentIndex(), 1) << "the key was consumed";
    QTest::keyClick(&vorschau, Qt::Key_PageDown);
    // PageDown on the last page beeps; gezeichnet {2} shows that only the real move drew.
    EXPECT_EQ(vorschau.AktSeite(), 2);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 2);
    EXPECT_EQ(gezeichnet, QList<int> {2});

    QTest::keyClick(&vorschau, Qt::Key_Escape);
    EXPECT_FALSE(vorschau.isVisible());
}

TEST_F(VorschauTest, OnePageDisablesAllPageButtons)
{
    anzeigen(1, 1);
    EXPECT_EQ(knoepfe(), "0000");
    EXPECT_EQ(status(), "Seite 1 von 1          ");
    // With one page, both keys and GeheZuSeite outside 1..1 only beep: two keys and two calls make
    // four beeps, and the page stays 1.
    QTest::keyClick(&vorschau, Qt::Key_PageUp);
    QTest::keyClick(&vorschau, Qt::Key_PageDown);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 2);
    vorschau.GeheZuSeite(0);
    vorschau.GeheZuSeite(2);
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 4);
    EXPECT_EQ(vorschau.AktSeite(), 1);
}

TEST_F(VorschauTest, ZoomChangeRedrawsTheSamePageAndIsKeptForTheNextShow)
{
    anzeigen(2, 3);
    auto *zoom = kind<QComboBox>("SizeBox");
    // Page width (index 1) is the default, and its image height is the viewport width times
    // 1.41421.
    EXPECT_EQ(zoom->currentText(), "Seitenbreite");
    const QWidget *client = kind<QScrollArea>("ScrollBox")->viewport();
    EXPECT_EQ(vorschau.BildHoehe(), qRound(client->width() * 1.41421356));

    gezeichnet.clear();
    zoom->setCurrentIndex(0);
    EXPECT_EQ(zoom->currentText(), "Ganze Seite");
    // Changing the zoom redraws the current page 2 rather than going back to the first.
    EXPECT_EQ(vorschau.AktSeite(), 2);
    ASSERT_FALSE(gezeichnet.isEmpty());
    EXPECT_EQ(gezeichnet.constLast(), 2);
    EXPECT_EQ(vorschau.BildHoehe(), client->height());
    EXPECT_EQ(bildGroesse, QSize(vorschau.BildBreite(), vorschau.BildHoehe()));
    // The image label is centred horizontally in the scroll box at x = (scroll box width - image
    // width) / 2, y = 0.
    EXPECT_EQ(kind<QLabel>("Image")->geometry(),
              QRect((kind<QScrollArea>("ScrollBox")->width() - vorschau.BildBreite()) / 2, 0,
                    vorschau.BildBreite(), vorschau.BildHoehe()));

    vorschau.close();
    // The zoom choice survives closing and a new Anzeigen; a count of 2 shows that showing again
    // adds no items.
    anzeigen(1, 5);
    EXPECT_EQ(zoom->currentText(), "Ganze Seite");
    EXPECT_EQ(zoom->count(), 2);
    EXPECT_EQ(status(), "Seite 1 von 5          ");
}

TEST_F(VorschauTest, ResizingRedrawsThePageInItsNewSize)
{
    anzeigen(1, 2);
    kind<QComboBox>("SizeBox")->setCurrentIndex(0);
    // showNormal lets the resize take effect; qWait then lets the resize events and the redraw run
    // before the checks.
    vorschau.showNormal();
    vorschau.resize(500, 400);
    QTest::qWait(20);
    const QWidget *client = kind<QScrollArea>("ScrollBox")->viewport();
    EXPECT_EQ(vorschau.BildHoehe(), client->height());
    // Whole page fits the height, so width = viewport height / 1.41421, rounded.
    EXPECT_EQ(vorschau.BildBreite(), qRound(client->height() / 1.41421356));
    EXPECT_EQ(bildGroesse, QSize(vorschau.BildBreite(), vorschau.BildHoehe()));
    // The redraw after resizing is of the current page 1.
    EXPECT_EQ(gezeichnet.constLast(), 1);
}

using VorschauFormTest = UmgebungTest;

TEST_F(VorschauFormTest, TranslatedTextsReachZoomListHintsStatusAndTitle)
{
    // Ids missing from the module, such as the previous-page hint, keep their German text; the
    // part after '|' in "Last page|ignored" does not reach the tooltip.
    const QString praefix = SprachModulEinrichten(ordner, QStringLiteral("EN"),
                         {
                             {20802, QStringLiteral("First page")},
                             {20805, QStringLiteral("Last page|ignored")},
                             {20806, QStringLiteral("Print preview")},
                             {20807, QStringLiteral("Page")},
                             {20808, QStringLiteral("of")},
                             {20811, QStringLiteral("Whole page")},
                             {20812, QStringLiteral("Page width")},
                         });
    const t_KR_SPR_Auswerten modul(praefix);
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    TKR_Vorschau vorschau;
    vorschau.Uebersetzen(modul);
    vorschau.Anzeigen(2, 3, [](int) {});
    auto *zoom = Kind<QComboBox>(&vorschau, "SizeBox");
    EXPECT_EQ(zoom->itemText(0), "Whole page");
    EXPECT_EQ(zoom->currentText(), "Page width");
    EXPECT_EQ(Kind<QToolButton>(&vorschau, "ErsteSeite_Knopf")->toolTip(), "First page");
    EXPECT_EQ(Kind<QToolButton>(&vorschau, "ZurueckBlaettern_Knopf")->toolTip(), QString::fromUtf8("Vorherige Seite"));
    EXPECT_EQ(Kind<QToolButton>(&vorschau, "LetzteSeite_Knopf")->toolTip(), "Last page");
    // The status words come from ids 20807 and 20808, and the padding is kept.
    EXPECT_EQ(Kind<QStatusBar>(&vorschau, "StatusBar")->currentMessage(), "Page 2 of 3          ");
    EXPECT_EQ(vorschau.VorschauTitel(), "Print preview");
}

} // namespace
