#include "KonfigVerwaltung.h"

#include "AtomicFile.h"
#include "Bediener.h"
#include "Bytes.h"
#include "DV_SendMail.h"
#include "DateiKopf.h"
#include "Environment.h"
#include "IniFile.h"
#include "IniFiler.h"
#include "KR_Konf.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "KeepCopy.h"
#include "LockedFile.h"
#include "Meldung.h"
#include "ProgrammPfade.h"
#include "Protokoll.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <new>

t_KonfigVerwaltung *KonfigVerwaltung = nullptr;

namespace {

constexpr int kKapazitaet = 255;
constexpr quint8 kDateiArtTaskliste = 2;

const QString kAutoKonfig = QStringLiteral("AutoKonfig");
const QString kUsrKonfig = QStringLiteral("UsrKonfig");
const QString kPfad = QStringLiteral("Pfad");
// The extension behind a damaged configuration file's name for the copy that is kept.
const QString kDefekt = QStringLiteral(".defekt");

// A file name without its extension: everything before the last "." ("a.b.TLI" gives
// "a.b").
QString OhneEndung(const QString &dateiname)
{
    const qsizetype punkt = dateiname.lastIndexOf(u'.');
    return punkt < 0 ? dateiname : dateiname.left(punkt);
}

// Whether the configuration file as it stands held an automatic mode other than 0,
// read from the mode's place also where the file does not read as a whole (another
// version, a damaged record); false when it is too short to hold the mode.
bool AutomatikInDatei(const QString &datei)
{
    QByteArray inhalt;
    return platform::readRegularFile(datei, KopfLaenge + t_KonfigSatz::Groesse, &inhalt) == platform::ReadResult::Ok
           && inhalt.size() > KopfLaenge && t_KonfigSatz::ModusLesen(QByteArrayView(inhalt).sliced(KopfLaenge)) != 0;
}

// The file name of the task list "name" in the folder: name + ".TLI", or the existing
// file whose extension is "TLI" in another case (the file system compares names
// case-sensitively, the program compares extensions without regard to case).
QString TasklistenName(const QString &ordner, const QString &name)
{
    const QString standard = name + QStringLiteral(".TLI");
    if (ordner.isEmpty() || QFileInfo::exists(ordner + standard))
        return standard;
    const QStringList vorhanden = QDir(ordner).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &datei : vorhanden) {
        if (datei.startsWith(name) && GrossSchreiben(QStringView(datei).sliced(name.size())) == u".TLI")
            return datei;
    }
    return standard;
}

// The save dialog of task lists through the operator interface (the overwrite question
// is the dialog's own). A file whose name the record cannot hold is refused.
void StandardSpeichernDialog(TPfadAuswahl &auswahl)
{
    auswahl.Bestaetigt = false;
    auswahl.Pfad = VerzeichnisPruefen(auswahl.Pfad);
    t_DateiAnfrage anfrage;
    anfrage.titel = QStringLiteral("Taskliste speichern");
    anfrage.ordner = auswahl.Pfad;
    anfrage.dateiname = auswahl.Dateiname;
    anfrage.filter = DialogFilter(QStringLiteral("Tasklisten (*.TLI)|*.TLI;*.tli|Alle Dateien (*)|*"));
    anfrage.filterIndex = auswahl.FilterIndex;
    const t_DateiAntwort antwort = t_Bediener::Instanz().DateiSpeichern(anfrage);
    if (!antwort.bestaetigt)
        return;
    if (!PfadAuswahlUebernehmen(auswahl, antwort.pfad))
        return;
    auswahl.FilterIndex = static_cast<quint8>(antwort.filterIndex);
    auswahl.Bestaetigt = true;
}

} // namespace

