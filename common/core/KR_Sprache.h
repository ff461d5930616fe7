#pragma once

#include <QString>
#include <QtGlobal>

// The text loader of the task manager: texts that the code builds at run time (message
// box texts and captions, dialog titles and filters, status texts of e-mail sending, log
// texts) come from the language module SPR/<prefix><code>.DLL of the program folder.
//
// The language code is "LANGUAGE" in section "COMMON" of the program INI, "DE" when it
// is missing or empty. There is no registry lookup and no German exception: "DE" loads
// SPR/DV_DE.DLL like any other module. A text the module lacks reads "str" followed by
// its number. The loader keeps its own module, apart from the language module object,
// and frees it when the program ends.

// Loads the module for the prefix (cut before its first "." and to 6 characters),
// replacing one loaded before. True when a module is loaded afterwards; no message.
bool LadeSprachDll(const QString &praefix);

// The module's text with that number, cut to 254 characters, when it has one of at
// least one character; otherwise "str" and the number in decimal (str30000).
QString LadeText(quint16 nummer);
