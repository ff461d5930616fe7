#include "DV_ListenLauf.h"

#include "Bediener.h"
#include "Clock.h"
#include "EndeSignale.h"
#include "Environment.h"
#include "Execute.h"
#include "Fehler.h"
#include "KR_Datum.h"
#include "KR_Konf.h"
#include "Kommandozeile.h"
#include "KonfigVerwaltung.h"
#include "KurzDatum.h"
#include "Meldung.h"
#include "Protokoll.h"
#include "Registry.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <exception>
#include <utility>

namespace {

constexpr QStringView kDatumMaske = u"dd.mm.yyyy";
constexpr QStringView kZeitMaske = u"hh:mm:ss";

QString KeinEintrag()
{
    return QStringLiteral("Kein Eintrag vorhanden!");
}

QString KnopfName(t_Knopf knopf)
{
    switch (knopf) {
    case kn_Ja:
        return QStringLiteral("Ja");
    case kn_Nein:
        return QStringLiteral("Nein");
    case kn_Abbrechen:
        return QStringLiteral("Abbrechen");
    case kn_Abbruch:
        return QStringLiteral("Abbruch");
    case kn_Wiederholen:
        return QStringLiteral("Wiederholen");
    case kn_Ignorieren:
        return QStringLiteral("Ignorieren");
    default:
        return QStringLiteral("OK");
    }
}

// The operator of a run that nobody watches (automatic and batch runs), installed for
// the run's length: a message that is no question becomes a ring log line; a question
// counts as answered Yes, as the log mode of the message catalogue does, unless its Yes
// would replace, delete or empty a file: that one is answered No. Every answered
// question is a ring log line with its answer. (The log mode itself cannot span a run,
// because every log line of the run ends it.) Beeps, the file dialogs and bringing the
// window to the front are passed on: the run never asks for them. The operator's own
// actions during the run install the operator beneath this one again
// (t_ListenLauf::Anwender).
//
// Installed for a whole program that nobody watches (batch mode), it has no operator at
// the screen beneath it: t_ListenLauf::Anwender stops at it.
class t_OhneAnwender final : public t_Bediener {
public:
    enum class t_Umfang {
        Lauf,
        Programm
    };

    explicit t_OhneAnwender(t_Umfang umfang = t_Umfang::Lauf) : m_umfang(umfang) { }
    t_OhneAnwender(const t_OhneAnwender &) = delete;
    t_OhneAnwender &operator=(const t_OhneAnwender &) = delete;

    t_Knopf Nachricht(const t_Nachricht &n) override
    {
        if (std::popcount(n.knoepfe) > 1) {
            const t_Knopf antwort = Antwort(n);
            // The answer first: a long question is cut at the end of the line.
            ProtokollZeile(QStringLiteral("Frage mit ") + KnopfName(antwort) + QStringLiteral(" beantwortet: ")
                           + QString(n.text).replace(u'\n', u' '));
            return antwort;
        }
        ProtokollZeile(n.text);
        return n.knoepfe ? static_cast<t_Knopf>(n.knoepfe) : kn_Ok;
    }
    void Piepen() override { m_vorher.Piepen(); }
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &a) override { return m_vorher.DateiOeffnen(a); }
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &a) override { return m_vorher.DateiSpeichern(a); }
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &a) override { return m_vorher.OrdnerWaehlen(a); }
    void NachVorne() override { m_vorher.NachVorne(); }
    [[nodiscard]] bool Anwesend() const override { return false; }

    // The operator installed before this one.
    [[nodiscard]] t_Bediener &Vorher() const { return m_vorher; }
    // Installed for the whole program: nobody is at the screen beneath it.
    [[nodiscard]] bool ProgrammWeit() const { return m_umfang == t_Umfang::Programm; }

private:
    static t_Knopf Antwort(const t_Nachricht &n)
    {
        if (n.jaFolge == t_JaFolge::DateiAendern) {
            for (const t_Knopf nein : {kn_Nein, kn_Abbrechen, kn_Abbruch}) {
                if (n.knoepfe & nein)
                    return nein;
            }
        }
        if (n.knoepfe & kn_Ja)
            return kn_Ja;
        return n.standard != kn_Keiner ? n.standard : kn_Ok;
    }

    const t_Umfang m_umfang;
    t_Bediener &m_vorher = t_Bediener::Instanz();
    DienstGuard<t_Bediener> m_installiert{*this};
};

// One ring log line for the exception being handled.
void AusnahmeProtokollieren()
{
    ProtokollZeile(QStringLiteral("Fehler bei der Programmausführung: ") + AusnahmeText());
}

// A start as the ring log names it: "dd.mm.yyyy hh:mm:ss".
QString TerminText(const t_Termin &termin)
{
    return TagNrInDatumText(kDatumMaske, termin.Tag) + u' ' + SekundenInZeitText(kZeitMaske, termin.Sekunden);
}

