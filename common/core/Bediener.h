#pragma once

#include "Dienst.h"

#include <QString>
#include <QStringList>

// Everything that asks or tells the operator goes through this interface: message boxes,
// beeps, the file and folder dialogs and bringing the program to the front. The engine
// and the common core see only the interface; the windows install the Qt implementation,
// tests a recording one that answers from a script.

enum class t_Symbol {
    Keins,
    Frage,
    Warnung,
    Fehler,
    Information,
};

// Buttons of a message box; a box shows a combination of them.
enum t_Knopf : unsigned {
    kn_Keiner = 0,
    kn_Ok = 1u << 0,
    kn_Abbrechen = 1u << 1, // Cancel
    kn_Ja = 1u << 2,
    kn_Nein = 1u << 3,
    kn_Abbruch = 1u << 4, // Abort
    kn_Wiederholen = 1u << 5,
    kn_Ignorieren = 1u << 6,
};
using t_Knoepfe = unsigned;

// What the Yes button of a question does to a file.
enum class t_JaFolge {
    Keine,
    DateiAendern, // Yes replaces, deletes or empties a file
};

struct t_Nachricht {
    QString text;
    QString titel; // empty: the standard title of the symbol
    t_Symbol symbol = t_Symbol::Keins;
    t_Knoepfe knoepfe = kn_Ok;
    t_Knopf standard = kn_Keiner; // the button that Enter presses; kn_Keiner: the first
    // A run that nobody watches answers No where Yes would change a file.
    t_JaFolge jaFolge = t_JaFolge::Keine;
};

// The button that answers a box nobody is asked about: its standard button, else its
// first one (kn_Abbrechen for a box without buttons).
[[nodiscard]] t_Knopf StandardAntwort(const t_Nachricht &nachricht);

// Whether an open dialog lets the operator choose one file or several.
enum class t_Dateiwahl { Eine, Mehrere };

// A request for a file or folder name.
struct t_DateiAnfrage {
    QString titel;
    QString ordner;      // the folder the dialog starts in
    QString dateiname;   // the name proposed
    QStringList filter;  // Qt syntax, "Text (*.txt)"
    int filterIndex = 0; // 0-based
    t_Dateiwahl wahl = t_Dateiwahl::Eine; // only the open dialog chooses several
};

// The name filters of a dialog from a filter in the Windows dialog syntax, pairs of
// description and patterns separated by "|" ("Tasklisten (*.TLI)|*.TLI;*.tli|...").
// Each pair becomes "description (patterns)", the patterns separated by blanks; a
// bracketed part at the end of the description is replaced by them. The pattern "*.*"
// becomes "*", which lists every file as "*.*" does on Windows.
QStringList DialogFilter(const QString &windowsFilter);

struct t_DateiAntwort {
    bool bestaetigt = false;
    QString pfad;        // the chosen file or folder (the first one of several)
    int filterIndex = 0; // the filter in use when the dialog closed
    // Every chosen file, in the dialog's order, when several could be chosen; an answer
    // that leaves it empty chose only `pfad`.
    QStringList pfade;
};

// The installed operator is t_Bediener::Instanz() (Dienst.h). Until one is installed, a
// silent one answers every question with its standard button and every dialog with
// "cancelled".
class t_Bediener : public Dienst<t_Bediener> {
public:
    virtual ~t_Bediener() = default;

    // Shows a modal message box; returns the button pressed (kn_Abbrechen, or the only
    // button of a one-button box, when it is closed otherwise).
    virtual t_Knopf Nachricht(const t_Nachricht &nachricht) = 0;
    virtual void Piepen() = 0;
    virtual t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &anfrage) = 0;
    virtual t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &anfrage) = 0;
    virtual t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &anfrage) = 0;
    // Brings the program's main window to the front.
    virtual void NachVorne() = 0;
    // Whether a person sees what this operator shows. Not so for the operator of a run
    // that nobody watches, which writes messages to the ring log, nor for the silent
    // standard one.
    [[nodiscard]] virtual bool Anwesend() const { return true; }

    // Shorthands for the common boxes.
    t_Knopf Frage(const QString &text, const QString &titel = {}, t_Knoepfe knoepfe = kn_Ja | kn_Nein);
    void Information(const QString &text, const QString &titel = {});
    void Fehlermeldung(const QString &text, const QString &titel = {});
};

template <>
t_Bediener &Dienst<t_Bediener>::Standard();
