#pragma once

#include "EmailSettings.h"
#include "FileStamp.h"
#include "KonfigSatz.h"
#include "ParameterListe.h"
#include "PfadAuswahl.h"
#include "PfadPlatzhalter.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The configuration manager: it owns the configuration record (the global Konfiguration)
// and the task list, loads and saves the configuration file (program folder +
// ProgrammName + ".KNF"), decides batch mode from the command line, keeps the file
// request record of the open task list and carries out the task list commands of the
// main window. There is one, in the global KonfigVerwaltung, created by the main window.
//
// Settings outside the record: the program INI's section "AutoKonfig" (the special task
// list of automatic runs) and "UsrKonfig" / "Pfad" of the settings store (the folder of
// the list open at the end).
//
// The operator's task list and the special list of automatic runs are two lists.
// Konfiguration->Taskliste names the one that the grid shows and a run runs: the
// operator's, or the special one between AutoKonfigLaden and BenutzerlisteLaden. The
// list commands (open, save, close ...) always work on the operator's list, which an
// automatic run leaves untouched.
class t_KonfigVerwaltung : public QObject {
public:
    // What the windows hang into the creation and the destruction: the shared forms of
    // the common units are created after the program paths and before the task list,
    // and freed first at destruction.
    struct t_Formen {
        std::function<void()> erzeugen;
        std::function<void()> freigeben;
    };

    // argumente: the command line without the program itself.
    t_KonfigVerwaltung(QObject *owner, const QStringList &argumente, t_Formen formen = {});
    ~t_KonfigVerwaltung() override;

    // The folder of the running program, ending with a separator ("[&TASK_PROG]").
    QString ProgrammPfad;
    TPfadAuswahl GemerkteListe;
    // True while the creation handles a start without a readable configuration file.
    bool ErsterStart = false;
    bool SpeichernBeimBeenden = false;
    // One task list was named on the command line: it is run once, nothing is saved.
    bool Stapelbetrieb = false;
    // The open task list ("[&TASK_PARA]" is its folder). Bestaetigt: a list is loaded.
    TPfadAuswahl AktuelleListe;

    // The save dialog that AenderungenSichern runs on AktuelleListe when the operator
    // wants to save. The windows may put their file dialog here; the default asks through
    // the operator interface.
    std::function<void(TPfadAuswahl &)> DateiSpeichernDialog;

    // The operator's task list (what the list commands load and save).
    [[nodiscard]] t_ParameterListe &Benutzerliste() { return *m_benutzerliste; }

    // --- configuration ------------------------------------------------------------
    // Reads the configuration file (version 1 only) into the record; true on success.
    // Any failure sets KonfigGeaendert, so that the defaults are written. A file that is
    // there but does not read (damaged, cut, empty, of another program or version) is
    // kept byte for byte as its name + ".defekt" (keepCopy: never over an earlier copy)
    // before anything replaces it, and one ring log line says so. When no copy can be
    // made the file is not replaced: this copy works on the defaults, and the line says
    // that too.
    bool KonfigurationLaden();
    // Writes the record when KonfigGeaendert is set; a failure becomes a log line.
    //
    // Another copy of the program may have saved the file since this one read it, so
    // this copy writes only what it changed: under the file's lock it reads the file and
    // puts its changed fields over it (KonfigZusammenfuehren). Where both copies changed
    // a field, the operator is asked whether to overwrite the file's values (its Yes
    // changes the file: a run that nobody watches answers No and logs it); No keeps them,
    // and the next save asks again. While AutomatikFremd is set the file keeps the
    // automatic settings it holds. A file that does not read is kept first, as at the
    // load, and not replaced when that fails.
    void KonfigurationSpeichern();

    // The configuration file: ProgrammPfad + ProgrammName + ".KNF".
    [[nodiscard]] QString KonfigurationsDatei() const;
    // Reads the configuration file as it is now into the record given (not into this
    // copy's); true when it reads.
    [[nodiscard]] bool KonfigurationInDatei(t_KonfigSatz &satz) const { return DateiLesen(satz); }