// "Automatischer Start <start> nicht ausgeführt: <grund>", with the further starts passed
// with it; without the full stop.
QString NichtAusgefuehrtText(const t_AutoStartErgebnis &ergebnis, const QString &grund)
{
    QString zeile = QStringLiteral("Automatischer Start ") + TerminText(ergebnis.Start)
                    + QStringLiteral(" nicht ausgeführt: ") + grund;
    if (ergebnis.Weitere == 1)
        zeile += QStringLiteral(" (1 weiterer Termin übersprungen)");
    else if (ergebnis.Weitere > 1)
        zeile += QStringLiteral(" (%1 weitere Termine übersprungen)").arg(ergebnis.Weitere);
    return zeile;
}

// A start that runs for further starts that fell due before it ran (held back, or found
// late inside the catch-up window): one line names how many and which, so that every
// start is in the log, run or not.
void ZusammengefassteProtokollieren(const t_AutoStartErgebnis &ergebnis)
{
    QString zeile = QStringLiteral("Automatischer Start ") + TerminText(ergebnis.Start) + QStringLiteral(" schließt ");
    if (ergebnis.Weitere == 1)
        zeile += QStringLiteral("1 weiteren Termin ein (") + TerminText(ergebnis.ErsterWeiterer) + QStringLiteral(").");
    else
        zeile += QStringLiteral("%1 weitere Termine ein (%2 bis %3).")
                     .arg(ergebnis.Weitere)
                     .arg(TerminText(ergebnis.ErsterWeiterer), TerminText(ergebnis.LetzterWeiterer));
    ProtokollZeile(zeile);
}

// The program folder as a name: the folder as the file system resolves it, so that two
// ways to one folder give one name; a hash, as a folder may be longer than a file name
// may be.
QString OrdnerKennung()
{
    QString ordner = QFileInfo(platform::programFolder()).canonicalFilePath();
    if (ordner.isEmpty())
        ordner = QFileInfo(platform::programFolder()).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(ordner), QCryptographicHash::Sha256);
    return QString::fromLatin1(hash.toHex().left(32));
}

// A moment as the number shown on the folder's lock: seconds from the day number's
// beginning (01.01.1900), and back.
qint64 TerminZahl(const t_Termin &termin)
{
    return qint64(termin.Tag) * 86400 + termin.Sekunden;
}

std::optional<t_Termin> ZahlTermin(qint64 zahl)
{
    if (zahl < 0 || zahl / 86400 >= kTagNrUngueltig)
        return std::nullopt;
    return t_Termin{t_TagNr(zahl / 86400), qint32(zahl % 86400)};
}

// A moment from its text "dd.mm.yyyy hh:mm:ss" (TerminText).
std::optional<t_Termin> TextTermin(QStringView text)
{
    if (text.size() != 19 || text[10] != u' ')
        return std::nullopt;
    t_AutoStartSatz satz;
    satz.StartDatum = text.first(10).toString();
    satz.StartZeit = text.sliced(11).toString();
    return NaechsterStart(satz);
}

// The moment one second after.
t_Termin Danach(t_Termin termin)
{
    if (++termin.Sekunden == 86400) {
        termin.Sekunden = 0;
        ++termin.Tag;
    }
    return termin;
}

} // namespace