t_KonfigVerwaltung::t_KonfigVerwaltung(QObject *owner, const QStringList &argumente, t_Formen formen)
    : QObject(owner), DateiSpeichernDialog(StandardSpeichernDialog), EMailSenden(SendMail), m_formen(std::move(formen))
{
    KonfigVerwaltung = this;
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    try {
        m_satz = std::make_unique<t_KonfigSatz>();
    } catch (const std::bad_alloc &) {
        SpeicherMangel();
    }
    Konfiguration = m_satz.get();
    ProgrammPfad = BackslashAnhaengen(platform::programFolder());
    // Whether the file had the automatic mode on is asked first: what becomes of a file
    // that does not read is the loader's business.
    const bool automatikInDatei = AutomatikInDatei(KonfigurationsDatei());
    ErsterStart = !KonfigurationLaden();
    if (ErsterStart) {
        StandardwerteSetzen();
        // The defaults have no automatic mode: a mode the file held ends here, and the
        // ring log says so.
        if (automatikInDatei) {
            ProtokollZeile(QStringLiteral("Automatische Ausführung abgeschaltet: Konfigurationsdatei ")
                           + DateinameTeil(KonfigurationsDatei())
                           + QStringLiteral(" nicht lesbar, Standardwerte gesetzt."));
        }
        KonfigurationSpeichern();
    }
    SpeichernBeimBeenden = true;
    AutoKonfigLesen();
    ProgrammPfadeSetzen();
    if (m_formen.erzeugen)
        m_formen.erzeugen();
    m_benutzerliste = std::make_unique<t_ParameterListe>();
    m_autoliste = std::make_unique<t_ParameterListe>();
    const auto logOrdner = [this] { return m_satz->ProgrammPfade.LOGPATH; };
    m_benutzerliste->LogOrdner = logOrdner;
    m_autoliste->LogOrdner = logOrdner;
    m_satz->Taskliste = m_benutzerliste.get();
    KommandozeilePruefen(argumente);
    LetzteTasklisteOeffnen();
    ErsterStart = false;
}

t_KonfigVerwaltung::~t_KonfigVerwaltung()
{
    KonfigurationSichern();
    if (m_formen.freigeben)
        m_formen.freigeben();
    m_satz->Taskliste = nullptr;
    m_autoliste.reset();
    m_benutzerliste.reset();
    if (Konfiguration == m_satz.get())
        Konfiguration = nullptr;
    m_satz.reset();
    if (KonfigVerwaltung == this)
        KonfigVerwaltung = nullptr;
}

// --- configuration ---------------------------------------------------------------

QString t_KonfigVerwaltung::KonfigurationsDatei() const
{
    return ProgrammPfad + platform::programName() + QStringLiteral(".KNF");
}

quint8 t_KonfigVerwaltung::DateiBlock(QByteArray &block) const
{
    KonfigEndung = QStringLiteral(".KNF");
    KonfigVersionMax = KonfigVersionMin;
    return LeseKonfiguration(ProgrammPfad, platform::programName(), block, t_KonfigSatz::Groesse);
}

bool t_KonfigVerwaltung::DateiLesen(t_KonfigSatz &satz) const
{
    QByteArray block;
    return DateiBlock(block) == 0 && satz.Entpacken(block);
}

bool t_KonfigVerwaltung::KonfigurationLaden()
{
    // Under the file's lock, so that the file kept is the one that did not read.
    platform::ReplaceLock sperre;
    (void)sperre.lock(KonfigurationsDatei());
    QByteArray satz;
    const quint8 code = DateiBlock(satz);
    if (code == 0 && m_satz->Entpacken(satz)) {
        m_gelesen = m_satz->Packen();
        return true;
    }
    m_gelesen.reset();
    (void)UnlesbareKonfigurationSichern(code, t_Standardwerte::Gesetzt);
    KonfigGeaendert = true;
    return false;
}

bool t_KonfigVerwaltung::UnlesbareKonfigurationSichern(quint8 code, t_Standardwerte standardwerte)
{
    const QString datei = KonfigurationsDatei();
    const std::optional<platform::FileStamp> stand = platform::fileStamp(datei);
    // Nothing there, or nothing that a save could replace (a folder, a named pipe).
    if (!stand || !QFileInfo(datei).isFile() || stand == m_gesichert)
        return true;
    const QString name = DateinameTeil(datei);
    // A file of this program and version whose content does not fit is damaged; one of
    // another program or version is not readable here.
    QString zeile =
        QStringLiteral("Konfigurationsdatei %1 %2")
            .arg(name, code == 0 || code == 7 ? QStringLiteral("beschädigt") : QStringLiteral("nicht lesbar"));
    if (standardwerte == t_Standardwerte::Gesetzt)
        zeile += QStringLiteral(", Standardwerte gesetzt");
    const QString kopie = platform::keepCopy(datei, kDefekt);
    if (!kopie.isEmpty()) {
        m_gesichert = stand;
        ProtokollZeile(zeile + QStringLiteral("; die Datei ist als %1 gesichert.").arg(DateinameTeil(kopie)));
        return true;
    }
    if (stand != m_nichtGesichert) {
        m_nichtGesichert = stand;
        ProtokollZeile(zeile + QStringLiteral("; die Datei bleibt, da sie nicht gesichert werden kann."));
    }
    return false;
}

