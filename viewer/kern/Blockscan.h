#pragma once

#include "SichtTypen.h"

#include <functional>
#include <memory>
#include <vector>

class t_Horspool;

// Reads the open file in large blocks beside the page cache and scans them on several
// cores: the line breaks of a block and the matches of a pattern in it do not depend on
// any other block, so blocks are scanned at once and their results handed to the caller
// one by one in file order.
//
// The first block of a walk is a 64th of the others, and the first few blocks are the
// caller's alone; from there on the threads take the next block as soon as they are free,
// at most kFenster blocks ahead of the block the caller is handed, and no further ahead
// than the caller has come, so that a walk that stops early has read little ahead. The
// caller's thread scans too while it waits, so a thread that the machine holds back
// delays no one. Memory stays the same for any file: one block buffer per thread and
// kFenster results.
//
// A walk that meets a block that cannot be read raises the viewer's I/O error (EFehler)
// on the caller's thread when that block's turn comes; the blocks before it have been
// handed over by then.
class t_Blockscan {
public:
    static constexpr qsizetype kBlockGroesse = 256 * 1024;
    static constexpr int kFenster = 256;
    // The longest pattern a walk searches for.
    static constexpr int kMusterMax = 255;

    // arbeiter: the threads that scan, the caller's own included; 0 takes one per core the
    // process may run on (at most 6).
    explicit t_Blockscan(qsizetype blockGroesse = kBlockGroesse, int arbeiter = 0);
    ~t_Blockscan();
    t_Blockscan(const t_Blockscan &) = delete;
    t_Blockscan &operator=(const t_Blockscan &) = delete;

    [[nodiscard]] qsizetype blockGroesse() const { return m_blockGroesse; }
    // The threads that scan, the caller's own included.
    [[nodiscard]] int arbeiter() const { return m_arbeiter; }

    // Reads from the descriptor (owned by the caller) of a file of this size from now on.
    void verbinde(int fd, t_Offset dateiGroesse);

    // Who runs the rest of a walk once its first blocks (the caller's alone) are done, and
    // returns when it has ended: the file model runs it beside its interface. Without one,
    // the caller's thread does. The walk's handler (t_Weiter) then runs on that thread.
    using t_Rest = std::function<void(const std::function<void()> &rest)>;
    void setzeRest(t_Rest rest) { m_rest = std::move(rest); }

    enum class t_Zaehlen { Nein, Ja };

    // What one block [anfang, ende) of the file holds.
    struct t_Block {
        t_Offset anfang = 0;
        t_Offset ende = 0;
        // Forward: the first match that begins in the block; backward: the last one.
        // -1 without a match or without a pattern.
        t_Offset treffer = -1;
        // When counted: forward the line breaks in [anfang, treffer or ende), backward
        // those in [treffer or anfang, ende). A CR LF counts in the block of its CR.
        qint64 umbrueche = 0;
        // Forward, counted: where the lines after the last two of these breaks start (the
        // file size after a break that ends the file); -1 where there are fewer breaks.
        t_Offset zeilenAnfang = -1;
        t_Offset vorigerAnfang = -1;
        // The block's last byte is a CR.
        bool endetMitCR = false;
        int fehler = 0; // the viewer's I/O error code when the block could not be read
    };

    // Answers false to end the walk.
    using t_Weiter = std::function<bool(const t_Block &)>;

    // The blocks from ab to the end of the file, in order. A match of the pattern (when one
    // is given, of at most kMusterMax bytes) must end within the file.
    void vorwaerts(t_Offset ab, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter);

    // The blocks from bis down to the start of the file, last first. A match must end at or
    // before bis.
    void rueckwaerts(t_Offset bis, const t_Horspool *muster, t_Zaehlen zaehlen, const t_Weiter &weiter);

private:
    struct t_Auftrag;
    struct t_Gruppe;
    struct t_Lauf;

    [[nodiscard]] t_Offset abstand(qint64 i) const; // from the walk's start to block i
    [[nodiscard]] qint64 bloeckeFuer(t_Offset laenge) const;
    void bearbeite(const t_Auftrag &auftrag, t_Block &block, char *puffer) const;
    void laufe(const t_Auftrag &auftrag, const t_Weiter &weiter);

    qsizetype m_blockGroesse;
    qsizetype m_ersterBlock; // a 64th of a block, the first of each walk
    int m_arbeiter;
    int m_fd = -1;
    t_Offset m_groesse = 0;
    std::unique_ptr<char[]> m_eigenerPuffer; // the caller's buffer
    std::unique_ptr<t_Gruppe> m_gruppe;      // the other threads, started at the first round that needs them
    t_Rest m_rest;
};
