/*
 * Converts a task between its typed fields and the two fixed-size byte blocks of the task list
 * file, and fills new tasks with the preset of their kind. The main block packs the common fields,
 * then the kind's fields into a 305-byte kind part. That part is reused as it was read, so bytes
 * no field uses survive a read and write; the extension block keeps its 250 reserved bytes the
 * same way. The presets build on TaskVorbelegen, the setters cut texts to their short-string
 * capacity, and the printer number is checked before anything is stored, so a thrown EFehler
 * leaves the task as it was.
 */
#include "TaskObjekt.h"

#include "Bytes.h"
#include "Environment.h"
#include "Fehler.h"
#include "IniFiler.h"
#include "KR_Text.h"
#include "Meldung.h"

#include <QFileInfo>

#include <limits>

// Indexed by t_TaskArt; kinds 1 and 4 carry the same name. Not const, because the names are
// replaced at run time.
QString TaskArtNamen[kTaskArtAnzahl] = {
    QStringLiteral("Programm"),         QStringLiteral("Lumivar"),
    QStringLiteral("Datenabruf"),       QStringLiteral("Internet-Ausgabe"),
    QStringLiteral("Lumivar"),          QStringLiteral("Verarbeitung"),
    QStringLiteral("eMail"),            QStringLiteral("Abfrage"),
};

// Indexed by t_AusgabeArt, so a task's Ausgabe.Typ picks its entry.
const QString AusgabeArtNamen[kAusgabeArtAnzahl] = {
    QStringLiteral("Bildschirm"),  QStringLiteral("Drucker"),     QStringLiteral("ExportDatei"),
    QStringLiteral("Bericht"),     QStringLiteral("Formular"),    QStringLiteral("Formdruck"),
    QStringLiteral("Formeinzeln"), QStringLiteral("Formdruckeinzeln"), QStringLiteral("BerichtOG"),
};

namespace {

// Size of the kind-dependent part at the end of the main block; it starts at offset 771 (1076 −
// 305).
constexpr int kArtTeilGroesse = 305;
// The extension block adds up as 4 + 2 + 1 + 1 + 2 + 250 = 260 bytes.
constexpr int kErweiterungReserviert = 250;
// The reserved byte between the output switches and the printer in the part of a
// display task.
constexpr int kAnzeigeReserviert = 46;

// Kinds 1, 4 and 7 store period, content and output in the kind part.
bool HatAnzeigeTeil(quint8 art)
{
    return art == ta_LumivarAlt || art == ta_Lumivar || art == ta_Abfrage;
}

// Kinds 0 and 6 store a single short string at the start of the kind part.
bool HatProgrammdatei(quint8 art)
{
    return art == ta_Programm || art == ta_EMail;
}

QString ProgrammOrdner()
{
    // Callers append file names directly to this folder.
    return BackslashAnhaengen(platform::programFolder());
}

QString StandardParameterdatei()
{
    return ProgrammOrdner() + QStringLiteral("Para/STANDARD.VPA");
}

} // namespace

// --- byte layout -------------------------------------------------------------------

void t_ZeitraumSatz::Packen(ByteWriter &w) const
{
    w.u8(Code);
    w.shortString(Von, kDatumKapazitaet);
    w.shortString(Bis, kDatumKapazitaet);
}

void t_ZeitraumSatz::Entpacken(ByteReader &r)
{
    Code = r.u8();
    Von = r.shortString(kDatumKapazitaet);
    Bis = r.shortString(kDatumKapazitaet);
}

QByteArray t_TaskHauptblock::Packen() const
{
    QByteArray block;
    block.reserve(Groesse);
    ByteWriter w(block);
    w.u8(Flags);
    w.shortString(Parameter, kParameterKapazitaet);
    w.boolean(Beschreibung.Freitext);
    w.shortString(Beschreibung.Standardkommentar, kParameterKapazitaet);
    w.shortString(Beschreibung.Freitextkommentar, kParameterKapazitaet);
    w.u8(Art);
    // The kind's fields go over the part as it was read, so that the bytes that no field
    // of the kind uses come back as they were (zero in a new task).
    QByteArray teil = ArtTeil.size() == kArtTeilGroesse ? ArtTeil : QByteArray(kArtTeilGroesse, '\0');
    QByteArray felder;
    ByteWriter f(felder);
    // The kind's fields go into a scratch buffer first; kinds 3, 5 and unknown bytes write
    // nothing, so their part goes back exactly as read.
    if (HatProgrammdatei(Art)) {
        f.shortString(Programmdatei, kParameterKapazitaet);
    } else if (Art == ta_Datenabruf) {
        // For a data retrieval task only byte 0 of the part changes.
        f.u8(AbrufNummer);
    } else if (HatAnzeigeTeil(Art)) {
        Zeitraum.Packen(f);
        f.u8(Inhalt);
        f.u8(Ausgabe.Typ);
        f.u8(Ausgabe.Schalter);
        // Display layout inside the part: period 0–42, content 43, type 44, switches 45, reserved
        // 46, printer 47–48, output file from 49. The reserved byte is taken from the part itself,
        // so it keeps its read value.
        f.u8(static_cast<quint8>(teil[kAnzeigeReserviert]));
        f.i16(Ausgabe.Drucker);
        f.shortString(Ausgabe.Ausgabedatei, kParameterKapazitaet);
    }
    // The fields overlay the part's start; bytes past felder.size() keep their read value, or zero
    // in a new task.
    teil.replace(0, felder.size(), felder);
    w.bytes(teil);
    Q_ASSERT(block.size() == Groesse);
    return block;
}

