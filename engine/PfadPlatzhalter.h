#pragma once

#include "KonfigSatz.h"

#include <QString>

// The path placeholders that program paths and parameters may hold, in the order in
// which they are put back:
//   [&VIEW_PROG]  the display program's folder
//   [&VIEW_PARA]  its parameter folder
//   [&VIEW_FILE]  the form output file of the display program's INI: when replaced, the
//                 entry read at that moment ("[&VIEW_FILE_x]" and "[&VIEW_FILE x]" read
//                 the section "Formularausgabe_x"); when put back, the entry read at start
//   [&VIEW_FORM]  the display program's form folder
//   [&TASK_PARA]  the folder of the open task list
//   [&IMPO_PROG]  the import program's folder
//   [&IMPO_PARA]  its parameter folder
//   [&TASK_PROG]  the task manager's own folder
struct t_PlatzhalterWerte {
    t_ProgrammPfade pfade;
    QString taskPara;        // the open task list's folder
    QString taskProg;        // the task manager's folder
    QString lumivarProgramm; // names the display program's INI file
};

// Replaces every known placeholder in one pass from left to right: text put in for a
// placeholder is not searched again, so a value that holds a placeholder itself cannot
// loop. Placeholders are found without regard to the case of a..z, except that the
// "[&VIEW_FILE" form counts only in capitals. Unknown placeholders stay. The text is cut
// to the capacity after each replacement. True when anything was replaced.
bool PfadPlatzhalterErsetzen(QString &text, int kapazitaet, const t_PlatzhalterWerte &werte);

// Puts back one placeholder: the first value in the order above that is not empty and
// with which the text begins (compared as the file system compares names, so
// case-sensitively) is replaced there. A value that stands elsewhere in the path is
// only a part of another folder's name and stays. True when one was replaced.
bool PfadPlatzhalterEinsetzen(QString &text, int kapazitaet, const t_PlatzhalterWerte &werte);
