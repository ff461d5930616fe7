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