bool t_TaskHauptblock::Entpacken(QByteArrayView block)
{
    if (block.size() != Groesse)
        return false;
    // A fresh block is filled so that a failed read leaves *this unchanged; fields that the stored
    // kind does not use stay at their defaults.
    t_TaskHauptblock neu;
    ByteReader r(block);
    neu.Flags = r.u8();
    neu.Parameter = r.shortString(kParameterKapazitaet);
    neu.Beschreibung.Freitext = r.boolean();
    neu.Beschreibung.Standardkommentar = r.shortString(kParameterKapazitaet);
    neu.Beschreibung.Freitextkommentar = r.shortString(kParameterKapazitaet);
    neu.Art = r.u8();
    // The raw last 305 bytes are kept for Packen; the kind's fields below are read from the same
    // bytes, where Packen writes them.
    neu.ArtTeil = block.sliced(block.size() - kArtTeilGroesse).toByteArray();
    if (HatProgrammdatei(neu.Art)) {
        neu.Programmdatei = r.shortString(kParameterKapazitaet);
    } else if (neu.Art == ta_Datenabruf) {
        neu.AbrufNummer = r.u8();
    } else if (HatAnzeigeTeil(neu.Art)) {
        neu.Zeitraum.Entpacken(r);
        neu.Inhalt = r.u8();
        neu.Ausgabe.Typ = r.u8();
        neu.Ausgabe.Schalter = r.u8();
        // Byte 46 is reserved; its value lives on in ArtTeil.
        r.skip(1);
        neu.Ausgabe.Drucker = r.i16();
        neu.Ausgabe.Ausgabedatei = r.shortString(kParameterKapazitaet);
    }
    // When the reader reports a failure, nothing is stored.
    if (!r.ok())
        return false;
    *this = std::move(neu);
    return true;
}

QByteArray t_TaskErweiterung::Packen() const
{
    QByteArray block;
    block.reserve(Groesse);
    ByteWriter w(block);
    w.i32(Nummer);
    w.u16(Timeout);
    w.boolean(AbfrageBeruecksichtigen);
    w.boolean(VormonatAmErsten);
    w.u16(TageAnzahl);
    // Reserved bytes of any other size are replaced by zeros, so the block stays 260 bytes long.
    if (Reserviert.size() == kErweiterungReserviert)
        w.bytes(Reserviert);
    else
        w.zeros(kErweiterungReserviert);
    Q_ASSERT(block.size() == Groesse);
    return block;
}

bool t_TaskErweiterung::Entpacken(QByteArrayView block)
{
    // The size check comes before any assignment, so a block of the wrong size changes nothing.
    if (block.size() != Groesse)
        return false;
    ByteReader r(block);
    Nummer = r.i32();
    Timeout = r.u16();
    AbfrageBeruecksichtigen = r.boolean();
    VormonatAmErsten = r.boolean();
    TageAnzahl = r.u16();
    Reserviert = r.bytes(kErweiterungReserviert);
    return true;
}

// --- presets -----------------------------------------------------------------------

void TaskVorbelegen(t_TaskObjekt &task)
{
    // ArtTeil is also emptied, so Packen writes a zeroed kind part; the extension half of the task
    // is not touched.
    task.Hauptblock() = t_TaskHauptblock{};
    task.Flags = kFlagAusfuehren;
    BeschreibungSatzLeeren(task.Beschreibung);
}

void ProgrammTaskInitialisieren(t_TaskObjekt &task)
{
    TaskVorbelegen(task);
    task.Art = ta_Programm;
    task.Programmdatei.clear();
}