t_ListenLauf::t_ListenLauf(t_LaufFenster &fenster, t_KonfigVerwaltung &verwaltung, QObject *parent)
    : QObject(parent)
    , m_fenster(fenster)
    , m_verwaltung(verwaltung)
{
    m_timer1.setInterval(1000);
    QObject::connect(&m_timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The record was just read from the file: taken now, the schedule goes on from it.
    if (!m_verwaltung.Stapelbetrieb)
        AutomatikUebernehmen();
}

t_ListenLauf::~t_ListenLauf() = default;

t_Bediener &t_ListenLauf::Anwender()
{
    t_Bediener *bediener = &t_Bediener::Instanz();
    for (const auto *ohne = dynamic_cast<const t_OhneAnwender *>(bediener); ohne && !ohne->ProgrammWeit();
         ohne = dynamic_cast<const t_OhneAnwender *>(bediener))
        bediener = &ohne->Vorher();
    return *bediener;
}

std::unique_ptr<t_Bediener> t_ListenLauf::ProgrammOhneAnwender()
{
    return std::make_unique<t_OhneAnwender>(t_OhneAnwender::t_Umfang::Programm);
}

quint8 t_ListenLauf::AutomatikModus() const
{
    return m_gemerkterModus.value_or(Konfiguration->AutoStart.Modus);
}

bool t_ListenLauf::AutomatikFremd() const
{
    return m_verwaltung.AutomatikFremd;
}

QString t_ListenLauf::AutomatikSperrDatei()
{
    return platform::programFolder() + u'/' + platform::programName() + QStringLiteral("-Automatik.lock");
}

QString t_ListenLauf::AutomatikSperrHinweis()
{
    return QStringLiteral("Programmordner nicht sperrbar: Kopien aus anderen Sitzungen werden nicht erkannt.");
}

QString t_ListenLauf::AutomatikSperrName()
{
    return QStringLiteral("DorVANTAutomatik-") + OrdnerKennung();
}

QString t_ListenLauf::AutomatikStandSchluessel()
{
    return QStringLiteral("Software\\Marvik\\") + platform::programName() + QStringLiteral("\\Automatik");
}

QString t_ListenLauf::AutomatikStandName()
{
    return OrdnerKennung();
}

// --- the list run ---------------------------------------------------------------------

void t_ListenLauf::TasklisteAusfuehren()
{
    ListeLaufen(t_Lauf::VonHand);
}

void t_ListenLauf::Stapellauf()
{
    m_fenster.Minimieren();
    try {
        ListeLaufen(t_Lauf::Stapel);
    } catch (const std::exception &) {
        // Logged by the run.
        m_fehlgeschlagen = true;
    }
}

QString t_ListenLauf::LaufListenName() const
{
    if (m_verwaltung.SpezialListeGeladen())
        return Konfiguration->AutoKonfig.Datei;
    return m_verwaltung.AktuelleListe.Dateiname;
}

void t_ListenLauf::ListeLaufen(t_Lauf lauf)
{
    if (Gesperrt()) {
        if (lauf == t_Lauf::VonHand)
            t_Bediener::Instanz().Piepen();
        return;
    }
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    m_gemerkterModus = satz.Modus;
    satz.Modus = 0;
    m_laeuft = true;
    m_fehlgeschlagen = false;

    std::optional<t_OhneAnwender> ohneAnwender;
    if (lauf != t_Lauf::VonHand)
        ohneAnwender.emplace();

    // The end steps happen however the run ends, also when an exception passes on.
    const auto ende = qScopeGuard([&] {
        m_fenster.LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Nein);
        Konfiguration->AutoStart.Modus = m_gemerkterModus.value_or(0);
        m_gemerkterModus.reset();
        m_laeuft = false;
        m_fenster.StatusAktualisieren();
        m_fenster.ProtokollAnzeigen();
    });

    try {
        TasksLaufen(lauf);
    } catch (...) {
        // The ring log keeps every failure of a run: a run nobody watches shows none, and
        // the operator's window may be going (a quit during a sending) when it comes.
        AusnahmeProtokollieren();
        throw;
    }
}

void t_ListenLauf::TasksLaufen(t_Lauf lauf)
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    satz.LetztesDatum = HeuteDatumText(kDatumMaske);
    satz.LetzteZeit = SekundenInZeitText(kZeitMaske, JetztSekunden());
    // Batch mode writes nothing; otherwise the file knows of the start before any task
    // runs (of an automatic start also the next start, moved on before the run).
    if (lauf != t_Lauf::Stapel)
        KonfigurationSchreiben();
    ProtokollZeile(satz.LetztesDatum + u' ' + satz.LetzteZeit + QStringLiteral(" Start der Taskliste ")
                   + LaufListenName());

    const int anzahl = Konfiguration->Taskliste->TaskAnzahl();
    if (anzahl == 0) {
        Hinweis(KeinEintrag());
        return;
    }
    // A stop for the program's end holds for every run that still begins.
    m_stopAnforderung = m_programmende;
    m_fenster.LaufKnoepfeSetzen(t_LaufFenster::t_Laeuft::Ja);
    // Every early end leaves its line in the log: the stop's, the failed start's (the task
    // run writes it), an error's (ListeLaufen) and a list that lost tasks under the run.
    for (int position = 1; position <= anzahl; ++position) {
        // The list is asked again for every task: the operator may change it meanwhile.
        t_ParameterListe::TaskZeiger task;
        if (!Konfiguration->Taskliste->TaskLesen(position, task)) {
            ProtokollZeile(QStringLiteral("Programmausführung beendet: Taskliste während der Ausführung verkürzt."));
            break;
        }
        if (!(task->Flags & kFlagAusfuehren))
            continue;
        // A signal that has come but is not read yet (the run began in the same turn of
        // the event loop) stops the run before its next task starts.
        platform::EndeSignale::zustellen();
        if (m_stopAnforderung)
            break;
        m_fenster.ZeileWaehlen(position);
        if (task->Art == ta_Abfrage && lauf == t_Lauf::VonHand)
            AbfrageAusfuehren(*task);
        else if (task->Art == ta_Abfrage)
            AbfrageOhneAnwender(*task);
        else if (!m_verwaltung.TaskObjektAusfuehren(*task)) {
            m_fehlgeschlagen = true;
            break;
        }
        if (TaskPause()) {
            if (!m_programmende)
                ProtokollZeile(QStringLiteral("Programmausführung vom Benutzer angehalten."));
            break;
        }
    }
}

