/*
 * Tests three functions. SymbolGlyph turns an icon into a button glyph of a given size and makes
 * its face colour transparent. ZugeordnetesSymbol finds a file's icon through its associated
 * program or MIME type in an XDG icon theme. SymbolSetzen puts the glyph of a file, minus
 * parameters behind "?", on a tool button. The pattern images give each pixel or quadrant a known
 * colour, so a probe point shows where a glyph pixel came from and whether it was cut or
 * stretched.
 */
#include "KR_LinkSymbol.h"

#include "TestUmgebung.h"

#include <QFile>
#include <QImage>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The face colour passed to SymbolGlyph; pixels of exactly this colour come out transparent.
const QColor kFlaeche(239, 239, 239);

// Every pixel of its own colour: (x, y) is rgb(10 + 7x, 10 + 7y, 100).
QImage muster(QSize groesse)
{
    // For 32 x 32 the largest value is 10 + 7 * 31 = 227, so each channel stays within 255.
    QImage bild(groesse, QImage::Format_ARGB32);
    for (int y = 0; y < groesse.height(); ++y) {
        for (int x = 0; x < groesse.width(); ++x)
            bild.setPixel(x, y, qRgb(10 + 7 * x, 10 + 7 * y, 100));
    }
    return bild;
}

// Four quadrants: red, green / blue, black.
QImage viertel(QSize groesse)
{
    QImage bild(groesse, QImage::Format_ARGB32);
    // Integer halves: for 16 x 16 each quadrant is 8 x 8.
    const int w = groesse.width() / 2;
    const int h = groesse.height() / 2;
    for (int y = 0; y < groesse.height(); ++y) {
        for (int x = 0; x < groesse.width(); ++x)
            bild.setPixel(x, y, y < h ? (x < w ? qRgb(255, 0, 0) : qRgb(0, 255, 0)) : (x < w ? qRgb(0, 0, 255) : qRgb(0, 0, 0)));
    }
    return bild;
}

// pixel() maps every fully transparent pixel to 0, so tests compare transparency without caring
// about its colour channels.
constexpr QRgb kDurchsichtig = 0;

QRgb pixel(const QImage &bild, QPoint p)
{
    const QRgb farbe = bild.pixel(p);
    return qAlpha(farbe) == 0 ? kDurchsichtig : farbe;
}

} // namespace

// Traced: (32 - 18) / 2 = 7, so probe (9, 3) reads source (16, 10), that is 10 + 7 * 16 = 122 and
// 10 + 7 * 10 = 80. For 20 x 12 the offset is (1, -3), so glyph row 2 is source row -1, outside
// the icon.
TEST(SymbolGlyph, LargeIconsAreCutToTheCentreUnscaled)
{
    struct {
        QSize symbol;
        QSize glyph;
        QSize ergebnis;
        QPoint probe;
        QRgb farbe;
    } const kCases[] = {
        // 32 x 32 on 16 x 16: the centre 18 x 18 from (7, 7).
        {{32, 32}, {16, 16}, {18, 18}, {0, 0}, qRgb(59, 59, 100)},
        {{32, 32}, {16, 16}, {18, 18}, {17, 17}, qRgb(178, 178, 100)},
        {{32, 32}, {16, 16}, {18, 18}, {9, 3}, qRgb(122, 80, 100)},
        // Of the same size: kept as it is.
        {{16, 16}, {16, 16}, {16, 16}, {0, 0}, qRgb(10, 10, 100)},
        {{16, 16}, {16, 16}, {16, 16}, {15, 4}, qRgb(115, 38, 100)},
        // As wide but lower: its own size.
        {{16, 10}, {16, 16}, {16, 10}, {15, 9}, qRgb(115, 73, 100)},
        // Wider only: 18 x 18 from (1, -3); the rows above the icon show the face, transparent.
        {{20, 12}, {16, 16}, {18, 18}, {0, 3}, qRgb(17, 10, 100)},
        {{20, 12}, {16, 16}, {18, 18}, {0, 2}, kDurchsichtig},
        {{20, 12}, {16, 16}, {18, 18}, {17, 14}, qRgb(136, 87, 100)},
        {{20, 12}, {16, 16}, {18, 18}, {17, 15}, kDurchsichtig},
    };
    for (const auto &c : kCases) {
        const QImage glyph = SymbolGlyph(QPixmap::fromImage(muster(c.symbol)), c.glyph, kFlaeche).toImage();
        EXPECT_EQ(glyph.size(), c.ergebnis) << c.symbol.width() << "x" << c.symbol.height();
        EXPECT_EQ(pixel(glyph, c.probe), c.farbe) << c.symbol.width() << "x" << c.symbol.height() << " at "
                                                   << c.probe.x() << "," << c.probe.y();
    }
}

