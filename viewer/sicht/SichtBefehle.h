#pragma once

#include <Qt>

// The display's command table: which key with which modifiers does what. Keys that are not
// in the table go to the widget's normal key handling.
namespace sicht {

enum class t_Befehl {
    Keiner,
    Links,         // column - 1; at column 0 the end of the previous line
    Rechts,        // column + 1; at the line end column 0 of the next line
    Hoch,          // one line, keeping the display column
    Runter,
    ZeilenAnfang,
    ZeilenEnde,
    SeiteHoch,     // a window's height, keeping the caret's row
    SeiteRunter,
    FensterOben,   // the top row of the window
    FensterUnten,  // the last visible row
    DateiAnfang,
    DateiEnde,     // the end of the last line
    WortLinks,
    WortRechts,
    Kopieren,
    ZuMarke,       // caret to a bookmark
    MarkeSetzen,   // bookmark set at the caret, or unset when it stands there already
};

enum class t_Erweitern { Nein, Ja };

struct t_TastenBefehl {
    t_Befehl befehl = t_Befehl::Keiner;
    t_Erweitern erweitern = t_Erweitern::Nein; // the move extends the selection
    int marke = -1;                             // 0..9 for the bookmark commands
};

// The command for a key. ziffer is the digit key's value 0..9 when the key is one of the
// digit keys, whatever the Shift key made of it, else -1 (see ZifferTaste).
t_TastenBefehl BefehlFuerTaste(int taste, Qt::KeyboardModifiers modifikatoren, int ziffer);

// The digit 0..9 of a key of the digit row or the key pad, else -1. With Shift the key
// code of a digit key is its shifted character on most layouts, so the digit row is also
// recognised by its scan code (X11 key codes 10..19 for 1..9, 0).
int ZifferTaste(int taste, quint32 scanCode);

} // namespace sicht
