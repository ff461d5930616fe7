#pragma once

#include <QString>
#include <QtGlobal>

// The one ring log of the process (see t_PtkDatei for the file). Events are logged with
// ProtokollZeile; readers (the log viewer) switch log mode on, read with ProtokollAnzahl
// and ProtokollLesen and close with ProtokollSchliessen.
//
// Log mode: while it is on, the log file is open, and numbered messages other than
// questions are written to the log instead of being shown (Meldung). No failure of the
// log is ever shown; a log that cannot be opened or written drops its lines until log
// mode is switched on again.

// Capacity in lines of a log file that this program creates.
constexpr quint16 ProtokollKapazitaet = 200;

// Names the log: its first 8 characters are the base name, and the log file is the
// Windows folder + that name + ".PTK". The base name is "QORB" until this is called.
void ProtokollNameSetzen(const QString &name);
QString ProtokollName();
// The full path of the log file; empty until ProtokollNameSetzen names it.
QString ProtokollDatei();

// Switches log mode. An open log is closed first (as ProtokollSchliessen does); switching
// on then opens it afresh.
void ProtokollModus(bool an);
// True while log mode is on.
bool ProtokollAktiv();
// True while the log is open and its last operation succeeded.
bool ProtokollOffen();

// Appends the text (its first 132 characters) as one line while the log is open;
// otherwise the text is dropped.
void ProtokollSchreiben(const QString &text);
// Writes the counters and closes the log when log mode is on; log mode is off after.
void ProtokollSchliessen();
// Logs one line as a whole: log mode on, append, close.
void ProtokollZeile(const QString &text);

// The number of lines; valid while the log is open.
quint16 ProtokollAnzahl();
// The i-th oldest line (1-based) while the log is open; false on a read error.
bool ProtokollLesen(quint16 i, QString &zeile);