bool t_ListenLauf::TaskPause()
{
    if (m_stopAnforderung)
        return true;
    QEventLoop schleife;
    QTimer wecker;
    wecker.setSingleShot(true);
    QObject::connect(&wecker, &QTimer::timeout, &schleife, &QEventLoop::quit);
    const QDeadlineTimer frist(m_pause);
    m_pauseSchleife = &schleife;
    const auto ende = qScopeGuard([this] { m_pauseSchleife = nullptr; });
    // A loop that ends early (the application quits all its loops) is entered again
    // until the pause is over or a stop is requested.
    while (!m_stopAnforderung && !frist.hasExpired()) {
        wecker.start(std::max<qint64>(frist.remainingTime(), 0));
        schleife.exec();
    }
    return m_stopAnforderung;
}

void t_ListenLauf::Stoppen(t_StopGrund grund)
{
    ProzessBeenden();
    m_stopAnforderung = true;
    m_programmende = m_programmende || grund == t_StopGrund::Programmende;
    if (m_pauseSchleife)
        m_pauseSchleife->quit();
}

void t_ListenLauf::EintragStarten()
{
    t_ParameterListe::TaskZeiger task;
    const int zeile = m_fenster.GewaehlteZeile();
    if (!Konfiguration->Taskliste->TaskLesen(zeile, task)) {
        Hinweis(KeinEintrag());
        return;
    }
    if (task->Art == ta_Abfrage) {
        AbfrageAusfuehren(*task);
        return;
    }
    ProzessBeenden();
    m_fenster.Minimieren();
    m_eintragLaeuft = true;
    const auto ende = qScopeGuard([this] {
        m_eintragLaeuft = false;
        m_fenster.Wiederherstellen();
    });
    if (m_verwaltung.TaskObjektAusfuehren(*task))
        m_fenster.ProtokollAnzeigen();
    else
        t_Bediener::Instanz().Piepen();
}

t_TaskObjekt t_ListenLauf::AbfrageVorbereiten(const t_TaskObjekt &task)
{
    t_TaskObjekt abfrage = task;
    const t_ZeitraumSatz &zeitraum = Konfiguration->AbfrageZeitraum;
    if (!zeitraum.Von.isEmpty() && !zeitraum.Bis.isEmpty()) {
        abfrage.Zeitraum.Von = zeitraum.Von;
        abfrage.Zeitraum.Bis = zeitraum.Bis;
    }
    return abfrage;
}

void t_ListenLauf::AbfrageAusfuehren(t_TaskObjekt &task)
{
    // The dialog edits a copy; it is written back only when the dialog changed it.
    t_TaskObjekt abfrage = AbfrageVorbereiten(task);

    // The time-out confirms the dialog as if OK were pressed. The timer lives only as
    // long as the dialog, so it can never confirm a later one.
    QTimer zeitgrenze;
    zeitgrenze.setSingleShot(true);
    QObject::connect(&zeitgrenze, &QTimer::timeout, this, [this] { m_fenster.AbfrageBestaetigen(); });
    if (abfrage.Timeout > 0)
        zeitgrenze.start(qint64(abfrage.Timeout) * 1000);
    const t_LaufFenster::t_AbfrageErgebnis ergebnis = m_fenster.AbfrageZeigen(abfrage);
    zeitgrenze.stop();

    if (!ergebnis.Bestaetigt) {
        m_stopAnforderung = true;
        return;
    }
    // Back into the task itself, wherever it stands now; a task gone from the list
    // meanwhile takes nothing.
    if (const int position = Konfiguration->Taskliste->TaskPosition(task); ergebnis.TaskGeaendert && position > 0) {
        Konfiguration->Taskliste->TaskSchreiben(position, abfrage.Hauptblock(), abfrage.Erweiterung());
        // The caption shows the list's changed mark too.
        m_fenster.AnzeigeAktualisieren(t_LaufFenster::t_ListeZeigen::Ja);
    }
    AbfrageUebernehmen(abfrage);
}

void t_ListenLauf::AbfrageOhneAnwender(const t_TaskObjekt &task)
{
    // Its dialog would wait for nobody, and a time-out would only hold the run up: the
    // query counts as confirmed with the task's own values (the dates of the last query
    // included, as its dialog takes them).
    const t_TaskObjekt abfrage = AbfrageVorbereiten(task);
    ProtokollZeile(QStringLiteral("Abfrage ohne Bediener mit den Werten der Task bestätigt: Zeitraum ")
                   + ZeitraumText(abfrage.Zeitraum, abfrage.VormonatAmErsten, abfrage.TageAnzahl));
    AbfrageUebernehmen(abfrage);
}

void t_ListenLauf::AbfrageUebernehmen(const t_TaskObjekt &abfrage)
{
    Konfiguration->AbfrageZeitraum = abfrage.Zeitraum;
    Konfiguration->AbfrageOptionen = abfrage.Ausgabe.Schalter;
    Konfiguration->AbfrageTage = abfrage.TageAnzahl;
    m_verwaltung.ArbeitsdateiLoeschen();
    KonfigurationSchreiben();
}

void t_ListenLauf::KonfigurationSchreiben()
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const quint8 imSatz = satz.Modus;
    satz.Modus = AutomatikModus();
    KonfigGeaendert = true;
    m_verwaltung.KonfigurationSpeichern();
    satz.Modus = imSatz;
    StandWeitergeben();
}

