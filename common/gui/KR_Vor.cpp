/*
 * Implements the print preview window, which shows one page at a time as an image sized to the
 * scroll box and redrawn by a callback passed to Anzeigen. Anzeigen sets the page count and the
 * callback, sizes the image and goes to the start page. The page buttons, PageUp/PageDown and the
 * zoom box lead to the current page being drawn again on a fresh white image. Once Anzeigen has
 * run, a resize of the scroll box's viewport resizes and redraws the image through the event
 * filter.
 */
#include "KR_Vor.h"

#include "ui_KR_Vor.h"

#include "Bediener.h"
#include "Kr_TbPrt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <cmath>

TKR_Vorschau *KR_Vorschau = nullptr;

namespace {

// The page's height-to-width ratio is taken as the square root of 2, the ISO A-series ratio,
// whatever the paper size.
constexpr double kWurzel2 = 1.4142135623730951;

// Rounded to the nearest integer, halves to even.
int runden(double wert)
{
    // e.g. 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(wert));
}

// The zoom modes, the indices of the zoom list.
constexpr int kGanzeSeite = 0;

} // namespace

t_BildLage GanzeSeiteEinpassen(int clientHoehe, int boxBreite, QPageLayout::Orientation ausrichtung)
{
    t_BildLage lage;
    lage.hoehe = clientHoehe;
    // e.g. a client height of 1000 gives a width of 707 in portrait and 1414 in landscape; links
    // centres the page in the box and is negative when the page is wider than the box.
    lage.breite = runden(ausrichtung == QPageLayout::Landscape ? clientHoehe * kWurzel2 : clientHoehe / kWurzel2);
    lage.links = (boxBreite - lage.breite) / 2;
    return lage;
}

t_BildLage SeitenbreiteEinpassen(int clientBreite, QPageLayout::Orientation ausrichtung, bool imResize)
{
    t_BildLage lage;
    lage.hoehe = runden(ausrichtung == QPageLayout::Landscape ? clientBreite / kWurzel2 : clientBreite * kWurzel2);
    // Outside a resize, 16 pixels come off the width; e.g. a client width of 800 gives 784 x 1131
    // in portrait, the height taken from the full width.
    lage.breite = imResize ? clientBreite : clientBreite - 16;
    return lage;
}

TKR_Vorschau::TKR_Vorschau(QWidget *parent)
    : TKrForm(this, KR_Vorschau, 20800, parent)
{
    FormCreate();
}

TKR_Vorschau::~TKR_Vorschau() = default;

void TKR_Vorschau::FormCreate()
{
    // A window of its own that a window manager keeps above the window owning it (a
    // dialog, not modal), also when that one stays on top.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    m_resizeAngemeldet = false;
    m_imResize = false;
    m_aktSeite = 0;
    // Zoom index 1 is the one preselected when the zoom box is first filled.
    m_startZoom = 1;
    ui->ErsteSeite_Knopf->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->ZurueckBlaettern_Knopf->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->VorBlaettern_Knopf->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    ui->LetzteSeite_Knopf->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    ui->StatusBar->showMessage(QStringLiteral("Seite x von y          "));
    connect(ui->ErsteSeite_Knopf, &QToolButton::clicked, this, &TKR_Vorschau::ErsteSeite_KnopfClick);
    connect(ui->ZurueckBlaettern_Knopf, &QToolButton::clicked, this, &TKR_Vorschau::ZurueckBlaettern_KnopfClick);
    connect(ui->VorBlaettern_Knopf, &QToolButton::clicked, this, &TKR_Vorschau::VorBlaettern_KnopfClick);
    connect(ui->LetzteSeite_Knopf, &QToolButton::clicked, this, &TKR_Vorschau::LetzteSeite_KnopfClick);
    connect(ui->SizeBox, &QComboBox::currentIndexChanged, this, &TKR_Vorschau::SizeBoxChange);
    // The page follows the size of the scroll box's client area.
    ui->ScrollBox->viewport()->installEventFilter(this);
    // The form sees the keys before the control that has the focus.
    qApp->installEventFilter(this);
}

QString TKR_Vorschau::VorschauTitel() const
{
    return ui->Abfrage_Label_0->text();
}

void TKR_Vorschau::Anzeigen(int startSeite, int seitenZahl, t_SeitenRoutine seiteZeichnen)
{
    // The zoom box and the tool tips are filled from ListBox1 and ListBox2 on the first call only;
    // the blocker keeps the filling from triggering SizeBoxChange.
    if (ui->SizeBox->count() == 0) {
        const QSignalBlocker still(ui->SizeBox);
        for (int i = 0; i < ui->ListBox1->count(); ++i)
            ui->SizeBox->addItem(ui->ListBox1->item(i)->text());
        ui->SizeBox->setCurrentIndex(m_startZoom);
        QToolButton *const knoepfe[] = {ui->ErsteSeite_Knopf, ui->ZurueckBlaettern_Knopf, ui->VorBlaettern_Knopf,
                                        ui->LetzteSeite_Knopf};
        // There are at most four tool tips, fewer when ListBox2 has fewer items.
        for (int i = 0; i < 4 && i < ui->ListBox2->count(); ++i)
            knoepfe[i]->setToolTip(ui->ListBox2->item(i)->text());
    }
    // Stays 0 until GeheZuSeite accepts a page, so that a redraw before then calls no callback.
    m_aktSeite = 0;
    m_seitenZahl = seitenZahl;
    m_seiteZeichnen = std::move(seiteZeichnen);
    // From here on, viewport resizes redraw the page.
    m_resizeAngemeldet = true;
    BildVorbereiten();
    // An out-of-range start page beeps and draws nothing.
    GeheZuSeite(startSeite);
    showMaximized();
    raise();
    activateWindow();
}

