#pragma once

#include <QChar>
#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Small routines on short strings and file paths that both programs share.
//
// Texts are short strings: at most 255 characters unless a routine says otherwise (each
// character is one Windows-1252 byte in the records). Longer arguments are cut to 255 on
// entry, as the assignment to a short string would cut them, and a result longer than its
// capacity is cut. None of these routines reports an error; failures show in the results.

// The capacity of a text or path that names no other one.
inline constexpr int kTextKapazitaet = 255;

// A file path: a short string of capacity 255.
using DateiPfadType = QString;

// How a path is taken apart. Linux: "/" separates and ":" is an ordinary character.
// Windows: "\" separates and ":" ends a drive letter ("C:file", "C:\dir").
enum class t_PfadArt { Linux, Windows };

// The value merged into the numeric picture of the mask: "#", "@", "*" and "$" are digit
// places, "," and "." separators (the last one in the picture is the decimal point), "+"
// and "-" fixed sign places; "$" asks for a dollar sign, "*" fills with "*", "@" with "0".
// Characters before and after the picture stay as written. A number that does not fit
// turns every digit place into "*". Mask and result have capacity 21.
QString ZahlFormatieren(QStringView maske, double wert);

// The decimal text of the value, of which only the first 8 characters remain
// (-123456789 gives -1234567).
QString ZahlText(qint32 wert);

// The text followed by as many fill characters as bring it to the length (0 to 255);
// a text of that length or longer comes back unchanged.
QString RechtsAuffuellen(QStringView text, QChar fuellZeichen, int laenge);
QString LeerzeichenAuffuellen(QStringView text, int laenge);

// The text without the characters of code 0 to 32 at its start and end.
QString LeerzeichenEntfernen(QStringView text);

// The text with a..z changed to A..Z; every other character, umlauts included, stays.
QString GrossSchreiben(QStringView text);

// The text with the eight German OEM (code page 850) letters Ä Ö Ü ä ö ü ß µ, read as
// Windows-1252 bytes, replaced by their Windows-1252 counterparts.
QString OemUmlauteNachAnsi(QStringView text);

// The text as a log line holds and shows it: every control character (codes 0 to 31 and
// 127) written as "<", its code in two upper-case hex digits and ">" (a CR as <0D>), so
// that text from a peer, a file or a setting never puts one into the ring log nor shows
// one raw. The codes 128 to 159 are Windows-1252 text (and OEM letters of the log's other
// writers) and stay. At most `laenge` characters (none: no limit); an escape is never cut
// in half.
QString SteuerzeichenMaskiert(QStringView text, qsizetype laenge = -1);

// Replaces the first occurrence of the search text, found without regard to the case of
// a..z, by the replacement and cuts the text to its capacity. False, and the text
// unchanged, when there is none or the search text is empty.
bool TextErsetzen(QString &text, int kapazitaet, QStringView suche, QStringView ersatz);

// Splits the text at the first delimiter: the head gets the part before it, the text
// keeps the part after it (cut to its capacity). Without the delimiter the head gets the
// whole text and the text becomes empty.
void TrenneToken(QString &text, int kapazitaet, QChar trenner, QString &kopf);

// The folder part of a path: empty without a separator; the separator alone when it is
// the first character; otherwise the path before the last separator. In Windows mode a
// last ":" stays with the folder ("C:file" gives "C:") and so does the "\" of a drive's
// root ("C:\file" gives "C:\").
DateiPfadType VerzeichnisTeil(QStringView pfad, t_PfadArt art = t_PfadArt::Linux);

// The part after the last separator (in Windows mode also after the last ":"); the whole
// path when it has none.
DateiPfadType DateinameTeil(QStringView pfad, t_PfadArt art = t_PfadArt::Linux);

// DateinameTeil cut before its first "." ("a.b.txt" gives "a").
DateiPfadType DateinameOhneEndung(QStringView pfad, t_PfadArt art = t_PfadArt::Linux);

// True when the path has a "." and no separator follows the last one within the next 64
// characters. The position is the index of the last "." (-1 when there is none).
bool HatEndung(QStringView pfad, qsizetype &position, t_PfadArt art = t_PfadArt::Linux);

// The up to three characters after the last "." when HatEndung, else empty ("name.html"
// gives "htm"). Capacity 4.
QString DateiEndung(QStringView pfad, t_PfadArt art = t_PfadArt::Linux);

// The path with a separator appended, unless it is empty or already ends with one (or,
// in Windows mode, with ":").
DateiPfadType BackslashAnhaengen(QStringView pfad, t_PfadArt art = t_PfadArt::Linux);

// A file name mask of the Windows file search as an anchored expression for file names:
// "*" any run, "?" one character, everything else as written. A mask ending in ".*" also
// matches names without an extension ("*.*" matches every name).
QRegularExpression DateiMaskenAusdruck(QStringView muster, Qt::CaseSensitivity gross);

// Whether the drive of a letter can be used. Linux has no drive letters: always false.
bool LaufwerkBenutzbar(QChar laufwerk);

// A usable folder ending with "/": the path itself when it names an existing folder,
// else the current folder. The current folder is never changed.
DateiPfadType VerzeichnisPruefen(QStringView pfad);

// One fixed block of raw memory, not zero-filled. The handle is what SpeicherFreigeben
// takes; the address points at the first byte.
struct t_SpeicherHandle {
    void *block = nullptr;
};

// Allocates a block of the size (in bytes, not negative). False, with the address and
// the handle null, when the size is negative or the memory cannot be had.
[[nodiscard]] bool SpeicherHolen(void *&adresse, t_SpeicherHandle &handle, qint64 groesse);
// Frees a block of SpeicherHolen; a null handle is ignored.
void SpeicherFreigeben(t_SpeicherHandle handle);

// Why a text cannot be stored as it is, as a part of a sentence: "Zeichen, die nicht
// gespeichert werden können: " and the characters outside Windows-1252 that it holds,
// each once, in order of first occurrence. Empty when every character is representable.
// The text is taken whole, however long.
QString NichtSpeicherbareZeichen(const QString &text);
