#pragma once

#include <QString>

// How the task dialogs start programs from their buttons. Every start waits for the
// program's end while events go on (no time-out) and tells the operator when the program
// cannot be started (StartFehlerMelden); no text ever passes through a shell.

// Whether the date placeholders ("[yyyy]", "[dd]" ...) of a text are replaced as well as
// its path placeholders: as the task run does for the kind whose text it is.
enum class t_Datumsplatzhalter { Bleiben, Ersetzen };

// The text with its path placeholders replaced, and its date placeholders when asked;
// cut to 255 characters as the task run cuts it.
[[nodiscard]] QString PlatzhalterErsetzt(const QString &text, t_Datumsplatzhalter datum);

// The display program's folder with a separator at the end, as the task run finds the
// program: the configured display program with its path placeholders replaced. Empty
// without a configuration or a display program.
[[nodiscard]] QString AnzeigeProgrammOrdner();

// A file of the name exists once its placeholders are replaced (a folder is no file).
[[nodiscard]] bool DateiVorhanden(const QString &name, t_Datumsplatzhalter datum);

// Starts a program task's program on its parameters now, as the task run will: the date
// placeholders of the parameters and the path placeholders of both are replaced, an empty
// program opens the parameters as a document. A start failure, also a document that is
// missing or has no associated program, names the program (or for an empty program the
// document) as the operator typed it.
void ProgrammTaskStarten(const QString &programm, const QString &parameter);

// Starts a program on a parameter text as the task run starts it: the program's path
// placeholders replaced, the text split into arguments by the command-line rules, the
// path placeholders replaced inside each argument (date placeholders stay). A program
// that cannot be started is named in the message as it was given.
void ProgrammMitParameternStarten(const QString &programm, const QString &parameter);

// Shows a file in the viewer `vistrane` of the program folder, the text taken as the
// parameters of a program task: its date placeholders replaced, split into arguments by
// the command-line rules, the path placeholders replaced inside each argument. A viewer
// that cannot be started is named in the message.
void DateiAnzeigen(const QString &text);

// Starts a program with one file as its only argument, whatever blanks, quotes or
// placeholder-like parts the name holds (a name taken from a file or a folder listing).
// An empty file name starts the program without arguments.
void ProgrammMitDateiStarten(const QString &programm, const QString &datei);
