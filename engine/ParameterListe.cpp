#include "ParameterListe.h"

#include "AtomicFile.h"
#include "Bediener.h"
#include "Bytes.h"
#include "DateiKopf.h"
#include "Environment.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KeepCopy.h"
#include "LockedFile.h"
#include "Meldung.h"
#include "RegularFile.h"
#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>

namespace {

using TaskZeiger = t_ParameterListe::TaskZeiger;

constexpr int kKopfBreite = 62;
constexpr qint64 kSatzGroesse = t_TaskHauptblock::Groesse + t_TaskErweiterung::Groesse;
constexpr qint64 kMaxDateiGroesse = KopfLaenge + 2 + t_ParameterListe::MaxTasks * kSatzGroesse;

TaskZeiger NeuerTask(quint8 art, const std::function<QString()> &logOrdner)
{
    auto task = std::make_shared<t_TaskObjekt>();
    TaskNachArtVorbelegen(*task, art, logOrdner ? logOrdner() : QString());
    return task;
}

QString KopfTextDerListe()
{
    return u' ' + platform::programName() + QStringLiteral(" Version ") + platform::programVersion()
           + QStringLiteral(" Taskliste");
}

// Reads the records of a task list file; the tasks only on success. stand receives what
// the path held, whether or not it reads: the version of the file (of what is there when
// it is no file that can be read), none when nothing is there.
t_ParameterListe::Code DateiLesen(const QString &dateiname, QList<TaskZeiger> &tasks,
                                  std::optional<platform::FileStamp> &stand)
{
    // Never more than the largest list: a link to an endless device, a named pipe or a
    // folder is refused before anything is read.
    QByteArray inhalt;
    platform::FileStamp version;
    switch (platform::readRegularFile(dateiname, kMaxDateiGroesse + 1, &inhalt, &version)) {
    case platform::ReadResult::Ok:
        stand = version;
        break;
    case platform::ReadResult::Missing:
        stand.reset();
        return t_ParameterListe::NichtGefunden;
    case platform::ReadResult::NotReadable:
        stand = platform::fileStamp(dateiname);
        return t_ParameterListe::LeseFehler;
    }
    if (inhalt.size() > kMaxDateiGroesse)
        return t_ParameterListe::LeseFehler;

    ByteReader r(inhalt);
    const QByteArray kopf = r.bytes(KopfLaenge);
    if (!r.ok())
        return t_ParameterListe::LeseFehler;
    // Only the name and the version count: the text within its length (at most 80),
    // whether or not it ends with the character 26.
    const QString kopfText = ByteReader(kopf).shortString(KopfKapazitaet);
    if (!GrossSchreiben(kopfText).contains(GrossSchreiben(platform::programName())))
        return t_ParameterListe::FremdeDatei;
    if (!kopfText.contains(QStringLiteral("1.")))
        return t_ParameterListe::FalscheVersion;
    const quint16 anzahl = r.u16();
    if (!r.ok())
        return t_ParameterListe::LeseFehler;

    QList<TaskZeiger> gelesen;
    gelesen.reserve(anzahl);
    for (int i = 0; i < anzahl; ++i) {
        auto task = std::make_shared<t_TaskObjekt>();
        if (!task->Hauptblock().Entpacken(r.bytes(t_TaskHauptblock::Groesse)) || !r.ok())
            return t_ParameterListe::LeseFehler;
        if ((task->Flags & kFlagNeuesFormat) || task->Art == ta_Lumivar || task->Art == ta_Abfrage) {
            if (!task->Erweiterung().Entpacken(r.bytes(t_TaskErweiterung::Groesse)) || !r.ok())
                return t_ParameterListe::LeseFehler;
        } else {
            if (task->Art == ta_LumivarAlt) {
                // The display task of the earlier format: its main block is that of kind 4.
                task->Art = ta_Lumivar;
            }
            ErweiterungVorbelegen(task->Erweiterung());
        }
        if (task->Art == ta_Datenabruf && (task->AbrufNummer < 1 || task->AbrufNummer > 16))
            task->AbrufNummer = 1;
        gelesen.append(std::move(task));
    }
    if (!r.atEnd())
        return t_ParameterListe::LeseFehler;
    tasks = std::move(gelesen);
    return t_ParameterListe::Ok;
}

// "Soll die Datei neu angelegt werden?", or the translated entry.
QString NeuAnlegenFrage()
{
    if (MeldungsListe && MeldungsListe->size() > 130)
        return u' ' + MeldungsListe->at(130);
    return QStringLiteral(" Soll die Datei neu angelegt werden?");
}

} // namespace