void TKR_Vorschau::GeheZuSeite(int seite)
{
    if (seite < 1 || seite > m_seitenZahl) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    m_aktSeite = seite;
    ui->Image->hide();
    SeitenStatus();
    aktuelleSeiteZeichnen();
    ui->Image->show();
}

// Draws the current page afresh on the image.
void TKR_Vorschau::aktuelleSeiteZeichnen()
{
    if (m_seiteZeichnen && m_aktSeite >= 1)
        m_seiteZeichnen(m_aktSeite);
    // The label shows a pixmap converted from m_bild, so it is set again after every drawing.
    ui->Image->setPixmap(QPixmap::fromImage(m_bild));
}

void TKR_Vorschau::ErsteSeite_KnopfClick()
{
    GeheZuSeite(1);
}

void TKR_Vorschau::ZurueckBlaettern_KnopfClick()
{
    GeheZuSeite(m_aktSeite - 1);
}

void TKR_Vorschau::VorBlaettern_KnopfClick()
{
    GeheZuSeite(m_aktSeite + 1);
}

void TKR_Vorschau::LetzteSeite_KnopfClick()
{
    GeheZuSeite(m_seitenZahl);
}

void TKR_Vorschau::SeitenStatus()
{
    ui->ErsteSeite_Knopf->setEnabled(m_aktSeite > 1);
    ui->ZurueckBlaettern_Knopf->setEnabled(m_aktSeite > 1);
    ui->LetzteSeite_Knopf->setEnabled(m_aktSeite < m_seitenZahl);
    ui->VorBlaettern_Knopf->setEnabled(m_aktSeite < m_seitenZahl);
    ui->StatusBar->showMessage(ui->Abfrage_Label_1->text() + u' ' + QString::number(m_aktSeite) + u' '
                               + ui->Abfrage_Label_2->text() + u' ' + QString::number(m_seitenZahl)
                               + QString(10, u' '));
}

void TKR_Vorschau::Einpassen()
{
    const QWidget *client = ui->ScrollBox->viewport();
    const t_BildLage lage =
        ui->SizeBox->currentIndex() == kGanzeSeite
            ? GanzeSeiteEinpassen(client->height(), ui->ScrollBox->width(), SeitenAusrichtung)
            : SeitenbreiteEinpassen(client->width(), SeitenAusrichtung, m_imResize);
    // The size is at least 1 x 1, so that an image can still be created for an empty client area;
    // a negative links becomes 0.
    m_bildBreite = std::max(lage.breite, 1);
    m_bildHoehe = std::max(lage.hoehe, 1);
    m_bildLinks = std::max(lage.links, 0);
    ui->Image->setGeometry(m_bildLinks, 0, m_bildBreite, m_bildHoehe);
    // The scroll content is at least as large as the client area and grows to hold the image,
    // which is what lets the box scroll.
    ui->ScrollInhalt->resize(std::max(client->width(), m_bildLinks + m_bildBreite),
                             std::max(client->height(), m_bildHoehe));
}

void TKR_Vorschau::BildVorbereiten()
{
    Einpassen();
    // Each new layout gets a fresh white image for the callback to paint the page onto.
    m_bild = QImage(m_bildBreite, m_bildHoehe, QImage::Format_RGB32);
    m_bild.fill(Qt::white);
}

void TKR_Vorschau::FormResize()
{
    // m_imResize keeps the filter from starting another FormResize while this one resizes the
    // content, and it makes page-width mode keep the full width.
    m_imResize = true;
    BildVorbereiten();
    aktuelleSeiteZeichnen();
    m_imResize = false;
}

void TKR_Vorschau::SizeBoxChange()
{
    ui->ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    BildVorbereiten();
    aktuelleSeiteZeichnen();
    ui->ScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

bool TKR_Vorschau::tasteGedrueckt(int taste)
{
    switch (taste) {
    case Qt::Key_PageUp: ZurueckBlaettern_KnopfClick(); return true;
    case Qt::Key_PageDown: VorBlaettern_KnopfClick(); return true;
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}

bool TKR_Vorschau::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == ui->ScrollBox->viewport() && ereignis->type() == QEvent::Resize) {
        if (m_resizeAngemeldet && !m_imResize)
            FormResize();
        // Returns false so that the viewport still handles its own resize.
        return false;
    }
    // Keys are taken from any widget of this window while the window is visible; keys not handled
    // pass on.
    if (ereignis->type() == QEvent::KeyPress && objekt->isWidgetType()
        && static_cast<QWidget *>(objekt)->window() == this && isVisible())
        return tasteGedrueckt(static_cast<QKeyEvent *>(ereignis)->key());
    return false;
}
