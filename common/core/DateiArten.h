#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// The kinds of file that the file dialogs ask for (TPfadAuswahl::DateiArt), each with a
// dialog title and a filter list in the form "description|pattern|description|pattern".
//   0 export data, 1 import data, 2 task lists, 3 reports (PDF),
//   4 visualisation parameters, 5 import parameters, 6 executable files.
// The two tables are shared by every dialog of the process. They start with placeholders
// in brackets ("[Dateien]", "[Daten]", "[Visualisierungsparameter]") that the first dialog
// replaces with the words of the language (DateiArtPlatzhalterErsetzen).

inline constexpr int kDateiArten = 7;
inline constexpr int kTitelKapazitaet = 30;
inline constexpr int kFilterKapazitaet = 200;

extern QString DateiArtTitel[kDateiArten];
extern QString DateiArtFilter[kDateiArten];

// The words that replace the placeholders.
struct t_PlatzhalterWorte {
    QString dateien = QStringLiteral("Dateien");
    QString daten = QStringLiteral("Daten");
    QString visualisierungsparameter = QStringLiteral("Visualisierungsparameter");
};

// Replaces "[Dateien]" in every filter, "[Daten]" in every title and
// "[Visualisierungsparameter]" in filter and title 4. Other bracketed words stay.
void DateiArtPlatzhalterErsetzen(const t_PlatzhalterWorte &worte);

// Replaces every occurrence of the search text, found without regard to the case of
// a..z, from left to right; the search goes on behind each replacement, so a
// replacement that holds the search text itself is not replaced again. The text is cut
// to the capacity after each replacement.
QString AlleErsetzen(QStringView text, int kapazitaet, QStringView suche, QStringView ersatz);

// The 0-based filter index of a kind for a file name's extension (up to three characters
// after the last "."), compared without regard to case:
//   kinds 0 and 1: CSV 0, XLS 1, ASC 2, TXT 3, HTM 4; kind 1 also AG... 4; others 5;
//   kind 2: TLI 0; kind 3: PDF 0; kind 4: VPA 0; others 1;
//   kind 6: EXE 0, BAT 1, others 2.
// For kind 5 and any other the index is left as it was.
void DateiArtFilterIndex(quint8 art, QStringView dateiname, quint8 &filterIndex);

// The name after a change of the save dialog's filter to the 1-based index: when the
// name's extension (with its dot, at most 4 characters) is one of .CSV, .XLS, .ASC, .TXT
// and .HTM (in any case) and the index is 1 to 5, the extension becomes the one of that
// index in that order; otherwise the name stays.
QString DateiTypGewechselt(QStringView dateiname, int neuerIndex);