// --- the automatic mode -----------------------------------------------------------------

void t_ListenLauf::TimerEinschalten()
{
    m_timerGewuenscht = true;
    if (!m_imTimer)
        m_timer1.start();
}

void t_ListenLauf::TimerAusschalten()
{
    m_timerGewuenscht = false;
    m_timer1.stop();
}

bool t_ListenLauf::Gesperrt() const
{
    return m_laeuft || m_eintragLaeuft || m_dialogOffen || m_fenster.ModalerDialogOffen() || ProzessLaeuft();
}

qint32 t_ListenLauf::NachholMinuten()
{
    return std::max<qint32>(1, Konfiguration->NachholMinuten);
}

void t_ListenLauf::Timer1Timer()
{
    // TimerSperre: a tick never enters while another one works (a run started by the
    // timer processes events); the timer is off meanwhile and on again afterwards,
    // unless it was switched off in between.
    if (m_imTimer)
        return;
    m_imTimer = true;
    m_timer1.stop();
    const auto ende = qScopeGuard([this] {
        m_imTimer = false;
        if (m_timerGewuenscht)
            m_timer1.start();
    });

    m_fenster.DatumUhrzeitZeigen(KurzDatumText(Clock::Instanz().today()),
                                 SekundenInZeitText(kZeitMaske, JetztSekunden()));
    if (!AutomatikUebernehmen()) {
        FremdeAutomatikZeigen();
        return;
    }
    if (Gesperrt()) {
        ZurueckhaltenMerken();
        return;
    }

    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const t_Zurueckgehalten zurueckgehalten = m_zurueckgehalten && m_zurueckgehalten == NaechsterStart(satz)
                                                  ? t_Zurueckgehalten::Ja
                                                  : t_Zurueckgehalten::Nein;
    const t_AutoStartErgebnis ergebnis =
        AutoStartEntscheiden(satz, JetztLokal(), NachholMinuten(), zurueckgehalten,
                             [this] { return m_verwaltung.NeuesteDateizeit(Konfiguration->UeberwachungsMaske); });
    m_zurueckgehalten.reset();
    switch (ergebnis.Entscheidung) {
    case t_AutoStartEntscheidung::NichtFaellig:
        return;
    case t_AutoStartEntscheidung::Abgeschaltet:
    case t_AutoStartEntscheidung::NichtLaufen:
        if (ergebnis.EinmaligErledigt)
            m_stand = Danach(ergebnis.Start);
        NichtGelaufen(ergebnis);
        return;
    case t_AutoStartEntscheidung::Laufen:
        if (ergebnis.EinmaligErledigt) {
            m_stand = Danach(ergebnis.Start);
            EinmaligerStartErledigt(ergebnis.Start);
        }
        if (ergebnis.Weitere > 0)
            ZusammengefassteProtokollieren(ergebnis);
        AutomatischLaufen();
        // The next start was moved past now before the run: reached now, it fell due
        // while the run held it back.
        if (const auto naechster = NaechsterStart(satz);
            satz.Modus > 0 && naechster && StartErreicht(*naechster, JetztLokal()))
            m_zurueckgehalten = naechster;
        return;
    }
}

void t_ListenLauf::ZurueckhaltenMerken()
{
    if (AutomatikModus() == 0)
        return;
    // Found inside the catch-up window, the start fell due while the program ran; a start
    // found later was missed before, and the window decides it.
    const auto start = NaechsterStart(Konfiguration->AutoStart);
    if (start && start != m_zurueckgehalten && ImNachholfenster(*start, JetztLokal(), NachholMinuten()))
        m_zurueckgehalten = start;
}

bool t_ListenLauf::AutomatikSperreHalten()
{
    // A folder renamed away under this copy, and another in its place: the lock on the
    // old one excludes nobody any more, and the new one's is taken, unless another copy
    // holds it.
    platform::FolderLock::Result ergebnis = platform::FolderLock::Result::Held;
    if (!m_automatikSperre.isHeld() || !m_automatikSperre.stillAtPath())
        ergebnis = m_automatikSperre.tryHold(platform::programFolder());
    switch (ergebnis) {
    case platform::FolderLock::Result::Held:
    case platform::FolderLock::Result::HeldElsewhere:
        m_sitzungsSperre.release();
        if (m_nurSitzung) {
            m_nurSitzung = false;
            m_fenster.StatusAktualisieren();
        }
        if (ergebnis == platform::FolderLock::Result::Held && AlteSperreHalten())
            return true;
        m_automatikSperre.release();
        m_alteSperre.release();
        return false;
    case platform::FolderLock::Result::Unavailable:
        break;
    }
    // The program folder offers no lock: the runtime folder's lock stands in, and the
    // folder's is tried again at every tick, so that this copy gives way as soon as
    // another one holds it there.
    if (!m_nurSitzung) {
        m_nurSitzung = true;
        if (!m_ersatzGemeldet) {
            m_ersatzGemeldet = true;
            ProtokollZeile(AutomatikSperrHinweis());
        }
        m_fenster.StatusAktualisieren();
    }
    // A lock that cannot be made at all (no runtime folder) must not stop the schedule:
    // only a lock another copy holds does. Its file is there then, and a hold is refused
    // only while another copy holds it: nobody else locks that file, not even to ask.
    const QString sperre = AutomatikSperrName();
    if (m_sitzungsSperre.isHeld() || m_sitzungsSperre.tryCreateExclusive(sperre)
        || !QFileInfo::exists(platform::NamedMutex::lockPath(sperre))) {
        if (AlteSperreHalten())
            return true;
    }
    m_sitzungsSperre.release();
    m_alteSperre.release();
    return false;
}