bool t_KonfigVerwaltung::EinstellungenUeberschreiben() const
{
    t_Nachricht frage;
    frage.text = QStringLiteral(
                     "Die Konfigurationsdatei wurde inzwischen von einem anderen Programm geändert: %1\n"
                     "Sollen die Einstellungen, die auch hier geändert wurden, überschrieben werden? "
                     "Die Änderungen in der Datei gehen dann verloren.")
                     .arg(KonfigurationsDatei());
    frage.symbol = t_Symbol::Warnung;
    frage.knoepfe = kn_Ja | kn_Nein;
    frage.standard = kn_Nein;
    frage.jaFolge = t_JaFolge::DateiAendern;
    return t_Bediener::Instanz().Nachricht(frage) == kn_Ja;
}

bool t_KonfigVerwaltung::SatzSchreiben(QByteArrayView block)
{
    KonfigEndung = QStringLiteral(".KNF");
    ProtokollModus(true);
    const bool geschrieben =
        SchreibeKonfiguration(ProgrammPfad, platform::programName(), platform::programVersion(), block);
    ProtokollModus(false);
    return geschrieben;
}

void t_KonfigVerwaltung::KonfigurationSpeichern()
{
    Speichern(t_Liste::WennGeaendert);
}

void t_KonfigVerwaltung::Speichern(t_Liste liste)
{
    if (!KonfigGeaendert)
        return;
    const QString datei = KonfigurationsDatei();
    // The file's record that the operator was asked about, and the answer. The question
    // is asked outside the lock, which would hold another copy's save meanwhile; the file
    // is read anew afterwards, and a version saved in the meantime is asked about again.
    std::optional<QByteArray> gefragt;
    bool ueberschreiben = false;
    for (;;) {
        platform::ReplaceLock sperre;
        if (!sperre.lock(datei)) {
            // Another program holds the file: a failed write (message 8, a log line).
            ProtokollModus(true);
            Meldung(DateinameTeil(datei), 8);
            ProtokollModus(false);
            KonfigGeaendert = false;
            return;
        }
        QByteArray eigener = m_satz->Packen();
        QByteArray block;
        const quint8 code = DateiBlock(block);
        t_KonfigSatz aufDisk;
        if (code != 0 || !aufDisk.Entpacken(block)) {
            // Nothing of another copy to keep but the file itself.
            if (UnlesbareKonfigurationSichern(code, t_Standardwerte::Nein) && SatzSchreiben(eigener))
                m_gelesen = eigener;
            KonfigGeaendert = false;
            return;
        }
        const QByteArray datenDatei = aufDisk.Packen();
        if (AutomatikFremd)
            FelderUebertragen(t_KonfigFeld::Automatik, eigener, datenDatei);
        std::optional<QByteArray> gelesen = m_gelesen;
        if (gelesen && liste == t_Liste::Immer)
            FelderUebertragen(t_KonfigFeld::Liste, *gelesen, datenDatei);
        const t_KonfigZusammenfuehrung z = KonfigZusammenfuehren(eigener, gelesen, datenDatei);
        if (!z.Konflikte.isEmpty() && gefragt != datenDatei) {
            sperre.unlock();
            ueberschreiben = EinstellungenUeberschreiben();
            gefragt = datenDatei;
            continue;
        }
        QByteArray ziel = z.Satz;
        const QList<t_KonfigFeld> &felder = KonfigFelder();
        if (ueberschreiben) {
            for (const qsizetype k : z.Konflikte)
                ziel.replace(felder[k].Beginn, felder[k].Groesse, eigener.sliced(felder[k].Beginn, felder[k].Groesse));
        }
        // Knowing nothing of the file's version, a No keeps the file as it is.
        if (!gelesen && ziel != eigener) {
            KonfigGeaendert = false;
            return;
        }
        if (SatzSchreiben(ziel)) {
            // What this copy wrote is in step with the file now; where the file kept its
            // own value, this copy's reading stays what it was, so that a value this copy
            // did not change goes on taking the file's, and one it did is asked about
            // again.
            QByteArray neu = ziel;
            for (const t_KonfigFeld &f : felder) {
                if (ziel.sliced(f.Beginn, f.Groesse) != eigener.sliced(f.Beginn, f.Groesse))
                    neu.replace(f.Beginn, f.Groesse, m_gelesen->sliced(f.Beginn, f.Groesse));
            }
            m_gelesen = neu;
        }
        return;
    }
}