    // Another copy of the program runs the automatic schedule of this program folder.
    // The automatic settings (the automatic-start record and the watched mask in the
    // configuration file, the special list in the program INI) are then that copy's:
    // writes of the configuration keep them as the file holds them, and the special list
    // is not written.
    bool AutomatikFremd = false;
    // Takes the automatic settings from the files as they are there (the copy that ran
    // the schedule last wrote them). False, and the record unchanged, when the
    // configuration file does not read.
    bool AutomatikEinstellungenLaden();
    // The defaults (sibling programs found anew); marks the configuration changed.
    void StandardwerteSetzen();
    // The save at destruction: "UsrKonfig", the list's folder and name, the
    // configuration file and "AutoKonfig". Once only, never in batch mode.
    void KonfigurationSichern();
    void KommandozeilePruefen(const QStringList &argumente);
    // Whether the command line names one task list, which batch mode runs: one argument
    // whose file name has "TLI" (any case) in the up to three characters after its last ".".
    [[nodiscard]] static bool Stapelliste(const QStringList &argumente);

    // --- task list commands ----------------------------------------------------------
    void LetzteTasklisteOeffnen();
    // Asks whether to save a changed list (message 30). False when the caller must not
    // go on: the save dialog was cancelled or the save failed.
    bool AenderungenSichern();
    bool TasklisteNeu(const QString &name);
    void TasklisteMerken();
    bool GemerkteTasklisteLaden();
    bool TasklisteOeffnen();
    void TasklisteSchliessen();
    // Writes the list when it is changed; false when that write failed. A new list (made
    // by TasklisteNeu and neither saved nor loaded since) is saved as TasklisteSpeichernUnter
    // saves: its name is asked for (false when that dialog is cancelled), so that it never
    // replaces a file of that name without a question.
    bool TasklisteSpeichern();
    // Saves the list under a name the operator chooses (".TLI" added to a name without
    // extension). A name the record cannot hold (PfadAuswahlPasst) is refused. False when
    // nothing was chosen.
    bool TasklisteSpeichernUnter();
    bool TasklisteLaden(TPfadAuswahl &auswahl);
    void TasklisteLeeren();
    bool TasklisteSpeichernWennGeaendert(const TPfadAuswahl &auswahl);

    // --- the special list of automatic runs ------------------------------------------
    // Before an automatic run: loads the special list and makes it the run's list, unless
    // it is not active or is the very list that is open. True when it was loaded.
    bool AutoKonfigLaden();
    // After the run: the operator's list again. True when the special list was in use.
    bool BenutzerlisteLaden();
    // True while the special list is the run's list (between AutoKonfigLaden and
    // BenutzerlisteLaden).
    [[nodiscard]] bool SpezialListeGeladen() const;
    void AutoKonfigLesen();
    void AutoKonfigSchreiben();
    bool UsrKonfigLesen();
    void UsrKonfigSchreiben();

    // --- sibling programs and path placeholders ----------------------------------
    void ProgrammeSuchen();
    void ProgrammPfadeSetzen();
    void UeberwachungsMaskeSetzen();
    [[nodiscard]] double NeuesteDateizeit(const QString &maske) const;
    [[nodiscard]] t_PlatzhalterWerte PlatzhalterWerte() const;
    bool PfadPlatzhalterErsetzen(QString &text, int kapazitaet) const;
    bool PfadPlatzhalterEinsetzen(QString &text, int kapazitaet) const;

    // --- starting programs and running tasks ------------------------------------------
    // The main window's e-mail settings, which e-mail tasks send with (defaults while none
    // is set).
    TEmailSettings *EMailEinstellungen = nullptr;
    // What e-mail tasks send with: SendMail, unless replaced.
    using t_EMailSender = std::function<qint32(TEmailSettings &settings, const QString &recipients,
                                               const QString &subject, const QString &body, QStringList *attachments)>;
    t_EMailSender EMailSenden;