void AnzeigeTaskInitialisieren(t_TaskObjekt &task)
{
    TaskVorbelegen(task);
    task.Parameter = StandardParameterdatei();
    task.Art = ta_Lumivar;
    ZeitraumVorbelegen(task.Zeitraum);
    task.Inhalt = 0;
    // Binds to the extension base of the task.
    ErweiterungVorbelegen(task);
    AusgabeVorbelegen(task.Ausgabe);
}

void AbfrageTaskInitialisieren(t_TaskObjekt &task)
{
    // Kind 7 stores the same fields as a display task, so it takes the display preset and only
    // changes the kind.
    AnzeigeTaskInitialisieren(task);
    task.Art = ta_Abfrage;
}

void AbrufTaskInitialisieren(t_TaskObjekt &task)
{
    TaskVorbelegen(task);
    task.Parameter = StandardParameterdatei();
    task.Art = ta_Datenabruf;
    task.AbrufNummer = 1;
}

void InternetTaskInitialisieren(t_TaskObjekt &task)
{
    TaskVorbelegen(task);
    task.Parameter = StandardParameterdatei();
    task.Art = ta_Internet;
}

void VerarbeitungTaskInitialisieren(t_TaskObjekt &task, const QString &logOrdner)
{
    TaskVorbelegen(task);
    task.Art = ta_Verarbeitung;
    const QString crlf = QStringLiteral("\r\n");
    // The parameter is cut to 255 characters; the fixed text takes 71, so all four lines survive
    // only with a log folder of at most 184 characters.
    ParameterSetzen(task, QStringLiteral("LOGFILE=") + logOrdner + QStringLiteral("MIRTONEL.LOG") + crlf
                              + QStringLiteral("PROCTYPE=A") + crlf + QStringLiteral("PROC_OF=2D") + crlf
                              + QStringLiteral("PROCONLYUNPROCESSED=1") + crlf);
}

void EMailTaskInitialisieren(t_TaskObjekt &task)
{
    TaskVorbelegen(task);
    task.Art = ta_EMail;
    task.Programmdatei.clear();
    // Reads and writes the settings store and may throw on overflow.
    task.Nummer = NeueEMailNummer();
}

void ErweiterungVorbelegen(t_TaskErweiterung &erweiterung)
{
    erweiterung = t_TaskErweiterung{};
    erweiterung.Nummer = 2;
    erweiterung.TageAnzahl = 2;
}

void TaskNachArtVorbelegen(t_TaskObjekt &task, quint8 art, const QString &logOrdner)
{
    switch (art) {
    case ta_Programm: ProgrammTaskInitialisieren(task); break;
    // Falls through to the display preset, which stores kind 4.
    case ta_LumivarAlt:
    case ta_Lumivar: AnzeigeTaskInitialisieren(task); break;
    case ta_Datenabruf: AbrufTaskInitialisieren(task); break;
    case ta_Internet: InternetTaskInitialisieren(task); break;
    case ta_Verarbeitung: VerarbeitungTaskInitialisieren(task, logOrdner); break;
    case ta_EMail: EMailTaskInitialisieren(task); break;
    case ta_Abfrage: AbfrageTaskInitialisieren(task); break;
    default: break;
    }
}

qint32 NeueEMailNummer()
{
    const QString ordner = ProgrammOrdner();
    auto belegt = [&ordner](qint64 nummer) {
        const QString basis = ordner + QString::number(nummer);
        return QFileInfo::exists(basis + QStringLiteral(".EMI")) || QFileInfo::exists(basis + QStringLiteral(".EMA"));
    };
    const QString programm = platform::programName();
    TIniFiler store(ordner + programm, QStringLiteral("Marvik"), programm, t_IniZugriff::Schreiben);
    // Read as 64-bit with 0 when the key is missing, so a fresh store gives out 1 first.
    qint64 nummer = store.ReadInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), 0);
    // Increments at least once and skips every number whose files exist. For example, stored 41
    // with 42.EMA present gives 43. The limit is checked before the increment, so qint32's maximum
    // is never passed.
    do {
        if (nummer >= std::numeric_limits<qint32>::max())
            throw EFehler(QStringLiteral("Überlauf der E-Mail-Nummer"));
        ++nummer;
    } while (belegt(nummer));
    // The number is given out also when it cannot be stored: the next one is found free
    // by the files of the numbers in use.
    if (!store.WriteInteger(QStringLiteral("Einstellungen"), QStringLiteral("intrawkey"), static_cast<int>(nummer)))
        EinstellungenNichtGeschrieben(QStringLiteral("Einstellungen"),
                                      store.Name().isEmpty() ? ordner + programm : store.Name(), {});
    // The cast cannot lose bits, because the loop stops at qint32's maximum.
    return static_cast<qint32>(nummer);
}

