#pragma once

#include "DruckFlaeche.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>

// The layout of a printed table: the contents of a string grid as pages with optional
// header lines, date and page number, a frame, column and row lines, the grid's title
// rows repeated on every page and as many data rows as fit; or the same table as a
// separated text file. All arithmetic is in integer pixels of the surface, which also
// measures the fonts. The printing component TKR_TabDruck (common gui) adds fonts,
// printer and grid on top of it.

// The output device of the printing units.
enum t_AusgabeGeraet : quint8 {
    AG_Bildschirm = 0, // any surface the caller gives
    AG_Vorschau = 1,   // the page image of the preview
    AG_Drucker = 2,    // the printer, or a text file with DruckInDatei
};

// Where date or page number stand on a page.
enum TSeitenNrPos : quint8 {
    sp_Ohne = 0, // not printed
    sp_ObenLinks,
    sp_ObenMitte,
    sp_ObenRechts,
    sp_UntenLeft,
    sp_UntenMitte,
    sp_UntenRechts,
};

// The pages to output: all, the selection (treated as the page numbers), or the page
// numbers Von_Seite to Bis_Seite.
enum class t_DruckBereich : quint8 { AlleSeiten, Auswahl, Seitenzahlen };

// The word in front of the page number ("Seite"); at most 20 characters are printed.
extern QString SeitenText;

class t_TabDruckLayout {
public:
    static constexpr int kMaxSpalten = 800;
    static constexpr int kMaxKopfZeilen = 10;
    static constexpr int kZellenLaenge = 255;

    t_TabDruckLayout() = default;
    virtual ~t_TabDruckLayout() = default;
    t_TabDruckLayout(const t_TabDruckLayout &) = delete;
    t_TabDruckLayout &operator=(const t_TabDruckLayout &) = delete;

    // Margins in pixels of the surface.
    int DruckSeitenRand_Links = 40;
    int DruckSeitenRand_Oben = 40;
    int DruckSeitenRand_Rechts = 40;
    int DruckSeitenRand_Unten = 40;
    // Added to the page number that is printed.
    quint16 Offset_SeiteNr = 0;
    // Size of the surface in pixels.
    int Breite = 0;
    int Hoehe = 0;
    t_AusgabeGeraet AusgabeGeraet = AG_Bildschirm;
    // Write a text file instead of drawing; only together with AG_Drucker.
    bool DruckInDatei = false;
    QString DruckDateiName;
    // Alignment of cell texts and header lines.
    t_Ausrichtung Ausrichtung = t_Ausrichtung::Mitte;
    t_DruckBereich Druck_Bereich = t_DruckBereich::AlleSeiten;
    quint16 Von_Seite = 1;
    quint16 Bis_Seite = 99;
    bool Rahmen = true;
    bool Spalten_Trennlinien = true;
    bool Zeilen_Trennlinien = true;
    // Horizontal cell margin and column gap in pixels.
    int Luecke_Senkrecht = 10;
    // Vertical gap: a percentage added to text heights where line pitches are formed,
    // and pixels where text and lines are placed.
    int Luecke_Waagerecht = 20;
    TSeitenNrPos Position_SeitenNr = sp_UntenMitte;
    TSeitenNrPos Position_Datum = sp_UntenLeft;
    // The date text that is printed.
    QString Datums_Label;

    // Appends a header line (its first 255 characters); of more than 10 the oldest goes.
    void KopfZeile(const QString &text);
    // The last header line; empty when there is none.
    [[nodiscard]] QString KopfZeile() const;
    void KopfZeilenLoeschen();

    // Outputs the table: with AG_Drucker and DruckInDatei it writes the file DruckDateiName
    // (";" separates the cells when its extension is CSV in any case, else TAB), otherwise
    // it draws the pages Von_Seite to Bis_Seite (all pages with AlleSeiten) on the surface.
    // Any device but AG_Drucker clears DruckInDatei. With AG_Drucker each further drawn
    // page is started with NeueSeite, the other devices show one page at a time and clear
    // the surface instead. False when the file cannot be written (an empty name
    // included), no surface is given, or the printer fails.
    [[nodiscard]] bool Drucken(const t_DruckTabelle &tabelle, t_DruckFlaeche *flaeche);

    // The number of pages that Drucken draws for the table with all pages, with the
    // surface's fonts and the current size and settings; nothing is drawn. 0 for a table
    // without data rows.
    [[nodiscard]] int SeitenZaehlen(const t_DruckTabelle &tabelle, t_DruckFlaeche &flaeche);

protected:
    // Called after every row of a printout or file, so that a window can stay alive
    // during long outputs.
    virtual void Zwischendurch() {}

private:
    enum class Art { Zeichnen, Datei, Zaehlen };

    // One pass over the table; false when the printer failed.
    bool ausgeben(const t_DruckTabelle &tabelle, t_DruckFlaeche *flaeche, Art art);
    void spaltenPositionen(const t_DruckTabelle &tabelle);
    void seitenAnfang(const t_DruckTabelle &tabelle, int zeile);
    void seitenKopf(const t_DruckTabelle &tabelle);
    void spaltenTitel(const t_DruckTabelle &tabelle);
    void datenZeile(const t_DruckTabelle &tabelle, int zeile);
    void zellen(const t_DruckTabelle &tabelle, int zeile, t_DruckSchrift schrift, int textY, int unten);
    [[nodiscard]] bool neueSeite(bool mehrZeilen);
    [[nodiscard]] bool seiteVoll() const;
    [[nodiscard]] bool seiteGezeigt() const;
    void dateiZeile(const t_DruckTabelle &tabelle, int zeile);

    [[nodiscard]] int aufschlag(int wert) const;
    [[nodiscard]] int textVersatz(int start, int hoehe) const;

    QStringList m_kopfZeilen; // oldest first

    // The state of one pass.
    Art m_art = Art::Zeichnen;
    t_DruckFlaeche *m_flaeche = nullptr;
    QByteArray m_datei;
    char m_trennzeichen = '\t';
    int m_von = 1;
    int m_bis = 99;
    int m_titelZeilen = 1;
    int m_datenOben = 0;
    int m_zeichenBreite = 0;
    int m_zeilenabstand = 0;
    int m_seitenZeile = 0;
    int m_seiteNr = 1;
    int m_titelHoehe = 0;
    int m_kopfzeilenHoehe = 0;
    int m_druckHoehe = 0;
    int m_druckBreite = 0;
    int m_tabellenUnten = 0;
    int m_letzteSpalte = -1;
    // Visible columns laid out: column n (1-based) shows grid column m_spalte[n] between
    // the edges m_spaltenPos[n - 1] and m_spaltenPos[n], relative to the left margin.
    int m_spaltenAnzahl = 0;
    std::array<int, kMaxSpalten + 1> m_spaltenPos {};
    std::array<int, kMaxSpalten + 1> m_spalte {};
};