bool t_ParameterListe::TaskAnhaengen(quint8 art)
{
    if (voll()) {
        t_Bediener::Instanz().Piepen();
        return false;
    }
    m_tasks.append(NeuerTask(art, LogOrdner));
    Geaendert = true;
    return true;
}

bool t_ParameterListe::TaskEinfuegen(int position, quint8 art)
{
    if (position == 1 && m_tasks.isEmpty())
        return TaskAnhaengen(art);
    if (!positionGueltig(position) || voll()) {
        t_Bediener::Instanz().Piepen();
        return false;
    }
    m_tasks.insert(position - 1, NeuerTask(art, LogOrdner));
    Geaendert = true;
    return true;
}

bool t_ParameterListe::TaskDuplizieren(int position)
{
    if (!positionGueltig(position) || voll())
        return false;
    const t_TaskObjekt &quelle = *m_tasks.at(position - 1);
    auto kopie = std::make_shared<t_TaskObjekt>();
    const bool email = quelle.Art == ta_EMail;
    qint32 neueNummer = 0;
    if (email) {
        EMailTaskInitialisieren(*kopie);
        neueNummer = kopie->Nummer;
    }
    kopie->Hauptblock() = quelle.Hauptblock();
    kopie->Erweiterung() = quelle.Erweiterung();
    if (email) {
        kopie->Nummer = neueNummer;
        const QString ordner = BackslashAnhaengen(platform::programFolder());
        for (const char *endung : {"EMI", "EMA"}) {
            const QString von = QStringLiteral("%1%2.%3").arg(ordner).arg(quelle.Nummer).arg(QLatin1StringView(endung));
            const QString nach = QStringLiteral("%1%2.%3").arg(ordner).arg(neueNummer).arg(QLatin1StringView(endung));
            QStringList zeilen;
            if (QFileInfo::exists(von) && TextZeilenLesen(von, zeilen))
                (void)TextZeilenSchreiben(nach, zeilen); // a failed copy is ignored
        }
    }
    m_tasks.insert(position, std::move(kopie));
    Geaendert = true;
    return true;
}

bool t_ParameterListe::TaskLoeschen(int position)
{
    if (!positionGueltig(position)) {
        t_Bediener::Instanz().Piepen();
        return false;
    }
    m_tasks.removeAt(position - 1);
    Geaendert = true;
    return true;
}

bool t_ParameterListe::TaskLesen(int position, TaskZeiger &task) const
{
    if (!positionGueltig(position))
        return false;
    task = m_tasks.at(position - 1);
    return true;
}

bool t_ParameterListe::TaskSchreiben(int position, const t_TaskHauptblock &haupt, const t_TaskErweiterung &erweiterung)
{
    if (!positionGueltig(position))
        return false;
    // Copies first: the blocks may be those of the target task itself.
    const t_TaskHauptblock h = haupt;
    const t_TaskErweiterung e = erweiterung;
    t_TaskObjekt &ziel = *m_tasks[position - 1];
    ziel.Hauptblock() = h;
    ziel.Erweiterung() = e;
    Geaendert = true;
    return true;
}

bool t_ParameterListe::TaskTauschen(int a, int b)
{
    if (!positionGueltig(a) || !positionGueltig(b))
        return false;
    m_tasks.swapItemsAt(a - 1, b - 1);
    Geaendert = true;
    return true;
}

int t_ParameterListe::TaskPosition(const t_TaskObjekt &task) const
{
    for (qsizetype i = 0; i < m_tasks.size(); ++i) {
        if (m_tasks[i].get() == &task)
            return static_cast<int>(i + 1);
    }
    return 0;
}

void t_ParameterListe::ListeLeeren()
{
    m_tasks.clear();
    Geaendert = true;
}