bool t_ListenLauf::AlteSperreHalten()
{
    // A file replaced under this copy is taken anew, unless a copy of an earlier version
    // has made and taken the new one meanwhile.
    if (m_alteSperre.isHeld() && m_alteSperre.stillAtPath())
        return true;
    return m_alteSperre.tryHold(AutomatikSperrDatei()) != platform::ExclusiveLock::Result::HeldElsewhere;
}

bool t_ListenLauf::AutomatikUebernehmen()
{
    if (!AutomatikSperreHalten()) {
        m_halter = false;
        if (!m_verwaltung.AutomatikFremd) {
            m_verwaltung.AutomatikFremd = true;
            m_fenster.StatusAktualisieren();
        }
        StandVerfolgen();
        return false;
    }
    if (!m_halter) {
        m_halter = true;
        const bool fremd = std::exchange(m_verwaltung.AutomatikFremd, false);
        if (fremd) {
            // Taken over from a copy that has ended: its settings and bookkeeping count.
            m_verwaltung.AutomatikEinstellungenLaden();
            if (m_gemerkterModus)
                ModusWaehrendLauf();
            m_zurueckgehalten.reset();
        }
        // Also at the start: a copy before this one may have run starts that the file
        // does not know of.
        if (StandUebernehmen() || fremd)
            m_fenster.StatusAktualisieren();
    }
    if (const auto stand = ErledigtBis(); stand && m_automatikSperre.isHeld())
        (void)m_automatikSperre.show(TerminZahl(*stand));
    return true;
}

std::optional<t_Termin> t_ListenLauf::ErledigtBis() const
{
    if (AutomatikModus() > 0) {
        if (const auto start = NaechsterStart(Konfiguration->AutoStart))
            return start;
    }
    return m_stand;
}

void t_ListenLauf::StandWeitergeben()
{
    // Only the copy that runs the schedule knows how far it has come.
    if (!m_halter)
        return;
    m_stand = ErledigtBis();
    const std::optional<t_Termin> stand = m_stand;
    if (!stand)
        return;
    if (m_automatikSperre.isHeld())
        (void)m_automatikSperre.show(TerminZahl(*stand));
    StandBewahren(*stand);
}

void t_ListenLauf::StandBewahren(const t_Termin &stand) const
{
    t_KonfigSatz datei;
    if (!m_verwaltung.KonfigurationInDatei(datei))
        return; // nothing that a later holder goes on from
    const std::optional<t_Termin> dateiStart = NaechsterStart(datei.AutoStart);
    const QString name = AutomatikStandName();
    // A file whose schedule is off or as far runs no start twice.
    if (datei.AutoStart.Modus == 0 || !dateiStart || *dateiStart >= stand) {
        const auto gelesen = platform::RegistryKey::open(
            platform::RegistryRoot::CurrentUser, AutomatikStandSchluessel(), platform::RegistryKey::Access::Read);
        if (!gelesen || gelesen->readString(name).isEmpty())
            return;
        if (auto schluessel = platform::RegistryKey::open(
                platform::RegistryRoot::CurrentUser, AutomatikStandSchluessel(), platform::RegistryKey::Access::Write))
            (void)schluessel->writeString(name, {});
        return;
    }
    const QString wert = TerminText(stand) + u';' + TerminText(*dateiStart);
    auto schluessel = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, AutomatikStandSchluessel(),
                                                  platform::RegistryKey::Access::Write);
    if (schluessel && schluessel->readString(name) != wert)
        (void)schluessel->writeString(name, wert);
}

std::optional<t_Termin> t_ListenLauf::BewahrterStand(const t_AutoStartSatz &datei)
{
    const auto schluessel = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, AutomatikStandSchluessel(),
                                                        platform::RegistryKey::Access::Read);
    if (!schluessel)
        return std::nullopt;
    const QString wert = schluessel->readString(AutomatikStandName());
    const qsizetype trenner = wert.indexOf(u';');
    if (trenner < 0)
        return std::nullopt;
    const std::optional<t_Termin> stand = TextTermin(QStringView(wert).first(trenner));
    const std::optional<t_Termin> basis = TextTermin(QStringView(wert).sliced(trenner + 1));
    // Kept for another version of the file: a copy that could write it has gone on since.
    if (!stand || !basis || basis != NaechsterStart(datei))
        return std::nullopt;
    return stand;
}

