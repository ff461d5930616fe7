/*
 * Finds the icon associated with a link's path and turns it into a tool button glyph.
 * ZugeordnetesSymbol first makes sure an icon theme is available. It then tries the program's
 * theme icon or the icon of the path's desktop association, falls back to the MIME type icon, and
 * renders the result at 32 x 32. SymbolGlyph fits that pixmap onto a filled background and masks
 * the background colour out. SymbolSetzen chains both steps for a button, using the button face
 * colour as the background so that the mask lets the face show through.
 */
#include "KR_LinkSymbol.h"

#include "DesktopAssociation.h"
#include "KR_LinkListe.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QPainter>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// Without a desktop (offscreen, minimal platforms) Qt knows no icon theme. The
// freedesktop defaults stand in then; the folders are read afresh for every lookup, as
// the environment names them.
void SymbolThemaEinrichten()
{
    // A static initialised once, on the first call, so only a theme name the platform set before
    // then counts as the desktop's; the hicolor name set further down does not change this flag,
    // and the function keeps checking on later calls.
    static const bool vonDerPlattform = !QIcon::themeName().isEmpty();
    if (vonDerPlattform)
        return;
    QStringList ordner{QDir::homePath() + QStringLiteral("/.icons")};
    for (const QString &daten : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        ordner.append(daten + QStringLiteral("/icons"));
    // Assigned only when the list differs, so repeated lookups in an unchanged environment leave
    // the theme settings as they are.
    if (QIcon::themeSearchPaths() != ordner)
        QIcon::setThemeSearchPaths(ordner);
    if (QIcon::themeName() != QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("hicolor"));
}

// An icon named in a desktop file: an absolute file or a name in the icon theme.
QIcon SymbolAusName(const QString &name)
{
    if (name.isEmpty())
        return {};
    // An absolute path that is not a regular file, such as a missing file or a folder, gives a
    // null icon so that the MIME fallback applies.
    if (QFileInfo(name).isAbsolute())
        return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
    return QIcon::fromTheme(name);
}

QIcon MimeSymbol(const QString &pfad)
{
    const QMimeType typ = QMimeDatabase().mimeTypeForFile(pfad);
    // The specific MIME icon comes first, then the generic icon of its family.
    QIcon symbol = QIcon::fromTheme(typ.iconName());
    return symbol.isNull() ? QIcon::fromTheme(typ.genericIconName()) : symbol;
}

} // namespace

QPixmap ZugeordnetesSymbol(const QString &pfad)
{
    SymbolThemaEinrichten();
    // For a path that resolves to a program, its bare file name is the theme icon name, e.g.
    // /usr/bin/editor looks up the theme icon "editor".
    const t_LinkAufruf aufruf = LinkAufruf(pfad);
    QIcon symbol;
    if (!aufruf.programm.isEmpty()) {
        symbol = QIcon::fromTheme(QFileInfo(aufruf.programm).fileName());
    } else if (const auto zuordnung = platform::findAssociation(pfad)) {
        symbol = SymbolAusName(zuordnung->icon);
    }
    if (symbol.isNull())
        symbol = MimeSymbol(pfad);
    // A device pixel ratio of 1.0 makes the size real pixels; an icon with no 32 x 32 form may
    // come back smaller.
    return symbol.isNull() ? QPixmap() : symbol.pixmap(QSize(kGrossesSymbol, kGrossesSymbol), 1.0);
}

QPixmap GlyphVorbereiten(QSize groesse, const QColor &flaeche)
{
    QPixmap glyph(groesse);
    glyph.fill(flaeche);
    return glyph;
}

QPixmap GlyphZuschneiden(const QPixmap &glyph, QSize symbol, const QColor &flaeche)
{
    // The part is two pixels larger than the symbol size, e.g. a 40 x 40 glyph cut for 16 x 16
    // gives an 18 x 18 part that starts at x = y = (40 - 18) / 2 = 11.
    const QSize teil = symbol + QSize(2, 2);
    const int x = (glyph.width() - teil.width()) / 2;
    const int y = (glyph.height() - teil.height()) / 2;
    QPixmap ausschnitt = GlyphVorbereiten(teil, flaeche);
    QPainter maler(&ausschnitt);
    // Drawing at the negative offset moves the centre part to the origin of the new pixmap;
    // wherever the glyph does not cover it, the fill colour stays.
    maler.drawPixmap(-x, -y, glyph);
    return ausschnitt;
}

QPixmap SymbolGlyph(const QPixmap &symbol, QSize groesse, const QColor &flaeche)
{
    QPixmap glyph = GlyphVorbereiten(groesse, flaeche);
    if (!symbol.isNull()) {
        // Only an icon smaller in both directions is scaled; e.g. 16 x 16 into 20 x 20 is
        // stretched, while 32 x 16 into 20 x 20 is kept at 32 x 16 and then cut to 22 x 22,
        // starting at x = 5, y = -3.
        if (symbol.width() < groesse.width() && symbol.height() < groesse.height()) {
            QPainter maler(&glyph);
            maler.setRenderHint(QPainter::SmoothPixmapTransform);
            maler.drawPixmap(glyph.rect(), symbol);
        } else {
            glyph = GlyphVorbereiten(symbol.size(), flaeche);
            QPainter(&glyph).drawPixmap(0, 0, symbol);
            if (symbol.width() > groesse.width() || symbol.height() > groesse.height())
                glyph = GlyphZuschneiden(glyph, groesse, flaeche);
        }
    }
    // Every pixel of exactly this colour becomes transparent, including pixels of that colour
    // inside the icon itself.
    glyph.setMask(glyph.createMaskFromColor(flaeche, Qt::MaskInColor));
    return glyph;
}

void SymbolSetzen(QToolButton *knopf, const QString &wert, QSize groesse)
{
    // Everything from the first "?" on is dropped; a value without "?" is used whole.
    const QString pfad = wert.section(u'?', 0, 0);
    const QPixmap glyph = SymbolGlyph(ZugeordnetesSymbol(pfad), groesse, knopf->palette().color(QPalette::Button));
    knopf->setIcon(QIcon(glyph));
    // The glyph can be larger than groesse, by two pixels after a cut or more for an icon kept at
    // its own size, so the icon size is taken from the glyph.
    knopf->setIconSize(glyph.size());
}
