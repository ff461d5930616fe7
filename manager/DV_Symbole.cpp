/*
 * Gives a main-window action an icon chosen by its object name. Names in the first table get a
 * standard pixmap of the current application style. Names in the second table get a 16 by 16 badge
 * drawn here: a letter on a coloured rounded square. Any other name leaves the icon untouched.
 * Both tables are function-local statics, built on the first call and shared by all later ones.
 */
#include "DV_Symbole.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace {

// Draws a badge on a transparent 16 by 16 image: a rounded square filled with the colour and
// outlined in a darker shade of it, with the text centred in bold white 11-pixel type.
QIcon Buchstabe(const QString &text, const QColor &farbe)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(farbe);
    // darker(150) divides the colour's brightness by 1.5 for the outline.
    p.setPen(farbe.darker(150));
    // The half-pixel offset puts the 1-pixel outline on whole pixels, so antialiasing does not
    // smear it over two; 15 by 15 keeps it inside the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont schrift = p.font();
    schrift.setPixelSize(11);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, text);
    return QIcon(bild);
}

} // namespace

void SymbolSetzen(QAction *aktion)
{
    // The pairing of names and standard pixmaps is by look only, so print, for example, shows the
    // computer pixmap.
    static const QHash<QString, QStyle::StandardPixmap> standard = {
        {QStringLiteral("Aktion_Neu"), QStyle::SP_FileIcon},
        {QStringLiteral("Aktion_Oeffnen"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("Aktion_Schliessen"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("Aktion_Speichern"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Aktion_SpeichernUnter"), QStyle::SP_DriveFDIcon},
        {QStringLiteral("Aktion_Seitenansicht"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Aktion_Drucken"), QStyle::SP_ComputerIcon},
        {QStringLiteral("Aktion_Loeschen"), QStyle::SP_TrashIcon},
        {QStringLiteral("Aktion_Bearbeiten"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Aktion_NachUnten"), QStyle::SP_ArrowDown},
        {QStringLiteral("Aktion_NachOben"), QStyle::SP_ArrowUp},
        {QStringLiteral("Aktion_Starten"), QStyle::SP_MediaPlay},
        {QStringLiteral("Aktion_Stoppen"), QStyle::SP_MediaStop},
        {QStringLiteral("Aktion_SofortAusfuehren"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("Aktion_AutomatischAusfuehren"), QStyle::SP_BrowserReload},
        {QStringLiteral("Aktion_Anhalten"), QStyle::SP_MediaPause},
        {QStringLiteral("Aktion_Optionen"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Aktion_HilfeInhalt"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Aktion_HilfeSuche"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Aktion_HilfeUeber"), QStyle::SP_MessageBoxQuestion},
        {QStringLiteral("Aktion_Beenden"), QStyle::SP_DialogCancelButton},
    };
    // The letter and fill colour of one drawn badge.
    struct Zeichen {
        QString text;
        QColor farbe;
    };
    static const QHash<QString, Zeichen> buchstaben = {
        {QStringLiteral("Aktion_Hinzu"), {QStringLiteral("+"), QColor(0x2e, 0x7d, 0x32)}},
        {QStringLiteral("Aktion_Einfuegen"), {QStringLiteral("±"), QColor(0x2e, 0x7d, 0x32)}},
        {QStringLiteral("Aktion_Duplizieren"), {QStringLiteral("2"), QColor(0x55, 0x8b, 0x2f)}},
        {QStringLiteral("Aktion_Lumivar"), {QStringLiteral("L"), QColor(0x15, 0x65, 0xc0)}},
        {QStringLiteral("Aktion_Datenabruf"), {QStringLiteral("D"), QColor(0x00, 0x83, 0x8f)}},
        {QStringLiteral("Aktion_Corbalt"), {QStringLiteral("C"), QColor(0x6a, 0x1b, 0x9a)}},
        {QStringLiteral("Aktion_QuesSA"), {QStringLiteral("Q"), QColor(0xad, 0x14, 0x57)}},
        {QStringLiteral("Aktion_Mirtonel"), {QStringLiteral("M"), QColor(0xef, 0x6c, 0x00)}},
        {QStringLiteral("Aktion_Internet"), {QStringLiteral("I"), QColor(0x45, 0x5a, 0x64)}},
    };
    // The standard table is searched first, so a name in both tables would get the style icon. A
    // name in neither table, including an empty object name, changes nothing.
    const QString name = aktion->objectName();
    // The icon comes from the style in use at the time of the call.
    if (const auto s = standard.constFind(name); s != standard.constEnd())
        aktion->setIcon(QApplication::style()->standardIcon(*s));
    else if (const auto b = buchstaben.constFind(name); b != buchstaben.constEnd())
        aktion->setIcon(Buchstabe(b->text, b->farbe));
}
