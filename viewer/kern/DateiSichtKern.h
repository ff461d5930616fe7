#pragma once

#include "Blockscan.h"
#include "HexZeile.h"
#include "Nebenlauf.h"
#include "SeitenPuffer.h"
#include "SichtSchnittstelle.h"
#include "SichtTypen.h"
#include "ZeilenIndex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The file model of the viewer's display: keeps one file open for reading, holds a small
// cache of its pages and delivers one line at a time, as text (text mode) or as a row of
// 16 bytes (hex mode). The view asks it for the text of a line and for the highest valid
// line not above a given one; the lines are counted only as far as the view has needed.
//
// No widgets: the view that shows the lines is reached through t_SichtSchnittstelle. Every
// operation that reads the file raises the viewer's I/O error (EFehler, see
// ViewerIOError.h) when reading fails; the file stays open then.
//
// Long walks over the file (a count over many blocks, a search) run beside the interface
// (t_Nebenlauf): the operations below return when they are done, while the view waits
// and paints. Painting itself never waits (ZeileOhneWarten): a line it cannot have yet is
// counted beside the interface meanwhile, and the view paints anew when that count has
// ended. All members are called on the interface thread. An operation asked for while
// another one's walk runs (from a timer or a queued call during the view's wait) raises
// the I/O error kViewerBelegt instead of walking.
class TDateiSichtKern {
public:
    static constexpr int kZeilenPuffer = 1024; // a text line shows at most 1023 characters

    // The sizes that tests may make small.
    struct t_Masse {
        int seitenGroesse = 4096;
        t_Offset punktAbstand = t_Offset(1) << 20; // bytes between known places while counting
        qsizetype blockGroesse = t_Blockscan::kBlockGroesse; // bytes of a block of long scans
    };

    explicit TDateiSichtKern(t_SichtSchnittstelle *sicht = nullptr);
    TDateiSichtKern(t_SichtSchnittstelle *sicht, t_Masse masse);
    ~TDateiSichtKern();
    TDateiSichtKern(const TDateiSichtKern &) = delete;
    TDateiSichtKern &operator=(const TDateiSichtKern &) = delete;

    // The file, exactly as given. Setting it closes the file and, when it was open, opens
    // the new one.
    [[nodiscard]] const QString &FileName() const { return m_name; }
    void SetFileName(const QString &name);

    // Opening with a name raises the viewer's I/O error when the file cannot be opened and
    // leaves the model closed. Without a name it does nothing.
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    void SetIsOpen(bool offen);

    [[nodiscard]] bool InHexMode() const { return m_hex; }
    void SetInHexMode(bool hex);

    // In hex rows, bytes below 32 and from 128 on show as ".".
    [[nodiscard]] bool FilterChars() const { return m_filter; }
    void SetFilterChars(bool filter);

    // Page slots of the cache, kept within 2 to 512.
    [[nodiscard]] int BufferPageCount() const { return m_puffer.slotAnzahl(); }
    void SetBufferPageCount(int anzahl) { m_puffer.setzeSlots(anzahl); }

    // 0 while closed.
    [[nodiscard]] t_Offset FileSize() const { return m_groesse; }

    // The number of lines in the current mode: 0 while closed, kZeilenOffen while the
    // lines of a text file are not all counted (for good in an empty file).
    [[nodiscard]] t_Zeile LineCount() const;

    // The characters of a line: at most 1023, a zero byte as a blank, without the break;
    // in hex mode the row of t_HexZeile. Empty for a line that does not exist. The text
    // stays valid until the next call that fetches a line.
    QByteArrayView LineText(t_Zeile zeile);

    // The highest valid line not above the given one, counting lines as far as needed;
    // kZeilenOffen counts them all. 0 while closed and for an empty file.
    t_Zeile ClampLine(t_Zeile zeile);

    // For painting: the text of a line as LineText gives it, without waiting for a long
    // walk. Nothing for a line that does not exist, and for one that needs a long count
    // first: that count then runs beside the interface (toward the highest line asked for
    // meanwhile), and once it has been taken over (NebenlaufAbschliessen) the view is
    // told to paint anew.
    std::optional<QByteArrayView> ZeileOhneWarten(t_Zeile zeile);