// A 16 x 16 image to 20 x 20 is scaled up; quadrant borders fall near row and column 10, so probes
// 8 and 11 lie on either side.
TEST(SymbolGlyph, SmallIconsAreStretchedAndTheFaceIsTransparent)
{
    const QImage glyph = SymbolGlyph(QPixmap::fromImage(viertel({16, 16})), {20, 20}, kFlaeche).toImage();
    ASSERT_EQ(glyph.size(), QSize(20, 20));
    struct {
        QPoint probe;
        QRgb farbe;
    } const kCases[] = {
        {{0, 0}, qRgb(255, 0, 0)}, {{8, 8}, qRgb(255, 0, 0)},    {{19, 0}, qRgb(0, 255, 0)}, {{11, 8}, qRgb(0, 255, 0)},
        {{0, 19}, qRgb(0, 0, 255)}, {{8, 11}, qRgb(0, 0, 255)}, {{19, 19}, qRgb(0, 0, 0)},  {{11, 11}, qRgb(0, 0, 0)},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(pixel(glyph, c.probe), c.farbe) << c.probe.x() << "," << c.probe.y();

    // No icon: a glyph of the face colour, all of it transparent.
    const QImage leer = SymbolGlyph(QPixmap(), {16, 16}, kFlaeche).toImage();
    ASSERT_EQ(leer.size(), QSize(16, 16));
    EXPECT_EQ(pixel(leer, {0, 0}), kDurchsichtig);
    EXPECT_EQ(pixel(leer, {15, 15}), kDurchsichtig);

    // A face-coloured pixel of the icon is transparent too.
    QImage mitFlaeche = muster({16, 16});
    mitFlaeche.setPixel(3, 4, kFlaeche.rgb());
    const QImage glyph2 = SymbolGlyph(QPixmap::fromImage(mitFlaeche), {16, 16}, kFlaeche).toImage();
    EXPECT_EQ(pixel(glyph2, {3, 4}), kDurchsichtig);
    EXPECT_EQ(pixel(glyph2, {4, 4}), qRgb(38, 38, 100));
}

namespace {

// An icon theme, desktop files and MIME associations under the test's XDG folders.
class SymbolTest : public UmgebungTest {
protected:
    // Writes an hicolor theme with three fixed-size folders, two application icons, a text-plain
    // MIME icon, and an association of text/plain with linktest.desktop.
    SymbolTest()
    {
        ordner.schreibe(QStringLiteral("data/icons/hicolor/index.theme"),
                        "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps,16x16/apps,16x16/mimetypes\n\n"
                        "[32x32/apps]\nSize=32\nType=Fixed\n\n[16x16/apps]\nSize=16\nType=Fixed\n\n"
                        "[16x16/mimetypes]\nSize=16\nType=Fixed\n");
        bild(QStringLiteral("data/icons/hicolor/32x32/apps/linktest-editor.png"), muster({32, 32}));
        bild(QStringLiteral("data/icons/hicolor/16x16/apps/linktest-werkzeug.png"), viertel({16, 16}));
        bild(QStringLiteral("data/icons/hicolor/16x16/mimetypes/text-plain.png"), viertel({16, 16}));
        ordner.schreibe(QStringLiteral("config/mimeapps.list"), "[Default Applications]\ntext/plain=linktest.desktop\n");
    }
    // ordner.schreibe makes the file first and gives its full path; the PNG is then saved over it.
    QString bild(const QString &relativ, const QImage &inhalt)
    {
        const QString pfad = ordner.schreibe(relativ, {});
        EXPECT_TRUE(inhalt.save(pfad, "PNG"));
        return pfad;
    }
    // Rewrites the desktop file of the associated program, so each case can give it another Icon
    // entry.
    void anwendung(const QByteArray &symbol)
    {
        ordner.schreibe(QStringLiteral("data/applications/linktest.desktop"),
                        "[Desktop Entry]\nType=Application\nExec=" START_HELFER " %f\nIcon=" + symbol + "\n");
    }
};

} // namespace

// The icon is found by theme name, by absolute file path, or, when the theme lacks the name, by
// the MIME type; that last one's red top-left quadrant tells it apart.
TEST_F(SymbolTest, IconOfTheAssociatedProgramFromTheTheme)
{
    const QString brief = ordner.schreibe(QStringLiteral("dokumente/brief.txt"), "Text\n");
    const QString eigenes = bild(QStringLiteral("bilder/eigenes.png"), muster({24, 24}));
    struct {
        QByteArray symbol; // Icon of the associated program's desktop file
        QSize groesse;
        QRgb links_oben;
    } const kCases[] = {
        {"linktest-editor", {32, 32}, qRgb(10, 10, 100)},
        {QFile::encodeName(eigenes), {24, 24}, qRgb(10, 10, 100)},
        // An icon that the theme lacks: the MIME type's.
        {"linktest-fehlt", {16, 16}, qRgb(255, 0, 0)},
    };
    for (const auto &c : kCases) {
        anwendung(c.symbol);
        const QImage symbol = ZugeordnetesSymbol(brief).toImage();
        EXPECT_EQ(symbol.size(), c.groesse) << c.symbol.constData();
        EXPECT_EQ(symbol.pixel(0, 0), c.links_oben) << c.symbol.constData();
    }
}

TEST_F(SymbolTest, ProgramsShowTheIconOfTheirNameAndButtonsTheGlyph)
{
    anwendung("linktest-editor");
    const QString werkzeug = ordner.schreibe(QStringLiteral("bin/linktest-werkzeug"), "#!/bin/sh\n");
    // The owner execute bit makes the file count as a program, whose icon comes from its own name
    // in the theme.
    QFile::setPermissions(werkzeug, QFile::permissions(werkzeug) | QFileDevice::ExeOwner);
    const QString brief = ordner.schreibe(QStringLiteral("dokumente/brief.txt"), "Text\n");

    EXPECT_EQ(ZugeordnetesSymbol(werkzeug).size(), QSize(16, 16));
    EXPECT_TRUE(ZugeordnetesSymbol(ordner.schreibe(QStringLiteral("daten.marvik"), QByteArray("\x00\x01\xff", 3))).isNull());

    // On a button: the 16 x 16 program icon stretched to 20 x 20, the 32 x 32 editor
    // icon cut to 18 x 18; parameters behind "?" play no part.
    QToolButton knopf;
    // The 16 x 16 program icon is stretched to the full 20 x 20, so its bottom-right pixel is in
    // the black quadrant.
    SymbolSetzen(&knopf, werkzeug + QStringLiteral("?-x /a.txt"), {20, 20});
    EXPECT_EQ(knopf.iconSize(), QSize(20, 20));
    EXPECT_EQ(knopf.icon().pixmap(knopf.iconSize()).toImage().pixel(19, 19), qRgb(0, 0, 0));
    // The editor's 32 x 32 icon on a 16 x 16 glyph is cut to 18 x 18; the button takes the glyph's
    // size, and pixel (0, 0) is source (7, 7).
    SymbolSetzen(&knopf, brief + QStringLiteral("?-p"), {16, 16});
    EXPECT_EQ(knopf.iconSize(), QSize(18, 18));
    EXPECT_EQ(knopf.icon().pixmap(knopf.iconSize()).toImage().pixel(0, 0), qRgb(59, 59, 100));
}
