#pragma once

#include "KonfigSatz.h"

#include <QString>

// Where the sibling programs are installed and the directories behind the path
// placeholders. Sources: the local machine's registry keys "\Software\Marvik\LV"
// (RYPROG, LVPROG, RZPROG) and "\Software\Marvik\QX" (PROGPATH), "Corbalt.ini" and
// "Quessa.ini" of the Windows folder, and the display program's INI file (its program
// file with the extension ".INI"). A missing key, value or file gives the default; nothing
// here reports an error. "A trailing separator" means one is added unless the text is
// empty or ends with one already.

// The four program file names, from the registry and the INI files. eigenerOrdner is
// the task manager's own folder, ending with a separator.
void ProgrammeSuchen(t_KonfigSatz &satz, const QString &eigenerOrdner);

// Builds satz.ProgrammPfade from the program file names, the display program's INI,
// "Quessa.ini" and the registry.
void ProgrammPfadeSetzen(t_KonfigSatz &satz, const QString &eigenerOrdner);

// The default of the watched mask: Quessa's archive folder + "*.AGR".
void UeberwachungsMaskeSetzen(t_KonfigSatz &satz);

// The newest modification time (a date-time value) of the files matching the mask,
// 0 when none does. The wildcards are * and ?; the file name part matches names without
// regard to case ("*.DAT" finds "c.dat"), as the upper-cased mask of the Windows program
// did, while the folder is taken as it is written; folders never match. A mask without
// folder looks in the current folder.
double NeuesteDateizeit(const QString &maske);

// The display program's INI file: its program file with the extension ".INI"; a name
// without folder means that file in the Windows folder.
QString AnzeigeIniDatei(const QString &lumivarProgramm);

// An INI file name as the profile functions take it: without folder, in the Windows
// folder.
QString IniDateiPfad(const QString &name);