    // Takes over a count that ZeileOhneWarten started, once the view has heard that it
    // ended (t_SichtSchnittstelle::NebenlaufFertig); nothing when none has ended. Raises the
    // viewer's I/O error when that count could not read the file.
    void NebenlaufAbschliessen();

    // Walks the text lines from a place (a line and a column within its bytes) towards the
    // end or the start of the file, counting them on the way, until the pattern is found
    // (see t_ZeilenIndex::durchsuche); the match's line becomes known.
    std::optional<t_ZeilenIndex::t_Treffer> Durchsuche(t_Position ab, t_ZeilenIndex::t_Richtung richtung,
                                                       const t_Horspool &muster);

    // The line with tabs expanded to tabSize, as printed: at most kapazitaet - 1
    // characters.
    QByteArray PrintLine(t_Zeile zeile, int tabSize, int kapazitaet = kZeilenPuffer);

    // The layout of the hex rows of the open file.
    [[nodiscard]] t_HexZeile HexLayout() const { return t_HexZeile(m_groesse); }

    // The cached page that holds the offset (0 <= offset < FileSize()). Valid until the
    // next read.
    t_Seite SeiteBei(t_Offset offset) { return m_puffer.seiteBei(offset); }

    // Runs a walk of the block reader over the raw bytes of the open file for an
    // operation (lauf calls one walk of it): as the model's own long walks, its rest runs
    // beside the interface while the view waits, so its handler must touch nothing that
    // painting reads.
    void Blocklauf(const std::function<void(t_Blockscan &)> &lauf);

    // For long operations of the view's side: the busy cursor shows while a
    // t_Beschaeftigt on it lives.
    t_Beschaeftigung &Beschaeftigung() { return m_beschaeftigung; }

private:
    void oeffnen();
    void schliessen();
    void vergissZeile() { m_pufferZeile = -1; }
    t_Zeile letzteZeile() const;
    t_Punkt findeZeile(t_Zeile zeile);
    t_Zeile caretZeile() const { return m_sicht ? m_sicht->CaretLine() : 0; }
    // Hex rows show a tab as "." (while the view expands tabs).
    bool tabPunkt() const { return !m_sicht || m_sicht->ExpandTabs(); }
    enum class t_Warten { Nein, Ja };
    std::optional<QByteArrayView> zeileHolen(t_Zeile zeile, t_Warten warten);
    std::optional<t_Punkt> findeOhneWarten(t_Zeile zeile);
    QByteArrayView textAb(t_Punkt anfang, t_Zeile zeile);
    QByteArrayView hexZeile(t_Zeile zeile);
    void meldeZuruecksetzen();
    void meldeGezaehlt();
    template <typename F> void blocklauf(F &&lauf);
    void zaehleBeiseite(const t_ZeilenIndex::t_Zaehlstand &von, t_Zeile ziel);
    void zielHeben(t_Zeile ziel);
    void hintergrundUebernehmen();
    void hintergrundAnhalten();
    void hintergrundVerwerfen();

    t_SichtSchnittstelle *m_sicht;
    t_Beschaeftigung m_beschaeftigung;
    t_SeitenPuffer m_puffer;
    t_Blockscan m_bloecke;
    t_ZeilenIndex m_index;
    QString m_name;
    int m_fd = -1;
    t_Offset m_groesse = 0;
    bool m_hex = false;
    bool m_filter = true;

    // The line fetched last, returned again without reading while it is asked for.
    std::array<char, kZeilenPuffer> m_zeile{};
    int m_zeilenLaenge = 0;
    t_Zeile m_pufferZeile = -1;
    bool m_pufferTabPunkt = false; // a hex row was made with tabs shown as "."

    bool m_gemeldet = false;   // the view heard that the text lines are all counted
    bool m_imLauf = false;     // an operation's walk runs (it may wait beside the interface)
    bool m_ausstehend = false; // painting went without a line that a walk is still counting
    // The count that painting started beside the interface, until it is taken over.
    std::unique_ptr<t_ZeilenIndex::t_Zaehlung> m_hintergrund;
    // Last, so that a walk that still runs ends before what it reads goes.
    t_Nebenlauf m_nebenlauf;
};
