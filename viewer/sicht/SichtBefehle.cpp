/*
 * Maps a key press to a display command. The caller first turns the key into a digit with
 * ZifferTaste, then passes key, modifiers and that digit to BefehlFuerTaste. BefehlFuerTaste
 * settles the ten bookmark keys itself and looks up every other key in a fixed table of key and
 * modifier pairs. A result of t_Befehl::Keiner means the display has no command for the key.
 */
#include "SichtBefehle.h"

namespace sicht {
namespace {

constexpr Qt::KeyboardModifiers kOhne = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kStrg = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kStrgShift = Qt::ControlModifier | Qt::ShiftModifier;

// One table row. The masked modifier set must equal the row's set exactly, so Ctrl+Shift+Left and
// Ctrl+Left are different keys; Ctrl+Left has no row and yields no command.
struct t_Eintrag {
    int taste;
    Qt::KeyboardModifiers modifikatoren;
    t_Befehl befehl;
    t_Erweitern erweitern;
};

// Each key and modifier pair occurs in one row only, so the first match in the search is the only
// match. Copy has two keys: Ctrl+C and Ctrl+Insert.
const t_Eintrag kTabelle[] = {
    {Qt::Key_Left, kOhne, t_Befehl::Links, t_Erweitern::Nein},
    {Qt::Key_Left, kShift, t_Befehl::Links, t_Erweitern::Ja},
    {Qt::Key_Right, kOhne, t_Befehl::Rechts, t_Erweitern::Nein},
    {Qt::Key_Right, kShift, t_Befehl::Rechts, t_Erweitern::Ja},
    {Qt::Key_Up, kOhne, t_Befehl::Hoch, t_Erweitern::Nein},
    {Qt::Key_Up, kShift, t_Befehl::Hoch, t_Erweitern::Ja},
    {Qt::Key_Down, kOhne, t_Befehl::Runter, t_Erweitern::Nein},
    {Qt::Key_Down, kShift, t_Befehl::Runter, t_Erweitern::Ja},
    {Qt::Key_Home, kOhne, t_Befehl::ZeilenAnfang, t_Erweitern::Nein},
    {Qt::Key_Home, kShift, t_Befehl::ZeilenAnfang, t_Erweitern::Ja},
    {Qt::Key_End, kOhne, t_Befehl::ZeilenEnde, t_Erweitern::Nein},
    {Qt::Key_End, kShift, t_Befehl::ZeilenEnde, t_Erweitern::Ja},
    {Qt::Key_PageUp, kOhne, t_Befehl::SeiteHoch, t_Erweitern::Nein},
    {Qt::Key_PageUp, kShift, t_Befehl::SeiteHoch, t_Erweitern::Ja},
    {Qt::Key_PageDown, kOhne, t_Befehl::SeiteRunter, t_Erweitern::Nein},
    {Qt::Key_PageDown, kShift, t_Befehl::SeiteRunter, t_Erweitern::Ja},
    {Qt::Key_PageUp, kStrg, t_Befehl::FensterOben, t_Erweitern::Nein},
    {Qt::Key_PageUp, kStrgShift, t_Befehl::FensterOben, t_Erweitern::Ja},
    {Qt::Key_PageDown, kStrg, t_Befehl::FensterUnten, t_Erweitern::Nein},
    {Qt::Key_PageDown, kStrgShift, t_Befehl::FensterUnten, t_Erweitern::Ja},
    {Qt::Key_Home, kStrg, t_Befehl::DateiAnfang, t_Erweitern::Nein},
    {Qt::Key_Home, kStrgShift, t_Befehl::DateiAnfang, t_Erweitern::Ja},
    {Qt::Key_End, kStrg, t_Befehl::DateiEnde, t_Erweitern::Nein},
    {Qt::Key_End, kStrgShift, t_Befehl::DateiEnde, t_Erweitern::Ja},
    {Qt::Key_Left, kStrgShift, t_Befehl::WortLinks, t_Erweitern::Ja},
    {Qt::Key_Right, kStrgShift, t_Befehl::WortRechts, t_Erweitern::Ja},
    {Qt::Key_C, kStrg, t_Befehl::Kopieren, t_Erweitern::Nein},
    {Qt::Key_Insert, kStrg, t_Befehl::Kopieren, t_Erweitern::Nein},
};

} // namespace

t_TastenBefehl BefehlFuerTaste(int taste, Qt::KeyboardModifiers modifikatoren, int ziffer)
{
    // The key pad flag only says where a key sits.
    modifikatoren &= Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // A digit never reaches the table. Ctrl jumps to bookmark ziffer and Ctrl+Shift sets it. Any
    // other modifier set, plain or with Alt included, yields the empty command. Example:
    // Ctrl+Shift+3 gives {MarkeSetzen, Nein, 3}.
    if (ziffer >= 0 && ziffer <= 9) {
        if (modifikatoren == kStrg)
            return {t_Befehl::ZuMarke, t_Erweitern::Nein, ziffer};
        if (modifikatoren == kStrgShift)
            return {t_Befehl::MarkeSetzen, t_Erweitern::Nein, ziffer};
        return {};
    }
    for (const t_Eintrag &e : kTabelle) {
        if (e.taste == taste && e.modifikatoren == modifikatoren)
            return {e.befehl, e.erweitern, -1};
    }
    return {};
}

// Qt::Key_0 to Key_9 are consecutive codes, so subtracting Key_0 gives the digit. The scan code is
// consulted only when the key code is not a digit.
int ZifferTaste(int taste, quint32 scanCode)
{
    if (taste >= Qt::Key_0 && taste <= Qt::Key_9)
        return taste - Qt::Key_0;
    // Scan codes 10 to 18 give 1 to 9, and 19 gives (19 - 9) % 10 = 0, the zero key at the row's
    // right end.
    if (scanCode >= 10 && scanCode <= 19)
        return static_cast<int>(scanCode - 9) % 10;
    return -1;
}

} // namespace sicht
