#pragma once

class QPrinter;
class TDateiSicht;

enum class t_DruckUmfang { Alles, Auswahl };

// Prints the display's lines on the printer as plain lines of text in the display's fixed
// font, one printed line per line, from the top of each page down, with tabs expanded to
// the tab size and at most 1023 characters. All lines are counted first when they are not
// yet counted; an empty file prints nothing. A selection prints its lines from the start
// line to the end line, with the start line's text before the selection as blanks and the
// end line cut at the selection's end (both in display columns, as the display shows
// them). Errors of the file and of the printer pass out as EFehler; the printout is closed
// in every case.
void DateiDrucken(TDateiSicht &sicht, QPrinter &drucker, t_DruckUmfang umfang);
