#pragma once

#include "TaskObjekt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class t_ParameterListe;

// The automatic-start settings inside the configuration record (98 bytes).
struct t_AutoStartSatz {
    static constexpr int Groesse = 98;

    QString LetzteZeit;   // last run, "hh:mm:ss" (capacity 20)
    QString LetztesDatum; // last run, "dd.mm.yyyy"
    QString StartZeit;    // next start
    QString StartDatum;
    quint8 Modus = 0;     // 0 inactive, 1 by time, 2 by update
    qint32 Intervall = 0;
    quint8 Einheit = 0;   // 0 minutes, 1 hours, 2 days, 3 weeks, 4 months
    double Dateizeit = 0; // newest watched file seen, days since 30.12.1899
    // The day of the month (1 to 31) that monthly starts keep, as chosen in the dialog;
    // 0: the day of StartDatum. Stored in the last byte of StartDatum's field, behind
    // its ten characters, where readers of the record find slack that they ignore and
    // writers that do not know it put a zero.
    quint8 Monatstag = 0;
};

// The directories behind the path placeholders, rebuilt at every start. Folders end in
// a separator unless empty; VIEW_FILE is a file.
struct t_ProgrammPfade {
    QString VIEW_PROG;
    QString VIEW_PARA;
    QString VIEW_FORM;
    QString VIEW_FILE;
    QString IMPO_PROG;
    QString IMPO_PARA;
    QString LOGPATH;  // the processing program's log folder
    QString TEMPPATH; // where the processing parameter file is written
};

// The special task list of automatic runs (program INI, section "AutoKonfig").
struct t_AutoKonfigSatz {
    QString Pfad;  // folder ending in a separator
    QString Datei; // file name with extension
    bool Aktiv = false;
};

// The configuration record. Its stored part (Groesse bytes) is the body of the
// configuration file; the reserved bytes are kept as read, and the bytes behind a short
// string's length are written as zero (except t_AutoStartSatz::Monatstag). The run-time
// part follows.
struct t_KonfigSatz {
    static constexpr int Groesse = 2922;
    static constexpr int AnsichtAnzahl = 7;

    QString ListenPfad; // folder of the last task list, ending in a separator
    QString ListenName; // its name without folder and extension
    QString LumivarProgramm;
    QString CorbaltProgramm;
    QString QuessaProgramm;
    QString MirtonelProgramm;
    QString UeberwachungsMaske;
    t_AutoStartSatz AutoStart;
    bool LinksAufloesen = false;
    t_ZeitraumSatz AbfrageZeitraum; // the period of the last query task
    quint8 AbfrageOptionen = 0;     // its output switches
    quint16 AbfrageTage = 0;        // its day count
    QByteArray Reserviert1 = QByteArray(2, '\0');
    qint32 NachholMinuten = 0;
    QByteArray Reserviert2 = QByteArray(972, '\0');
    // Toolbar, main menu, task list, log, status bar, descriptions, stay on top.
    std::array<bool, AnsichtAnzahl> Ansicht{};

    // Run-time part.
    t_ParameterListe *Taskliste = nullptr; // owned by the configuration manager
    t_ProgrammPfade ProgrammPfade;
    t_AutoKonfigSatz AutoKonfig;

    [[nodiscard]] QByteArray Packen() const;
    // Reads the stored part from exactly Groesse bytes; false, and nothing changed,
    // otherwise, and also for a damaged record: one whose text fields (paths, names,
    // mask, times, dates) hold what no record written by the program holds, a control
    // character or a length beyond the field.
    bool Entpacken(QByteArrayView block);
    // The automatic mode (AutoStart.Modus) of a stored record, read from its place alone,
    // so also from a record that does not read as a whole; 0 when the block is too short
    // to hold it.
    [[nodiscard]] static quint8 ModusLesen(QByteArrayView block);
};

// The one configuration record, owned by the configuration manager; none before the
// manager is created and after it is destroyed.
extern t_KonfigSatz *Konfiguration;

// A stored field of the record as a byte range of the packed block (Packen): the unit in
// which the changes of two copies of the program are told apart and put together.
struct t_KonfigFeld {
    enum t_Gruppe {
        Liste,     // the folder and name of the list open at the end
        Automatik, // the automatic-start record and the watched mask, which belong to
                   // the copy that runs the schedule
        Uebrige,
    };
    qsizetype Beginn;
    qsizetype Groesse;
    t_Gruppe Gruppe;
};

// The stored fields in the order of the block; together they cover it.
[[nodiscard]] const QList<t_KonfigFeld> &KonfigFelder();

// Copies the fields of a group from one packed block into another.
void FelderUebertragen(t_KonfigFeld::t_Gruppe gruppe, QByteArray &ziel, QByteArrayView quelle);

// What this copy writes when another copy may have written the file since this one read
// it. All blocks are packed records (Packen). A field that this copy did not change
// (eigener = gelesen) keeps the file's value, one that it changed takes its own. A field
// that both changed, to different values, is a conflict: the block keeps the file's value
// there. Without a block read (the file did not read when this copy started), every
// field in which the two differ is a conflict.
struct t_KonfigZusammenfuehrung {
    QByteArray Satz;
    QList<qsizetype> Konflikte; // indexes into KonfigFelder()
};
[[nodiscard]] t_KonfigZusammenfuehrung
KonfigZusammenfuehren(QByteArrayView eigener, const std::optional<QByteArray> &gelesen, QByteArrayView datei);
