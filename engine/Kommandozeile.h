#pragma once

#include "TaskObjekt.h"

#include <QString>
#include <QtGlobal>

// The program and the parameters of a task, built from its fields each time it runs. They
// still hold the path placeholders of the task's texts; the task run replaces those (see
// t_KonfigVerwaltung::TaskAusfuehren). Results are short strings (cut to 255).
//
// Marker file: while "DAMODE.NEW" exists in the program folder, data retrieval tasks
// start "QX_START.EXE" of the program folder with "-i <job>" instead of the display
// program.

// The program file by kind: the task's Programmdatei (kinds 0 and 6; for 6 the e-mail
// recipients), the display program (1, 3, 4, 7), the retrieval starter or the display
// program (2), the processing program (5); empty for any other kind.
void ProgrammpfadErmitteln(const t_TaskObjekt &task, QString &programm);

// The parameters by kind. For a display task the output file may change in the task
// ("[Formular]" for a form output, program folder + "STANDARD.CSV" for none); for a
// processing task the parameter file is written (EFehler when that fails).
void KommandozeileErstellen(t_TaskObjekt &task, QString &parameter);

// Replaces "[yyyy]", "[yy]", "[mm]", "[dd]", "[hh]", "[nn]" and "[ss]" (in any case) by the
// parts of the current date and time (Clock), with leading zeros; cut to 255.
QString DatumPlatzhalterErsetzen(const QString &text);

// The task's Parameter with every blank as "?", quoted by platform::quoteArgument where
// anything else in it would split or escape (a tab, a quote), so that splitting the
// parameters by the Windows rules gives it back unchanged; an empty one stays empty.
QString ParameterdateiKodieren(const t_TaskObjekt &task);

// The period as two dates "dd.mm.yyyy" joined by a blank: "00.00.0000 00.00.0000" for
// code 1; the range of codes 2 to 15 relative to today (code 8 becomes 9 on the first of
// a month when vormonatAmErsten is set; code 4 covers the last tageAnzahl days up to
// today, 0 counting as 2, and starts no earlier than 01.01.1900); the stored dates for any other code (blanks for one that does
// not read as a date).
QString ZeitraumText(const t_ZeitraumSatz &zeitraum, bool vormonatAmErsten, quint16 tageAnzahl);

// The output part: type name, printer number and the output file in double quotes (its
// date placeholders replaced, quoted by platform::quoteArgument, so that the split gives
// it back as it is, a backslash at its end too). Stores "[Formular]" or the default file
// in task.Ausgabe as described above; the list's changed flag is not touched. EFehler for
// a type above 8.
QString AusgabeText(t_TaskObjekt &task);

// "PRUEFUNG" with the value check, else "AUTO"; "A" appended when the task takes the
// last query's period and that query asked for the device.
QString ModusErmitteln(const t_TaskObjekt &task);

// Writes the processing program's parameter file "MIRTONEL.PRM" into its temporary
// folder: the task's key=value lines with "LOGFILE" set to the log folder +
// "MIRTONEL.LOG", each ended by CR LF; then deletes that log file. Returns the bare
// name "MIRTONEL.PRM". EFehler when the file cannot be written.
QString ParameterdateiSchreiben(const t_TaskObjekt &task);
