#pragma once

#include "KR_Datum.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

class ByteReader;
class ByteWriter;

// One task of the task list: it starts a program, drives a sibling program or sends an
// e-mail. Its stored data are two blocks that the list copies as wholes and that the task
// list file holds byte for byte: the main block (1076 bytes) and the extension block
// (260 bytes). The fields are kept typed and packed into that layout whenever a block is
// copied or stored; text is Windows-1252, the bytes behind a short string's length are
// written as zero, and reserved bytes are written as they were read (zero in a new task).

// The task kinds. A task of kind 1 (the display task of an earlier format) becomes kind 4
// when it is created or loaded from an earlier-format record.
enum t_TaskArt : quint8 {
    ta_Programm = 0,
    ta_LumivarAlt = 1,
    ta_Datenabruf = 2,
    ta_Internet = 3,
    ta_Lumivar = 4,
    ta_Verarbeitung = 5,
    ta_EMail = 6,
    ta_Abfrage = 7,
};
inline constexpr int kTaskArtAnzahl = 8;

// The output of a display task; types 4 to 7 are the form outputs.
enum t_AusgabeArt : quint8 {
    aa_Bildschirm = 0,
    aa_Drucker = 1,
    aa_ExportDatei = 2,
    aa_Bericht = 3,
    aa_Formular = 4,
    aa_Formdruck = 5,
    aa_Formeinzeln = 6,
    aa_Formdruckeinzeln = 7,
    aa_BerichtOG = 8,
};
inline constexpr int kAusgabeArtAnzahl = 9;

// The names of the task kinds (capacity 20). The main window replaces them by translated
// texts at its first show; the grid and the add and insert menus show them.
extern QString TaskArtNamen[kTaskArtAnzahl];
// The names of the output types: words of the display program's command line, never
// translated.
extern const QString AusgabeArtNamen[kAusgabeArtAnzahl];

// Bits of t_TaskHauptblock::Flags.
inline constexpr quint8 kFlagAusfuehren = 0x01;  // the task takes part in a list run
inline constexpr quint8 kFlagNeuesFormat = 0x02; // set by the list writer on every task

// Bits of t_AusgabeSatz::Schalter (and of the configuration's query options).
inline constexpr quint8 kSchalterWertePruefung = 0x01;
inline constexpr quint8 kSchalterGeraeteAbfrage = 0x02;

// Capacities of the short strings.
inline constexpr int kParameterKapazitaet = 255;
inline constexpr int kDatumKapazitaet = 20;

struct t_BeschreibungSatz {
    bool Freitext = false;      // the free-text comment is the description
    QString Standardkommentar;  // built by the settings dialog
    QString Freitextkommentar;  // typed by the operator
};

// A period of a display task: the code and the first and last day as "dd.mm.yyyy".
struct t_ZeitraumSatz {
    static constexpr int Groesse = 43;

    t_ZeitraumCode Code = 0;
    QString Von;
    QString Bis;

    void Packen(ByteWriter &w) const;
    void Entpacken(ByteReader &r);
};

struct t_AusgabeSatz {
    quint8 Typ = 0;      // a t_AusgabeArt
    quint8 Schalter = 0; // kSchalterWertePruefung, kSchalterGeraeteAbfrage
    qint16 Drucker = 0;  // the display program's printer number; -1 the default printer
    QString Ausgabedatei;
};

// The main block: Flags up to the end of the kind-dependent part. Which of the
// kind-dependent fields are stored depends on Art: Programmdatei for kinds 0 and 6,
// AbrufNummer for kind 2, Zeitraum, Inhalt and Ausgabe for kinds 1, 4 and 7.
struct t_TaskHauptblock {
    static constexpr int Groesse = 1076;

    quint8 Flags = 0;
    QString Parameter;
    t_BeschreibungSatz Beschreibung;
    quint8 Art = 0; // a t_TaskArt; a damaged file may hold any byte

    QString Programmdatei; // program file (kind 0) or e-mail recipients (kind 6)
    quint8 AbrufNummer = 0; // data retrieval job, 1 to 16
    t_ZeitraumSatz Zeitraum;
    quint8 Inhalt = 0; // 0-based index of the evaluation content
    t_AusgabeSatz Ausgabe;

    // The kind-dependent part as read (305 bytes; empty in a new task). Its bytes that no
    // field of the kind uses are reserved and written back as they were, so that a list
    // read and written again is unchanged.
    QByteArray ArtTeil;

    [[nodiscard]] QByteArray Packen() const;
    // Reads a block of exactly Groesse bytes; false, and nothing changed, otherwise.
    bool Entpacken(QByteArrayView block);
};

// The extension block.
struct t_TaskErweiterung {
    static constexpr int Groesse = 260;

