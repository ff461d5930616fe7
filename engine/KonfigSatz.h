#pragma once

#include "TaskObjekt.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <array>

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
