#pragma once

#include <QString>
#include <QtGlobal>

// The request record of the file dialogs: which file is asked for and, after the dialog,
// which one the operator chose. A plain record, so that the engine (the open task list)
// and the dialogs of the windows share it.
struct TPfadAuswahl {
    QString Dateiname;       // the file name without folder (capacity 255)
    QString Pfad;            // the folder, ending with a separator (capacity 255)
    quint8 DateiArt = 0;     // the kind of file, 0 to 6 (2: task lists)
    quint8 FilterIndex = 0;  // the 0-based filter entry chosen or to preselect
    bool Bestaetigt = false; // false when a dialog starts, true when a file was accepted

    friend bool operator==(const TPfadAuswahl &, const TPfadAuswahl &) = default;
};

// Pfad := the folder of the file with a trailing separator (empty for a bare name),
// Dateiname := its name; each whole. Unlike VerzeichnisTeil and DateinameTeil, which take
// short strings, a path longer than 255 characters is never cut: a cut path names another
// file.
void PfadAuswahlSetzen(TPfadAuswahl &auswahl, const QString &datei);

// Whether the record's fields hold its Pfad and Dateiname as they are stored (the open
// task list in the configuration and the settings store): at most 255 characters each,
// every one of them a Windows-1252 character. If not, the operator is told why (a
// message naming the path) and the result is false: the caller then takes nothing of the
// path, which stored cut or with "?" for a character would name another file.
[[nodiscard]] bool PfadAuswahlPasst(const TPfadAuswahl &auswahl);

// Takes the chosen file into the record (PfadAuswahlSetzen) when the record can hold it
// (PfadAuswahlPasst), and returns true. Else the operator is told why, the record is left
// as it was and the result is false. The other fields are never touched.
[[nodiscard]] bool PfadAuswahlUebernehmen(TPfadAuswahl &auswahl, const QString &datei);