    qint32 Nummer = 0; // relevant data (kinds 1, 4, 7) or the e-mail number (kind 6)
    quint16 Timeout = 0; // seconds until a started program is ended; 0 no limit
    bool AbfrageBeruecksichtigen = false;
    bool VormonatAmErsten = false;
    quint16 TageAnzahl = 0; // days of the period code 4; 0 counts as 2
    // The 250 reserved bytes as read (empty in a new task: written as zeros).
    QByteArray Reserviert;

    [[nodiscard]] QByteArray Packen() const;
    bool Entpacken(QByteArrayView block);
};

// A task. It is created with every field zero and then receives the preset of its kind.
class t_TaskObjekt : public t_TaskHauptblock, public t_TaskErweiterung {
public:
    [[nodiscard]] t_TaskHauptblock &Hauptblock() { return *this; }
    [[nodiscard]] const t_TaskHauptblock &Hauptblock() const { return *this; }
    [[nodiscard]] t_TaskErweiterung &Erweiterung() { return *this; }
    [[nodiscard]] const t_TaskErweiterung &Erweiterung() const { return *this; }
};

// --- presets (the list calls them for a new task) ---------------------------------

// Zeroes the main block, then Flags := run in list. The extension stays.
void TaskVorbelegen(t_TaskObjekt &task);
void ProgrammTaskInitialisieren(t_TaskObjekt &task);
void AnzeigeTaskInitialisieren(t_TaskObjekt &task);
void AbfrageTaskInitialisieren(t_TaskObjekt &task);
void AbrufTaskInitialisieren(t_TaskObjekt &task);
void InternetTaskInitialisieren(t_TaskObjekt &task);
// The parameter text holds the four key=value lines of the processing program, the log
// file "MIRTONEL.LOG" in the given folder: the processing program's log folder of the
// configuration's program paths (LOGPATH), ending in a separator or empty.
void VerarbeitungTaskInitialisieren(t_TaskObjekt &task, const QString &logOrdner);
// Takes a new e-mail number (NeueEMailNummer).
void EMailTaskInitialisieren(t_TaskObjekt &task);
// Nummer 2, Timeout 0, both switches off, TageAnzahl 2.
void ErweiterungVorbelegen(t_TaskErweiterung &erweiterung);
// The preset of a kind; a kind outside 0 to 7 gets none and stays all zero. The log
// folder is that of VerarbeitungTaskInitialisieren.
void TaskNachArtVorbelegen(t_TaskObjekt &task, quint8 art, const QString &logOrdner);

// A new e-mail number: the last number given out ("Einstellungen" / "intrawkey" of the
// settings store) + 1, stored back. Numbers are never reused: when the store cannot be
// used or the number's ".EMI" or ".EMA" file already exists in the program folder, the
// next number without such files is taken. Throws EFehler when the count would overflow.
qint32 NeueEMailNummer();

// --- record setters ---------------------------------------------------------------

void BeschreibungSatzSetzen(t_BeschreibungSatz &satz, bool freitext, const QString &standardkommentar,
                            const QString &freitextkommentar);
void BeschreibungSatzLeeren(t_BeschreibungSatz &satz);
// The texts are cut to 20 characters.
void ZeitraumSetzen(t_ZeitraumSatz &satz, t_ZeitraumCode code, const QString &von, const QString &bis);
// Code 1 ("wie gespeichert") from 01.01. to 31.12. of the current year.
void ZeitraumVorbelegen(t_ZeitraumSatz &satz);
// Throws EFehler when the printer number lies outside -32768 to 32767.
void AusgabeSetzen(t_AusgabeSatz &satz, quint8 typ, quint8 schalter, qint32 drucker, const QString &ausgabedatei);
// Screen output, printer 0, program folder + "STANDARD.XLS".
void AusgabeVorbelegen(t_AusgabeSatz &satz);

// --- setters for the dialogs ------------------------------------------------------

// Flags := 1 when the task runs in the list, else 0 (the whole byte).
void BeschreibungSetzen(t_TaskObjekt &task, bool ausfuehren, const QString &parameter, bool freitext,
                        const QString &standardkommentar, const QString &freitextkommentar);
void ProgrammdateiSetzen(t_TaskObjekt &task, const QString &programmdatei);
void EmpfaengerSetzen(t_TaskObjekt &task, const QString &empfaenger);
void AbrufNummerSetzen(t_TaskObjekt &task, quint8 abrufNummer);
// Stores period, content, number and output; throws EFehler for a printer number out of
// range (before anything is stored).
void AnzeigeTaskSetzen(t_TaskObjekt &task, t_ZeitraumCode code, const QString &von, const QString &bis,
                       quint8 inhalt, qint32 nummer, quint8 typ, quint8 schalter, qint32 drucker,
                       const QString &ausgabedatei);
// An internet task's fields are all stored by BeschreibungSetzen.
void InternetTaskSetzen(t_TaskObjekt &task);
void ParameterSetzen(t_TaskObjekt &task, const QString &parameter);