void t_ListenLauf::StandVerfolgen()
{
    const std::optional<qint64> zahl = platform::FolderLock::shown(platform::programFolder());
    const std::optional<t_Termin> stand = zahl ? ZahlTermin(*zahl) : std::nullopt;
    if (!stand || stand == m_vorgaengerStand)
        return;
    m_vorgaengerStand = stand;
    StandBewahren(*stand);
}

bool t_ListenLauf::StandUebernehmen()
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    std::optional<t_Termin> bis = std::exchange(m_vorgaengerStand, std::nullopt);
    if (const auto bewahrt = BewahrterStand(satz); bewahrt && (!bis || *bewahrt > *bis))
        bis = bewahrt;
    const std::optional<t_Termin> start = NaechsterStart(satz);
    if (!bis || AutomatikModus() == 0 || !start)
        return false;
    // No copy decided a start after the moment it ended, which lies before this one.
    const t_Jetzt jetzt = JetztLokal();
    const t_Termin grenze = std::min(*bis, Danach({jetzt.Tag, jetzt.Millisekunden / 1000}));
    if (*start >= grenze)
        return false;
    if (satz.Intervall <= 0) {
        // The start without interval was the other copy's.
        if (m_gemerkterModus)
            m_gemerkterModus = 0;
        else
            satz.Modus = 0;
        m_stand = grenze;
    } else {
        t_TagNr tag = start->Tag;
        qint32 sekunden = start->Sekunden;
        while (t_Termin{tag, sekunden} < grenze) {
            if (!IntervallAddieren(tag, sekunden, satz.Intervall, satz.Einheit, satz.Monatstag))
                return false; // the decision at the tick switches the mode off and says why
        }
        satz.StartDatum = TagNrInDatumText(kDatumMaske, tag);
        satz.StartZeit = SekundenInZeitText(kZeitMaske, sekunden);
    }
    KonfigurationSchreiben();
    return true;
}

void t_ListenLauf::FremdeAutomatikZeigen()
{
    // During a run of this copy the record holds what the run restores.
    if (m_laeuft || m_gemerkterModus)
        return;
    const QDateTime stand = QFileInfo(m_verwaltung.KonfigurationsDatei()).lastModified();
    if (stand == m_dateiStand)
        return;
    m_dateiStand = stand;
    if (m_verwaltung.AutomatikEinstellungenLaden())
        m_fenster.StatusAktualisieren();
}

void t_ListenLauf::AutomatischLaufen()
{
    // Also loading the special list and the operator's list back must not wait for
    // anybody.
    const t_OhneAnwender ohneAnwender;
    if (m_verwaltung.AutoKonfigLaden() || m_verwaltung.SpezialListeGeladen())
        m_fenster.AnzeigeAktualisieren(t_LaufFenster::t_ListeZeigen::Ja);
    try {
        ListeLaufen(t_Lauf::Automatisch);
    } catch (const std::exception &) {
        // Logged by the run.
    }
    if (m_verwaltung.BenutzerlisteLaden())
        m_fenster.AnzeigeAktualisieren(t_LaufFenster::t_ListeZeigen::Ja);
}

void t_ListenLauf::EinmaligerStartErledigt(const t_Termin &start)
{
    ProtokollZeile(QStringLiteral("Automatische Ausführung abgeschaltet nach dem einmaligen Start ") + TerminText(start)
                   + u'.');
}

void t_ListenLauf::NichtGelaufen(const t_AutoStartErgebnis &ergebnis)
{
    const t_AutoStartSatz &satz = Konfiguration->AutoStart;
    QString zeile;
    if (ergebnis.Grund == t_AutoStartGrund::Ungueltig) {
        zeile = QStringLiteral("Automatische Ausführung abgeschaltet: ungültiger Starttermin ") + satz.StartDatum + u' '
                + satz.StartZeit + QStringLiteral(" oder ungültiges Intervall.");
    } else {
        QString grund;
        switch (ergebnis.Grund) {
        case t_AutoStartGrund::Nachholzeit:
            grund = QStringLiteral("Nachholzeit überschritten");
            break;
        case t_AutoStartGrund::KeineNeuenDaten:
            grund = QStringLiteral("keine neuen Daten");
            break;
        default:
            grund = QStringLiteral("Kalenderende erreicht");
            break;
        }
        zeile = NichtAusgefuehrtText(ergebnis, grund);
        if (ergebnis.Entscheidung == t_AutoStartEntscheidung::Abgeschaltet)
            zeile += QStringLiteral("; automatische Ausführung abgeschaltet");
        zeile += u'.';
    }
    ProtokollZeile(zeile);
    if (ergebnis.EinmaligErledigt)
        EinmaligerStartErledigt(ergebnis.Start);
    KonfigurationSchreiben();
    m_fenster.StatusAktualisieren();
}