// --- record setters ----------------------------------------------------------------

void BeschreibungSatzSetzen(t_BeschreibungSatz &satz, bool freitext, const QString &standardkommentar,
                            const QString &freitextkommentar)
{
    satz.Freitext = freitext;
    // Texts longer than the 255-character capacity are cut.
    satz.Standardkommentar = shortstr::cut(standardkommentar, kParameterKapazitaet);
    satz.Freitextkommentar = shortstr::cut(freitextkommentar, kParameterKapazitaet);
}

void BeschreibungSatzLeeren(t_BeschreibungSatz &satz)
{
    BeschreibungSatzSetzen(satz, false, {}, {});
}

void ZeitraumSetzen(t_ZeitraumSatz &satz, t_ZeitraumCode code, const QString &von, const QString &bis)
{
    satz.Code = code;
    satz.Von = shortstr::cut(von, kDatumKapazitaet);
    satz.Bis = shortstr::cut(bis, kDatumKapazitaet);
}

void ZeitraumVorbelegen(t_ZeitraumSatz &satz)
{
    const QString jahr = HeuteDatumText(u"yyyy");
    ZeitraumSetzen(satz, 1, QStringLiteral("01.01.") + jahr, QStringLiteral("31.12.") + jahr);
}

void AusgabeSetzen(t_AusgabeSatz &satz, quint8 typ, quint8 schalter, qint32 drucker, const QString &ausgabedatei)
{
    // Checked before any field is set, so a thrown EFehler leaves satz unchanged.
    if (drucker < std::numeric_limits<qint16>::min() || drucker > std::numeric_limits<qint16>::max())
        throw EFehler(QStringLiteral("Druckernummer %1 außerhalb des gültigen Bereichs").arg(drucker));
    satz.Typ = typ;
    satz.Schalter = schalter;
    satz.Drucker = static_cast<qint16>(drucker);
    satz.Ausgabedatei = shortstr::cut(ausgabedatei, kParameterKapazitaet);
}

void AusgabeVorbelegen(t_AusgabeSatz &satz)
{
    AusgabeSetzen(satz, aa_Bildschirm, 0, 0, ProgrammOrdner() + QStringLiteral("STANDARD.XLS"));
}

// --- setters for the dialogs -------------------------------------------------------

void BeschreibungSetzen(t_TaskObjekt &task, bool ausfuehren, const QString &parameter, bool freitext,
                        const QString &standardkommentar, const QString &freitextkommentar)
{
    task.Flags = ausfuehren ? kFlagAusfuehren : 0;
    ParameterSetzen(task, parameter);
    BeschreibungSatzSetzen(task.Beschreibung, freitext, standardkommentar, freitextkommentar);
}

void ProgrammdateiSetzen(t_TaskObjekt &task, const QString &programmdatei)
{
    task.Programmdatei = shortstr::cut(programmdatei, kParameterKapazitaet);
}

void EmpfaengerSetzen(t_TaskObjekt &task, const QString &empfaenger)
{
    // An e-mail task keeps its recipients in the Programmdatei field, with the same 255-character
    // cut.
    ProgrammdateiSetzen(task, empfaenger);
}

void AbrufNummerSetzen(t_TaskObjekt &task, quint8 abrufNummer)
{
    task.AbrufNummer = abrufNummer;
}

void AnzeigeTaskSetzen(t_TaskObjekt &task, t_ZeitraumCode code, const QString &von, const QString &bis,
                       quint8 inhalt, qint32 nummer, quint8 typ, quint8 schalter, qint32 drucker,
                       const QString &ausgabedatei)
{
    // Built in a local record first, because AusgabeSetzen may throw and the task must stay
    // untouched until it returns.
    t_AusgabeSatz ausgabe;
    AusgabeSetzen(ausgabe, typ, schalter, drucker, ausgabedatei);
    ZeitraumSetzen(task.Zeitraum, code, von, bis);
    task.Inhalt = inhalt;
    task.Nummer = nummer;
    task.Ausgabe = ausgabe;
}

void InternetTaskSetzen(t_TaskObjekt &)
{
}

void ParameterSetzen(t_TaskObjekt &task, const QString &parameter)
{
    task.Parameter = shortstr::cut(parameter, kParameterKapazitaet);
}
