#pragma once

#include "LockedFile.h"

#include <QString>
#include <QtGlobal>

// The ring log file (".PTK"): a fixed number of line slots that, once all are used, are
// overwritten oldest first. Little-endian layout:
//
//   0    81 bytes   header: " " + base name (at most 8) + " Version 4.82 Protokolldatei"
//                   + character 26, padded with blanks to 62 characters
//   81   2 bytes    MaxZeilen      capacity in lines
//   83   2 bytes    Anzahl         lines stored, 0 to MaxZeilen
//   85   2 bytes    NaechsteZeile  1-based slot that the next line overwrites once the
//                                  ring is full (it holds the oldest line); 1 until then
//   87 + 133 * k    slot k: a short string of capacity 132
//
// The file grows slot by slot. Text is Windows-1252.
//
// Several copies of the program may log at the same time: from Oeffnen to Schliessen the
// file is held under an exclusive lock, so each open-append-close is one whole operation
// and the counters stay consistent.
class t_PtkDatei {
public:
    static constexpr int ZeilenLaenge = 132;
    static constexpr qint64 ZeilenBeginn = 87;
    static constexpr qint64 SlotGroesse = ZeilenLaenge + 1;

    // Stores path and capacity; touches no file.
    void Init(const QString &pfad, quint16 maxZeilen);
    // Opens the file, creating it (header, the capacity of Init, no lines) when it is
    // missing or empty. An existing file keeps its own capacity. A damaged file (shorter
    // than 87 bytes, counters that do not fit its capacity or its length) is kept as it is
    // beside (keepCopy with the mark ".defekt") and a new log with the capacity of Init
    // takes its place, whose first line names the copy. 0 opened; 1 an existing file
    // cannot be read, is damaged and cannot be kept, or stays locked by another process;
    // 2 the file can be neither opened nor created.
    [[nodiscard]] quint8 Oeffnen();
    // Appends one line (its first 132 characters). 0 written; 2 write error or not open.
    // The counters reach the file with Schliessen.
    quint8 ZeileSchreiben(const QString &text);
    // Writes the counters and closes the file. 0 done; 2 an error, or the file was not
    // open.
    quint8 Schliessen();
    // The i-th oldest line, i from 1 to Anzahl. 0 read; 1 read error or i out of range.
    [[nodiscard]] quint8 ZeileLesen(quint16 i, QString &zeile) const;
    // Deletes the file named by the path; the object need not be open. 0 deleted; 2 error
    // (the file does not exist, or cannot be deleted).
    quint8 Loeschen();
    void Done() {}

    QString Pfadname;
    quint16 MaxZeilen = 0;
    quint16 Anzahl = 0;
    quint16 NaechsteZeile = 1;

private:
    enum class t_Zustand {
        Passt,
        Beschaedigt,
        Unlesbar
    };
    // Header and counters of a new log holding `anzahl` lines (Anzahl and NaechsteZeile
    // are set to match).
    [[nodiscard]] QByteArray kopfBlock(quint16 anzahl);
    // Reads the counters of the open file; they are taken only when they fit.
    [[nodiscard]] t_Zustand lesen();
    // Keeps the damaged file beside and opens a new log in its place; 0 or 1 as Oeffnen.
    [[nodiscard]] quint8 ersetzen();

    platform::LockedFile m_datei;
};