bool t_ListenLauf::NeueDatenVorhanden()
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const double neueste = m_verwaltung.NeuesteDateizeit(Konfiguration->UeberwachungsMaske);
    if (neueste <= satz.Dateizeit)
        return false;
    satz.Dateizeit = neueste;
    return true;
}

void t_ListenLauf::AutomatikEinstellen()
{
    // The settings belong to the copy that runs the schedule.
    if (!AutomatikUebernehmen()) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    m_timer1.stop();
    m_dialogOffen = true;
    const auto ende = qScopeGuard([this] {
        m_dialogOffen = false;
        if (m_timerGewuenscht && !m_imTimer)
            m_timer1.start();
    });
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    const auto start = NaechsterStart(satz);
    const bool warErreicht = start && StartErreicht(*start, JetztLokal());
    // During a run the record holds mode 0; the dialog shows the mode the run restores.
    t_AutoStartSatz bearbeitet = satz;
    if (m_gemerkterModus)
        bearbeitet.Modus = *m_gemerkterModus;
    const t_AutoStartSatz vorher = bearbeitet;
    const bool bestaetigt = m_fenster.AutomatikDialogZeigen(bearbeitet);
    // One moment after the dialog for every decision below: read apart, a second that
    // begins between two readings could count a start as due in one and as moved in the
    // other.
    const t_Jetzt jetzt = JetztLokal();
    // The due start the dialog found undecided: reached before it opened while the guard
    // held, or reached while it was open.
    const bool faellig = vorher.Modus > 0 && start && StartErreicht(*start, jetzt);
    const bool unveraendert = !bestaetigt || (faellig && ZeitplanUnveraendert(vorher, bearbeitet, *start, jetzt));
    if (unveraendert) {
        // Cancelled, or confirmed as it stood (the dialog moved the start past now): the
        // due start stays. No tick comes while the dialog is open: a start that fell due
        // meanwhile was held back by it.
        if (faellig && !warErreicht)
            m_zurueckgehalten = start;
        if (!bestaetigt)
            return;
        bearbeitet.StartDatum = vorher.StartDatum;
        bearbeitet.StartZeit = vorher.StartZeit;
    } else {
        if (faellig)
            AufgegebeneTermineProtokollieren(vorher, jetzt);
        m_zurueckgehalten.reset();
    }
    satz = bearbeitet;
    if (m_gemerkterModus)
        ModusWaehrendLauf();
    KonfigurationSchreiben();
    m_verwaltung.AutoKonfigSchreiben();
    m_fenster.StatusAktualisieren();
}

bool t_ListenLauf::ZeitplanUnveraendert(const t_AutoStartSatz &vorher, const t_AutoStartSatz &nachher,
                                        const t_Termin &start, const t_Jetzt &jetzt)
{
    if (nachher.Modus != vorher.Modus || nachher.Intervall != vorher.Intervall || nachher.Einheit != vorher.Einheit)
        return false;
    // The dialog stores the start it shows moved past now by its interval.
    const auto neu = NaechsterStart(nachher);
    return neu
           && (neu == start
               || neu
                      == StartterminPruefen(start, nachher.Intervall, nachher.Einheit,
                                            {jetzt.Tag, jetzt.Millisekunden / 1000}, nachher.Monatstag));
}

void t_ListenLauf::AufgegebeneTermineProtokollieren(const t_AutoStartSatz &vorher, const t_Jetzt &jetzt)
{
    // The starts of the settings as they were, from the due one to now, decided as held
    // back: they fell due before the dialog was confirmed.
    t_AutoStartSatz alt = vorher;
    const t_AutoStartErgebnis ergebnis =
        AutoStartEntscheiden(alt, jetzt, NachholMinuten(), t_Zurueckgehalten::Ja, [] { return 0.0; });
    if (ergebnis.Entscheidung == t_AutoStartEntscheidung::Laufen
        || ergebnis.Entscheidung == t_AutoStartEntscheidung::NichtLaufen)
        ProtokollZeile(NichtAusgefuehrtText(ergebnis, QStringLiteral("Einstellungen geändert")) + u'.');
}

void t_ListenLauf::AutomatikAnhalten()
{
    if (!AutomatikUebernehmen()) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    Konfiguration->AutoStart.Modus = 0;
    if (m_gemerkterModus)
        m_gemerkterModus = 0;
    ProtokollZeile(QStringLiteral("Automatische Ausführung vom Benutzer angehalten."));
    KonfigurationSchreiben();
    m_fenster.StatusAktualisieren();
}

void t_ListenLauf::ModusUebernehmen()
{
    // The window refuses the reset while a run is on its way.
    Q_ASSERT(!m_gemerkterModus);
    m_zurueckgehalten.reset();
    KonfigurationSchreiben();
}

void t_ListenLauf::ModusWaehrendLauf()
{
    t_AutoStartSatz &satz = Konfiguration->AutoStart;
    m_gemerkterModus = satz.Modus;
    satz.Modus = 0;
}