bool t_KonfigVerwaltung::AutomatikEinstellungenLaden()
{
    t_KonfigSatz datei;
    if (!DateiLesen(datei))
        return false;
    m_satz->AutoStart = datei.AutoStart;
    m_satz->UeberwachungsMaske = datei.UeberwachungsMaske;
    // Taken from the file: in step with it.
    if (m_gelesen)
        FelderUebertragen(t_KonfigFeld::Automatik, *m_gelesen, datei.Packen());
    AutoKonfigLesen();
    return true;
}

void t_KonfigVerwaltung::StandardwerteSetzen()
{
    t_KonfigSatz &k = *m_satz;
    const QString para = ProgrammPfad + QStringLiteral("Para/");
    k.ListenPfad = shortstr::cut(QFileInfo(para).isDir() ? para : ProgrammPfad, kKapazitaet);
    k.ListenName = QStringLiteral("STANDARD");
    ProgrammeSuchen();
    k.AutoStart.LetzteZeit.clear();
    k.AutoStart.LetztesDatum.clear();
    k.AutoStart.StartZeit.clear();
    k.AutoStart.StartDatum.clear();
    k.AutoStart.Modus = 0;
    k.AutoStart.Intervall = 0;
    k.AutoStart.Einheit = 1;
    UeberwachungsMaskeSetzen();
    k.LinksAufloesen = false;
    k.AbfrageZeitraum.Von.clear();
    k.Reserviert2.fill('\0');
    k.Ansicht = {true, true, true, false, true, false, true};
    KonfigGeaendert = true;
}

void t_KonfigVerwaltung::KonfigurationSichern()
{
    if (!SpeichernBeimBeenden || Stapelbetrieb)
        return;
    SpeichernBeimBeenden = false;
    UsrKonfigSchreiben();
    m_satz->ListenPfad = shortstr::cut(AktuelleListe.Pfad, kKapazitaet);
    m_satz->ListenName = shortstr::cut(OhneEndung(AktuelleListe.Dateiname), kKapazitaet);
    KonfigGeaendert = true;
    // The list open at the end is this copy's word, as the folder in "UsrKonfig" is.
    Speichern(t_Liste::Immer);
    AutoKonfigSchreiben();
}

bool t_KonfigVerwaltung::Stapelliste(const QStringList &argumente)
{
    // The whole argument counts, however long it is (the path routines of short strings
    // would cut it to 255 characters): the up to three characters after the last "." of
    // its file name decide.
    if (argumente.size() != 1)
        return false;
    const QString name = QFileInfo(argumente.constFirst()).fileName();
    const qsizetype punkt = name.lastIndexOf(u'.');
    return punkt >= 0 && GrossSchreiben(QStringView(name).sliced(punkt + 1).left(3)) == u"TLI";
}

void t_KonfigVerwaltung::KommandozeilePruefen(const QStringList &argumente)
{
    Stapelbetrieb = Stapelliste(argumente);
    if (!Stapelbetrieb)
        return;
    const QFileInfo datei(argumente.constFirst());
    const QString name = datei.fileName();
    QString ordner = datei.absolutePath();
    if (!ordner.endsWith(u'/'))
        ordner += u'/';
    m_stapelOrdner = ordner;
    m_stapelDatei = name;
    // The record takes the folder and the name as far as its fields hold them; the run
    // itself uses the path as given.
    if (ordner.size() <= kKapazitaet && name.size() <= kKapazitaet) {
        m_satz->ListenPfad = ordner;
        m_satz->ListenName = OhneEndung(name);
    }
}