bool t_ParameterListe::ListeSchreiben(const QString &dateiname)
{
    QByteArray inhalt = KopfBlock(KopfTextDerListe(), kKopfBreite);
    inhalt.reserve(KopfLaenge + 2 + m_tasks.size() * kSatzGroesse);
    ByteWriter w(inhalt);
    w.u16(TaskAnzahl());
    for (const TaskZeiger &task : std::as_const(m_tasks)) {
        task->Flags |= kFlagNeuesFormat;
        w.bytes(task->Hauptblock().Packen());
        w.bytes(task->Erweiterung().Packen());
    }
    // The check and the replacement are one step under the file's lock, so that a save
    // of another program cannot come between them. The operator is asked outside the
    // lock, which would hold that program's save for as long as the question is open;
    // after a Yes the check is made anew, and a version saved meanwhile is asked about
    // again. A file that did not read is kept under the same lock, so only while the path
    // still holds that very file.
    std::optional<platform::FileStamp> erlaubt;
    for (;;) {
        platform::ReplaceLock sperre;
        bool geschrieben = false;
        platform::FileStamp stand;
        if (sperre.lock(dateiname)) {
            const std::optional<platform::FileStamp> jetzt = platform::fileStamp(dateiname);
            if (FremdGespeichert(dateiname, jetzt) && jetzt != erlaubt) {
                sperre.unlock();
                if (!UeberschreibenErlaubt(dateiname))
                    return false;
                erlaubt = jetzt;
                continue;
            }
            const bool behalten =
                m_unlesbar && dateiname == m_datei && jetzt == m_stand && QFileInfo(dateiname).isFile();
            if (!behalten || !platform::keepCopy(dateiname, QStringLiteral(".defekt")).isEmpty())
                geschrieben = platform::replaceFile(dateiname, inhalt, platform::FileAccess::Keep, nullptr, &stand);
        }
        sperre.unlock();
        if (geschrieben) {
            m_datei = dateiname;
            m_stand = stand;
            m_unlesbar = false;
            return true;
        }
        (void)NummerMeldung(dateiname, SchreibFehler, na_Fehler);
        return false;
    }
}

bool t_ParameterListe::FremdGespeichert(const QString &dateiname, const std::optional<platform::FileStamp> &jetzt) const
{
    // A file that is gone meanwhile is simply written anew; one that is there where none
    // was found is another program's.
    return !m_datei.isEmpty() && dateiname == m_datei && jetzt && jetzt != m_stand;
}

bool t_ParameterListe::UeberschreibenErlaubt(const QString &dateiname) const
{
    t_Nachricht frage;
    frage.text = QStringLiteral(
                     "Die Datei wurde inzwischen geändert: %1\nSoll sie überschrieben werden? "
                     "Die Änderungen in der Datei gehen dann verloren.")
                     .arg(dateiname);
    frage.symbol = t_Symbol::Warnung;
    frage.knoepfe = kn_Ja | kn_Nein;
    frage.standard = kn_Nein;
    frage.jaFolge = t_JaFolge::DateiAendern;
    return t_Bediener::Instanz().Nachricht(frage) == kn_Ja;
}

t_ParameterListe::Code t_ParameterListe::DateiLaden(const QString &dateiname)
{
    QList<TaskZeiger> gelesen;
    std::optional<platform::FileStamp> stand;
    const Code code = DateiLesen(dateiname, gelesen, stand);
    if (code == Ok)
        m_tasks = std::move(gelesen);
    else
        ListeLeeren();
    Geaendert = true;
    // Also a file that does not read, or none, is what a save of this list must find
    // there still: what another program saves meanwhile is not replaced silently.
    m_datei = dateiname;
    m_stand = stand;
    m_unlesbar = code != Ok && code != NichtGefunden;
    return code;
}

QString t_ParameterListe::LeseFehlerText(Code code, const QString &dateiname)
{
    QString teil1;
    QString teil2;
    MeldungsText(code, teil1, teil2);
    return teil1 + u' ' + dateiname + u' ' + teil2;
}

bool t_ParameterListe::ListeLesen(const QString &dateiname, bool still)
{
    const Code code = DateiLaden(dateiname);
    if (code == Ok)
        return true;
    if (still)
        return code == NichtGefunden && ListeSchreiben(dateiname);

    const QString text = LeseFehlerText(code, dateiname) + NeuAnlegenFrage();
    // A file that is there but does not read is replaced by the empty list.
    const t_JaFolge jaFolge = code == NichtGefunden ? t_JaFolge::Keine : t_JaFolge::DateiAendern;
    const t_Knopf antwort =
        t_Bediener::Instanz().Nachricht({text, LadeText(1302), t_Symbol::Fehler, kn_Ja | kn_Nein, kn_Keiner, jaFolge});
    return antwort == kn_Ja && ListeSchreiben(dateiname);
}
