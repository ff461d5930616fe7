#pragma once

class QWidget;

// Text fields whose text goes into a Windows-1252 file (task records, the configuration,
// INI files, the e-mail text files) take only characters that Windows-1252 holds: any
// other character would be stored as "?", so a path would name another file and a
// password would no longer match. One guard for every such dialog, in two parts:
//
// Win1252FelderBegrenzen(form) runs once when the form's controls exist. Every line edit
// of the form (editable combo boxes included) then refuses typed or pasted text that holds
// such a character: the field stays as it was, the refusal beeps, and a tool tip at the
// field says why (naming the characters, except in a masked field). Edits with an input
// mask or a validator of their own keep theirs (their masks and validators take digits
// only).
//
// Win1252FelderPruefen(form) runs when OK is pressed, for what came in without typing
// (a picked file name, a multi-line text): it is true when every field the operator can
// change (enabled and not read-only: line edits, plain-text edits) holds only Windows-1252
// characters. Otherwise it names the characters in a message, gives the first such field
// the focus and is false, so that the dialog stays open.
void Win1252FelderBegrenzen(QWidget *form);
[[nodiscard]] bool Win1252FelderPruefen(QWidget *form);