// --- task list commands ------------------------------------------------------------

void t_KonfigVerwaltung::LetzteTasklisteOeffnen()
{
    AktuelleListe.DateiArt = kDateiArtTaskliste;
    AktuelleListe.FilterIndex = 0;
    if (Stapelbetrieb) {
        StapellisteOeffnen();
        return;
    }
    if (!UsrKonfigLesen())
        AktuelleListe.Pfad = m_satz->ListenPfad;
    AktuelleListe.Pfad = BackslashAnhaengen(AktuelleListe.Pfad);
    if (m_satz->ListenName.isEmpty()) {
        AktuelleListe.Dateiname = QStringLiteral(".TLI");
        AktuelleListe.Bestaetigt = false;
        TasklisteLeeren();
        return;
    }
    AktuelleListe.Dateiname = TasklistenName(AktuelleListe.Pfad, m_satz->ListenName);
    AktuelleListe.Bestaetigt = TasklisteLaden(AktuelleListe);
    if (!AktuelleListe.Bestaetigt && GrossSchreiben(AktuelleListe.Dateiname) != u"STANDARD.TLI") {
        AktuelleListe.Dateiname = TasklistenName(AktuelleListe.Pfad, QStringLiteral("STANDARD"));
        AktuelleListe.Bestaetigt = TasklisteLaden(AktuelleListe);
    }
}

// Batch mode runs exactly the list of the command line: no other folder, no fallback
// and no question; a list that cannot be read is logged and leaves the list empty.
void t_KonfigVerwaltung::StapellisteOeffnen()
{
    AktuelleListe.Pfad = m_stapelOrdner;
    AktuelleListe.Dateiname = m_stapelDatei;
    const QString datei = AktuelleListe.Pfad + AktuelleListe.Dateiname;
    const t_ParameterListe::Code code = m_benutzerliste->DateiLaden(datei);
    AktuelleListe.Bestaetigt = code == t_ParameterListe::Ok;
    m_benutzerliste->Geaendert = false;
    if (!AktuelleListe.Bestaetigt)
        ProtokollZeile(t_ParameterListe::LeseFehlerText(code, datei));
}

bool t_KonfigVerwaltung::AenderungenSichern()
{
    if (OhneEndung(AktuelleListe.Dateiname).isEmpty() || !m_benutzerliste->Geaendert)
        return true;
    t_Bediener::Instanz().NachVorne();
    if (!NummerMeldung(AktuelleListe.Dateiname, 30, na_Frage))
        return true; // No: the changes are dropped
    // The dialog works on a copy, so a cancelled dialog leaves the open list's record.
    TPfadAuswahl auswahl = AktuelleListe;
    DateiSpeichernDialog(auswahl);
    if (!auswahl.Bestaetigt)
        return false;
    AktuelleListe = auswahl;
    m_neueListe = false;
    return TasklisteSpeichernWennGeaendert(AktuelleListe);
}

bool t_KonfigVerwaltung::TasklisteNeu(const QString &name)
{
    if (!AenderungenSichern())
        return false;
    AktuelleListe.Dateiname = name + QStringLiteral(".TLI");
    AktuelleListe.Bestaetigt = true;
    TasklisteLeeren();
    m_neueListe = true;
    return true;
}

void t_KonfigVerwaltung::TasklisteMerken()
{
    GemerkteListe = AktuelleListe;
}

bool t_KonfigVerwaltung::GemerkteTasklisteLaden()
{
    AktuelleListe = GemerkteListe;
    TasklisteLaden(AktuelleListe);
    return true;
}

bool t_KonfigVerwaltung::TasklisteOeffnen()
{
    if (!AenderungenSichern())
        return false;
    t_DateiAnfrage anfrage;
    anfrage.titel = LadeText(21020);
    anfrage.ordner = AktuelleListe.Pfad;
    anfrage.dateiname = AktuelleListe.Dateiname;
    anfrage.filter = DialogFilter(LadeText(21021));
    const t_DateiAntwort antwort = t_Bediener::Instanz().DateiOeffnen(anfrage);
    if (!antwort.bestaetigt)
        return false;
    // The open list's folder and name are stored at the end: a list the record cannot
    // hold would open another file at the next start, and its save would write there.
    if (!PfadAuswahlUebernehmen(AktuelleListe, antwort.pfad))
        return false;
    AktuelleListe.Bestaetigt = TasklisteLaden(AktuelleListe);
    return true;
}