    // Starts a program and waits for its end (time-out in seconds, 0 none); an empty
    // program opens the document named by the parameters with its associated program.
    // Logs "Start: " + program + " " + parameters first. The parameters are split into
    // arguments by the Windows command-line rules; the program is the file as named (a
    // text enclosed in double quotes names the file between them), never split. The
    // folder is not used: programs run in the task manager's current folder. True when
    // the program ran, however it ended; false (with a log line) when it could not be
    // started. EFehler "Starterror %d" for a document without associated program.
    bool ProgrammStarten(const QString &programm, const QString &parameter, const QString &ordner, quint32 timeout);
    // The same for a program (not empty) with its argument list, passed as it is; the
    // log line shows the arguments joined as a command line.
    bool ProgrammStarten(const QString &programm, const QStringList &argumente, quint32 timeout);
    // The arguments of a parameter text (cut to 255): split by the Windows command-line
    // rules, then the path placeholders replaced inside each argument, so that a folder
    // with blanks stays one argument and a quote in a value never adds one.
    [[nodiscard]] QStringList ParameterArgumente(const QString &parameter) const;
    // Tells the operator that a program cannot be executed or a document not opened.
    void StartFehlerMelden(const QString &programm, const QString &dokument);
    // Runs one task with the program and parameters built for it: an e-mail task (kind 6)
    // sends its message (recipients, subject, the body of <number>.EMI and the attachments
    // of <number>.EMA in the program folder); any other kind starts its program with
    // ParameterArgumente of the parameters, its own placeholders replaced. With "DEBUG.DV" in the program folder, the operator
    // sees first what is about to happen. A sending failure passes to the caller.
    bool TaskAusfuehren(const QString &programm, const QString &parameter, quint8 art, qint32 nummer,
                        quint32 timeout);
    // Runs one task of a list as the list run, the start of a single task and the
    // automatic run do: its program and command line are built (which may change the
    // task's output file, or write the processing parameter file), then TaskAusfuehren
    // runs it with the task's kind, number and time-out. A query task (kind 7) starts no
    // program: it is the caller's. Exceptions of both steps pass to the caller.
    bool TaskObjektAusfuehren(t_TaskObjekt &task);
    // The time-out choices of the task dialogs: index 0 to 18 and their seconds. An
    // unknown count gives index 0, an unknown index 0 seconds.
    [[nodiscard]] static int TimeoutIndex(quint16 sekunden);
    [[nodiscard]] static quint16 TimeoutSekunden(int index);
    // The temporary folder, ending with a separator.
    [[nodiscard]] QString TempVerzeichnis() const;
    // Deletes the display program's work file "DV_WORK.VPA" of the temporary folder.
    void ArbeitsdateiLoeschen() const;

private:
    // Whether the list open at the end is written also when this copy did not change it.
    enum class t_Liste {
        WennGeaendert,
        Immer
    };
    void Speichern(t_Liste liste);
    enum class t_Standardwerte {
        Nein,
        Gesetzt
    };
    // Keeps the configuration file that did not read (LeseKonfiguration's code) before it
    // is replaced; one ring log line says so, or that it cannot be kept. True when the file
    // may be replaced: there is none, it is no regular file (the write refuses it), or
    // this version of it is kept.
    bool UnlesbareKonfigurationSichern(quint8 code, t_Standardwerte standardwerte);
    // The question whether to overwrite settings that another copy changed too.
    [[nodiscard]] bool EinstellungenUeberschreiben() const;
    // Writes the record block with the header (log mode on); true when it was written.
    bool SatzSchreiben(QByteArrayView block);
    // The configuration file's record block; the result code of LeseKonfiguration.
    quint8 DateiBlock(QByteArray &block) const;
    // Reads the configuration file into the record given; true on success.
    bool DateiLesen(t_KonfigSatz &satz) const;
    bool ProgrammMitArgumentenStarten(const QString &programm, const QStringList &argumente, quint32 timeout);
    [[nodiscard]] bool SpezialListeOffen() const;
    void StapellisteOeffnen();

    std::unique_ptr<t_KonfigSatz> m_satz;
    // The stored part as this copy last read it from the file or wrote it there (packed),
    // field by field; none while the file has not read. A field in which the record
    // differs from it is one that this copy changed.
    std::optional<QByteArray> m_gelesen;
    // The version of a file that did not read which is kept already, and the one that
    // could not be kept (and was logged as such).
    std::optional<platform::FileStamp> m_gesichert;
    std::optional<platform::FileStamp> m_nichtGesichert;
    std::unique_ptr<t_ParameterListe> m_benutzerliste;
    std::unique_ptr<t_ParameterListe> m_autoliste;
    // The operator's list was made by TasklisteNeu and has not been saved under a name the
    // operator chose, nor has a list been loaded since.
    bool m_neueListe = false;
    t_Formen m_formen;
    // The list file of the command line, as given: its folder (ending with a separator)
    // and its name, whole even where the record's fields cannot hold them.
    QString m_stapelOrdner;
    QString m_stapelDatei;
};

// The one configuration manager; none before the main window creates it.
extern t_KonfigVerwaltung *KonfigVerwaltung;

// The placeholder values of the one configuration manager (PlatzhalterWerte), for the
// file picker of the windows; all empty while there is none.
[[nodiscard]] t_PlatzhalterWerte AktuellePlatzhalterWerte();
