#pragma once

#include "FileStamp.h"
#include "TaskObjekt.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>

// The task list and its file (".TLI"). Positions are 1-based, as the grid rows.
//
// Tasks are shared: a task obtained from TaskLesen stays valid for its holder while the
// list removes it, empties itself or loads another file meanwhile (the list run holds its
// task while the started program runs and the operator edits the list).
//
// File layout (little-endian; short strings are a length byte and their full capacity):
//   0    81 bytes  header: " " + program name + " Version " + version + " Taskliste" +
//                  character 26, padded with blanks to 62 characters
//   81   2 bytes   number of task records
//   83   ...       the records: main block (1076 bytes) and extension block (260 bytes).
// A record whose Flags bit 1 is clear and whose kind is neither 4 nor 7 comes from an
// earlier format and has no extension block; the reader accepts such records in any mix.
class t_ParameterListe {
public:
    using TaskZeiger = std::shared_ptr<t_TaskObjekt>;

    // The most tasks a list holds (the count is 16-bit in memory and in the file).
    static constexpr int MaxTasks = 65535;

    // The reader's result codes: numbers of the message catalogue.
    enum Code : quint8 {
        Ok = 0,
        FremdeDatei = 16,   // the header does not name this program
        FalscheVersion = 17, // the header has no "1."
        SchreibFehler = 45,
        NichtGefunden = 46,
        LeseFehler = 47,
    };

    t_ParameterListe() = default;
    virtual ~t_ParameterListe() = default;
    t_ParameterListe(const t_ParameterListe &) = delete;
    t_ParameterListe &operator=(const t_ParameterListe &) = delete;

    [[nodiscard]] quint16 TaskAnzahl() const { return static_cast<quint16>(m_tasks.size()); }

    // The list differs from its file. Set by every changing operation; only the
    // configuration manager clears it.
    bool Geaendert = false;

    // The processing program's log folder that a new processing task names in its
    // parameters (VerarbeitungTaskInitialisieren), asked when the task is created; the
    // configuration manager sets it. Unset: no folder.
    std::function<QString()> LogOrdner;

    // Creates a task of the kind with its preset and appends it. False (with a beep) only
    // when the list is full.
    bool TaskAnhaengen(quint8 art);
    // Inserts a new task so that it takes the position (1 to TaskAnzahl; position 1 of an
    // empty list appends). Another position: a beep, false, nothing changed.
    bool TaskEinfuegen(int position, quint8 art);
    // Inserts a copy of the task right after it. An e-mail task's copy gets a new e-mail
    // number and copies of the ".EMI" and ".EMA" files. Out of range: false, no beep.
    bool TaskDuplizieren(int position);
    // Out of range: a beep, false.
    bool TaskLoeschen(int position);
    // The task itself (no copy); false and the argument untouched when out of range.
    bool TaskLesen(int position, TaskZeiger &task) const;
    // Copies both blocks into the task at the position; false when out of range.
    bool TaskSchreiben(int position, const t_TaskHauptblock &haupt, const t_TaskErweiterung &erweiterung);
    // Swaps the tasks at the two positions; each task keeps its identity and is found at
    // its new place. False, and nothing changed, when one is out of range.
    bool TaskTauschen(int a, int b);
    // The position of this very task (not of an equal one) in the list, 0 when the list
    // does not hold it.
    [[nodiscard]] int TaskPosition(const t_TaskObjekt &task) const;
    void ListeLeeren();

    // Writes the list to the file through a temporary file in the same folder, so a
    // failed write leaves the old file intact; a failure shows message 45 as an error
    // message (OK, stop icon). Sets the new
    // format bit of every task. Geaendert stays.
    //
    // When the file is the one the list was last read from (also when it did not read or
    // was missing) or written to and another program has saved it since (a second copy
    // of the task manager), the operator is asked first whether to overwrite it (its Yes
    // changes a file: a run that nobody watches answers No). No: nothing is written,
    // false. A file that did not read when the list read it, and that is still there as
    // it was, is kept as it is with the mark ".defekt" (keepCopy) before it is replaced;
    // without a copy it is not replaced (a write error). The check, the copy and the
    // replacement are one step under the file's ReplaceLock, so of two copies saving at
    // one moment the second always finds the first one's save.
    bool ListeSchreiben(const QString &dateiname);
    // Reads the file. On success the list holds its tasks and Geaendert is set. On a
    // failure the list is empty, and the operator is asked whether to create the file
    // anew (Yes writes the empty list as ListeSchreiben does: a file that does not read
    // is kept first, and one that another program saved while the question was open is
    // asked about). Silent (a first start): a missing file is created empty without a
    // question; a file that exists but cannot be used is left untouched and the result
    // is false.
    bool ListeLesen(const QString &dateiname, bool still);

    // Reads the file without a message or a question: on success the list holds its
    // tasks; otherwise the list is empty. Geaendert is set. The list remembers the file
    // and what it found there (its version, or none) for the next save. The reader's
    // code.
    Code DateiLaden(const QString &dateiname);
    // The message of a reader's code: its first part, the file name and its second part.
    [[nodiscard]] static QString LeseFehlerText(Code code, const QString &dateiname);

private:
    [[nodiscard]] bool positionGueltig(int position) const { return position >= 1 && position <= m_tasks.size(); }
    [[nodiscard]] bool voll() const { return m_tasks.size() >= MaxTasks; }
    // True when the file is the one the list was last read from or written to and what
    // the path holds (jetzt) is another version since, or a file where there was none:
    // another program saved it.
    [[nodiscard]] bool FremdGespeichert(const QString &dateiname,
                                        const std::optional<platform::FileStamp> &jetzt) const;
    // Asks whether to overwrite the file that another program saved; true for Yes.
    [[nodiscard]] bool UeberschreibenErlaubt(const QString &dateiname) const;

    QList<TaskZeiger> m_tasks;
    // The file the list was last read from (also without success) or written to, and
    // what the path held then: the version of the file, none when there was none.
    // m_unlesbar: that version did not read, so it is kept before it is replaced.
    QString m_datei;
    std::optional<platform::FileStamp> m_stand;
    bool m_unlesbar = false;
};
