#pragma once

#include "Bediener.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The numbered message catalogue. A message n (0 to 255) has two parts, and the name it
// is about stands between them: "Die Datei" + " " + name + " " + "existiert schon, soll
// sie überschrieben werden?". The parts come from the translated message list when it
// holds entry n, else from the built-in German table; a number without an entry reads
// "error no." followed by the number. The result codes of the file readers are message
// numbers, so a caller can show a code directly.

// The translated message list: entry n is message n written as first part + "|" +
// second part. None until the main window sets it from the language module, which owns
// it; it is never freed here.
extern QStringList *MeldungsListe;

// The kinds of MeldungsDialog: a question with Yes and No, or an error with one button.
enum t_MeldungsArt : quint8 {
    ma_Frage = 0,
    ma_FehlerAbbruch = 1,
    ma_FehlerIgnorieren = 2,
    ma_FehlerOk = 3,
};

// The two parts of message n, each cut to the capacity.
void MeldungsText(quint8 n, QString &teil1, QString &teil2, int kapazitaet = 255);

// Composes message n with the name (parts and name cut to 90 characters, the text to
// 255) and shows it in the dialog of its kind. True when a question was answered Yes or
// an OK message was confirmed, false for the error messages and a No. While log mode is
// on (Protokoll.h) nothing is shown: a message other than a question becomes a log line,
// a question counts as answered, and the result is true.
bool Meldung(const QString &name, quint8 n);

// Shows the text in the dialog of the kind: true for Yes (ma_Frage) and OK (ma_FehlerOk),
// false otherwise. A kind above 3 shows nothing and gives false. jaFolge: what the Yes of a
// question does to files.
bool MeldungsDialog(const QString &text, quint8 art, t_JaFolge jaFolge = t_JaFolge::Keine);

// Shows the text in an information box with OK.
void Hinweis(const QString &text);

// A settings write that failed (a full disk, a file that cannot be replaced): always one
// ring log line, "Fehler beim Schreiben der Einstellungen [abschnitt] in <file name>
// aufgetreten."; where an operator watches (t_Bediener::Anwesend) also an error message,
// `meldung` or else that text with the whole path and the reason.
void EinstellungenNichtGeschrieben(const QString &abschnitt, const QString &datei, const QString &grund,
                                   const QString &meldung = {});

// The program's stop on exhausted memory: message 121, then the program ends with exit
// code 1.
[[noreturn]] void SpeicherMangel();

// Kinds of NummerMeldung.
enum t_NummerArt : int {
    na_Frage = 0,   // Yes and No, question icon
    na_Warnung = 1, // OK, exclamation icon
    na_Fehler = 2,  // OK, stop icon
};

// A message box whose whole text is language text 1000 + n (LadeText); a "|" in it is
// replaced by " '" + name + "' ", a text without "|" does not show the name. The caption
// is language text 1300 + kind. False only when the answer was No. The text number must
// lie within 0 to 65535 and the kind within 0 to 2; otherwise EFehler is thrown.
bool NummerMeldung(const QString &name, int n, int art);

// Asks with message 54 whether the ring log file may be deleted and deletes it on Yes.
// True when the file was deleted; false on No or when the deletion failed.
bool ProtokollLoeschen();
