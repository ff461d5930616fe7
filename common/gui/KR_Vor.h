#pragma once

#include "KrForm.h"

#include <QImage>
#include <QPageLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class TKR_Vorschau;
}

// Size and place of the page image in the scroll box, in pixels.
struct t_BildLage {
    int breite = 0;
    int hoehe = 0;
    int links = 0;
    friend bool operator==(const t_BildLage &, const t_BildLage &) = default;
};

// Whole page: the sheet (sides in the ratio of the square root of 2, upright or lying)
// takes the client height and stands in the middle of the box's width.
[[nodiscard]] t_BildLage GanzeSeiteEinpassen(int clientHoehe, int boxBreite, QPageLayout::Orientation ausrichtung);
// Page width: the sheet takes the client width; outside the resize handler the image is
// 16 pixels narrower, room for the vertical scroll bar.
[[nodiscard]] t_BildLage SeitenbreiteEinpassen(int clientBreite, QPageLayout::Orientation ausrichtung,
                                               bool imResize);

// The page preview: shows one page at a time of a printout whose pages the caller draws
// on the page image (Bild) in its page routine. The operator pages with the buttons or
// Page Up and Page Down, switches between whole page and page width, and closes with
// Escape. The sheet lies as the last printer setup left it (SeitenAusrichtung).
// Translated with the text base 20800. Shown as a window that is not modal and not
// stay-on-top, above the window that owns it (its parent).
class TKR_Vorschau : public TKrForm<TKR_Vorschau, QWidget, Ui::TKR_Vorschau> {
    Q_OBJECT
public:
    // Draws page p (1-based) on Bild().
    using t_SeitenRoutine = std::function<void(int seite)>;

    // The first form created becomes KR_Vorschau.
    explicit TKR_Vorschau(QWidget *parent = nullptr);
    ~TKR_Vorschau() override;

    // Shows the preview (not modal, maximised) at the start page with the page count and
    // the routine; each call replaces all three.
    void Anzeigen(int startSeite, int seitenZahl, t_SeitenRoutine seiteZeichnen);
    // Goes to page p and draws it; outside 1 to SeitenZahl a beep and nothing changes.
    void GeheZuSeite(int seite);

    // The page image, white and exactly as large as the image component, while the page
    // routine runs.
    [[nodiscard]] QImage &Bild() { return m_bild; }
    [[nodiscard]] int AktSeite() const { return m_aktSeite; }
    [[nodiscard]] int SeitenZahl() const { return m_seitenZahl; }
    [[nodiscard]] int BildBreite() const { return m_bildBreite; }
    [[nodiscard]] int BildHoehe() const { return m_bildHoehe; }
    // The caption of the hidden label Abfrage_Label_0 ("Seitenvorschau").
    [[nodiscard]] QString VorschauTitel() const;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void FormCreate();
    void FormResize();
    void ErsteSeite_KnopfClick();
    void ZurueckBlaettern_KnopfClick();
    void VorBlaettern_KnopfClick();
    void LetzteSeite_KnopfClick();
    void SizeBoxChange();
    void SeitenStatus();
    void BildVorbereiten();
    void Einpassen();
    void aktuelleSeiteZeichnen();
    [[nodiscard]] bool tasteGedrueckt(int taste);

    int m_aktSeite = 0;
    int m_seitenZahl = 0;
    t_SeitenRoutine m_seiteZeichnen;
    int m_bildHoehe = 0;
    int m_bildBreite = 0;
    int m_bildLinks = 0;
    bool m_imResize = false;
    int m_startZoom = 1;
    // The resize handler is attached by the first Anzeigen.
    bool m_resizeAngemeldet = false;
    QImage m_bild;
};

// The program's page preview (null while there is none).
extern TKR_Vorschau *KR_Vorschau;
