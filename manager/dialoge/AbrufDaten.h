#pragma once

#include <QString>

#include <array>

// What the data retrieval task dialog reads from the display program's files, without a
// widget.

inline constexpr int kAbrufJobAnzahl = 16;
inline constexpr int kJobNameKapazitaet = 40;

// The names of the retrieval jobs 1 to 16 (index 0 is job 1).
using t_JobNamen = std::array<QString, kAbrufJobAnzahl>;

// Reads the job names from the display program's INI file: section "Abruf", key
// "Job-Konfig." and the job number (1 to 16, no leading zero); a missing key gives "Info"
// and the number as two digits. Each name is cut to 40 characters. False, and the names
// unchanged, when the file does not exist.
bool JobNamenAusIni(const QString &iniDatei, t_JobNamen &namen);

// The job number as the dialog shows it: two digits, 01 to 16.
QString AbrufNummerText(int nummer);

// The number after one step of the job selector, which wraps around: after 16 comes 1,
// before 1 comes 16.
int AbrufNummerSchritt(int nummer, int schritt);

// The result log of a parameter file: the newest of the files "<name>_*.log" in the log
// folder (name: the parameter file's name without folder and extension), or, when there
// is none, "Schedule.log" there; empty when neither exists. Names are matched without
// regard to case, and only files count. Of files with the same modification time the
// first in name order wins, so the choice never depends on the order of the folder
// listing. The log folder ends with a separator; an empty one finds nothing.
QString ErgebnisProtokollSuchen(const QString &logOrdner, const QString &parameterdatei);