void t_KonfigVerwaltung::TasklisteSchliessen()
{
    if (!AenderungenSichern())
        return;
    TasklisteLeeren();
    m_benutzerliste->Geaendert = false;
    m_neueListe = false;
    AktuelleListe.Bestaetigt = false;
    AktuelleListe.Dateiname.clear();
}

bool t_KonfigVerwaltung::TasklisteSpeichern()
{
    if (m_neueListe)
        return TasklisteSpeichernUnter();
    return TasklisteSpeichernWennGeaendert(AktuelleListe);
}

bool t_KonfigVerwaltung::TasklisteSpeichernUnter()
{
    t_DateiAnfrage anfrage;
    anfrage.titel = LadeText(21070);
    anfrage.ordner = AktuelleListe.Pfad;
    anfrage.dateiname = AktuelleListe.Dateiname;
    anfrage.filter = DialogFilter(LadeText(21071));
    anfrage.filterIndex = 0;
    const t_DateiAntwort antwort = t_Bediener::Instanz().DateiSpeichern(anfrage);
    if (!antwort.bestaetigt)
        return false;
    // The dialog's default extension.
    QString datei = antwort.pfad;
    const bool ergaenzt = DateiEndung(QStringView(datei).sliced(datei.lastIndexOf(u'/') + 1)).isEmpty();
    if (ergaenzt)
        datei += QStringLiteral(".TLI");
    // The list is saved under the very name chosen, and that name is stored at the end.
    TPfadAuswahl gewaehlt = AktuelleListe;
    if (!PfadAuswahlUebernehmen(gewaehlt, datei))
        return false;
    // The dialog asked about overwriting the name as typed, so the completed name must
    // be asked about here.
    if (ergaenzt && QFileInfo::exists(datei) && !Meldung(datei, 51))
        return false;
    AktuelleListe = gewaehlt;
    m_neueListe = false;
    m_benutzerliste->Geaendert = true;
    TasklisteSpeichernWennGeaendert(AktuelleListe);
    return true;
}

bool t_KonfigVerwaltung::TasklisteLaden(TPfadAuswahl &auswahl)
{
    const bool ok = m_benutzerliste->ListeLesen(auswahl.Pfad + auswahl.Dateiname, ErsterStart);
    m_benutzerliste->Geaendert = !ok;
    m_neueListe = false;
    return ok;
}

void t_KonfigVerwaltung::TasklisteLeeren()
{
    m_benutzerliste->ListeLeeren();
}

bool t_KonfigVerwaltung::TasklisteSpeichernWennGeaendert(const TPfadAuswahl &auswahl)
{
    if (!m_benutzerliste->Geaendert)
        return true;
    if (!m_benutzerliste->ListeSchreiben(auswahl.Pfad + auswahl.Dateiname))
        return false;
    m_benutzerliste->Geaendert = false;
    return true;
}

// --- the special list of automatic runs -------------------------------------------------

bool t_KonfigVerwaltung::SpezialListeOffen() const
{
    const t_AutoKonfigSatz &a = m_satz->AutoKonfig;
    return AktuelleListe.Bestaetigt && a.Datei == AktuelleListe.Dateiname && a.Pfad == AktuelleListe.Pfad;
}

bool t_KonfigVerwaltung::AutoKonfigLaden()
{
    if (!m_satz->AutoKonfig.Aktiv || SpezialListeOffen())
        return false;
    const bool ok = m_autoliste->ListeLesen(m_satz->AutoKonfig.Pfad + m_satz->AutoKonfig.Datei, false);
    // The list is as its file: the caption and the editing actions must not take it for
    // a changed list of the operator's.
    m_autoliste->Geaendert = false;
    // Also a list that failed to load (and is empty) is the run's list: the run must not
    // fall back to the operator's list.
    m_satz->Taskliste = m_autoliste.get();
    return ok;
}

