#pragma once

#include "SichtTypen.h"

#include <functional>

// What the file model needs from the view that shows it. The model calls these while it
// works; the view must not open, close or switch the model from inside them.
class t_SichtSchnittstelle {
public:
    virtual ~t_SichtSchnittstelle() = default;

    // The caret's line. The model keeps the caret's line as a known place, so that lines
    // near the caret are found quickly.
    [[nodiscard]] virtual t_Zeile CaretLine() const = 0;

    // Whether the view expands tabs; while it does, byte 9 shows as "." in hex rows.
    [[nodiscard]] virtual bool ExpandTabs() const = 0;

    // A file was opened or closed or the mode changed: `LineCount` is now anzahl. The view
    // puts caret, selection, scrolling and bookmarks back to the start.
    virtual void LineCountReset(t_Zeile anzahl) = 0;

    // Counting reached the end of the file: `LineCount` is now anzahl. The caret stays.
    virtual void LineCountFound(t_Zeile anzahl) = 0;

    // The busy cursor for long scans. Calls come in pairs and never nest.
    virtual void ShowBusyCursor() = 0;
    virtual void HideBusyCursor() = 0;

    // The lines shown look different now (the filter changed, or lines that painting
    // could not have yet are known now): paint them anew.
    virtual void Repaint() = 0;

    // Long walks over the file run on a thread beside the interface (t_Nebenlauf). An
    // operation that needs one waits here, on the interface thread, until fertig() answers
    // true: the view keeps painting and answering meanwhile, holds the operator's input
    // back until the end, and asks the model only what it knows without waiting
    // (TDateiSichtKern::ZeileOhneWarten). NebenlaufFertig wakes it.
    virtual void Warten(const std::function<bool()> &fertig) = 0;

    // Called on the walk's own thread when a walk beside the interface has ended. The view
    // then, on the interface thread, ends its Warten, or else hands the end of a count
    // that painting started to the model (TDateiSichtKern::NebenlaufAbschliessen).
    virtual void NebenlaufFertig() = 0;
};

// Shows the view's busy cursor while at least one t_Beschaeftigt lives.
class t_Beschaeftigung {
public:
    explicit t_Beschaeftigung(t_SichtSchnittstelle *sicht) : m_sicht(sicht) {}

    void ein()
    {
        if (m_tiefe++ == 0 && m_sicht)
            m_sicht->ShowBusyCursor();
    }
    void aus()
    {
        if (--m_tiefe == 0 && m_sicht)
            m_sicht->HideBusyCursor();
    }

private:
    t_SichtSchnittstelle *m_sicht;
    int m_tiefe = 0;
};

class t_Beschaeftigt {
public:
    explicit t_Beschaeftigt(t_Beschaeftigung &b) : m_b(b) { m_b.ein(); }
    ~t_Beschaeftigt() { m_b.aus(); }
    t_Beschaeftigt(const t_Beschaeftigt &) = delete;
    t_Beschaeftigt &operator=(const t_Beschaeftigt &) = delete;

private:
    t_Beschaeftigung &m_b;
};