bool t_KonfigVerwaltung::BenutzerlisteLaden()
{
    if (m_satz->Taskliste != m_autoliste.get())
        return false;
    m_satz->Taskliste = m_benutzerliste.get();
    m_autoliste->ListeLeeren();
    return true;
}

bool t_KonfigVerwaltung::SpezialListeGeladen() const
{
    return m_satz->Taskliste == m_autoliste.get();
}

void t_KonfigVerwaltung::AutoKonfigLesen()
{
    const IniFile ini(platform::programIniPath());
    t_AutoKonfigSatz &a = m_satz->AutoKonfig;
    a.Pfad = shortstr::cut(ini.readString(kAutoKonfig, kPfad), kKapazitaet);
    a.Datei = shortstr::cut(ini.readString(kAutoKonfig, QStringLiteral("Datei")), kKapazitaet);
    a.Aktiv = ini.readBool(kAutoKonfig, QStringLiteral("Aktiv"), false);
}

void t_KonfigVerwaltung::AutoKonfigSchreiben()
{
    if (AutomatikFremd)
        return;
    const t_AutoKonfigSatz &a = m_satz->AutoKonfig;
    QList<QPair<QString, QString>> werte;
    if (a.Aktiv)
        werte = {{kPfad, a.Pfad}, {QStringLiteral("Datei"), a.Datei}};
    werte.append({QStringLiteral("Aktiv"), a.Aktiv ? QStringLiteral("1") : QStringLiteral("0")});
    IniFile ini(platform::programIniPath());
    if (!ini.writeSection(kAutoKonfig, werte))
        EinstellungenNichtGeschrieben(kAutoKonfig, ini.fileName(), ini.lastError());
}

bool t_KonfigVerwaltung::UsrKonfigLesen()
{
    const TIniFiler store({}, QStringLiteral("Marvik"), {}, t_IniZugriff::Lesen);
    AktuelleListe.Pfad = shortstr::cut(store.ReadString(kUsrKonfig, kPfad, {}), kKapazitaet);
    return !AktuelleListe.Pfad.isEmpty();
}

void t_KonfigVerwaltung::UsrKonfigSchreiben()
{
    TIniFiler store({}, QStringLiteral("Marvik"), {}, t_IniZugriff::Schreiben);
    if (!store.WriteString(kUsrKonfig, kPfad, AktuelleListe.Pfad))
        EinstellungenNichtGeschrieben(kUsrKonfig, store.Name().isEmpty() ? platform::programIniPath() : store.Name(),
                                      {});
}

// --- sibling programs and path placeholders ---------------------------------------

void t_KonfigVerwaltung::ProgrammeSuchen()
{
    ::ProgrammeSuchen(*m_satz, ProgrammPfad);
}

void t_KonfigVerwaltung::ProgrammPfadeSetzen()
{
    ::ProgrammPfadeSetzen(*m_satz, ProgrammPfad);
}

void t_KonfigVerwaltung::UeberwachungsMaskeSetzen()
{
    ::UeberwachungsMaskeSetzen(*m_satz);
}

double t_KonfigVerwaltung::NeuesteDateizeit(const QString &maske) const
{
    return ::NeuesteDateizeit(maske);
}

t_PlatzhalterWerte t_KonfigVerwaltung::PlatzhalterWerte() const
{
    return {m_satz->ProgrammPfade, AktuelleListe.Pfad, ProgrammPfad, m_satz->LumivarProgramm};
}

bool t_KonfigVerwaltung::PfadPlatzhalterErsetzen(QString &text, int kapazitaet) const
{
    return ::PfadPlatzhalterErsetzen(text, kapazitaet, PlatzhalterWerte());
}

bool t_KonfigVerwaltung::PfadPlatzhalterEinsetzen(QString &text, int kapazitaet) const
{
    return ::PfadPlatzhalterEinsetzen(text, kapazitaet, PlatzhalterWerte());
}

t_PlatzhalterWerte AktuellePlatzhalterWerte()
{
    return KonfigVerwaltung ? KonfigVerwaltung->PlatzhalterWerte() : t_PlatzhalterWerte{};
}
