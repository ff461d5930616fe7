// The main window's life cycle: creation, the one-time first show, the close questions,
// the destruction, the program INI file, the title suffix and the help file.

#include "DV_Haupt.h"

#include "ui_DV_Haupt.h"

#include "Bediener.h"
#include "DV_Dialoge.h"
#include "DV_ListenLauf.h"
#include "EmailSettings.h"
#include "Environment.h"
#include "Execute.h"
#include "Fehler.h"
#include "FormPos.h"
#include "IniFile.h"
#include "KR_Link.h"
#include "KR_PtkAn.h"
#include "KR_SPR_Auswerten.h"
#include "KR_Sprache.h"
#include "KR_Vor.h"
#include "KalenderForm.h"
#include "KonfigVerwaltung.h"
#include "KrAnwendung.h"
#include "Kr_Eing.h"
#include "Meldung.h"
#include "Protokoll.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QTimer>
#include <QToolButton>

TDV_HauptFormular *DV_HauptFormular = nullptr;
t_AnwenderLink *AnwenderLink = nullptr;

namespace {

const QString kEinstellungen = QStringLiteral("Einstellungen");
const QString kHPos = QStringLiteral("hPos");
const QString kNachhol = QStringLiteral("Nachhol");
const QString kHilfeStandard = QStringLiteral("DorVANT");

// The sibling programs of the bar: label i and button i are found by these names.
const QString kGeschwister[6] = {
    QStringLiteral("Lumivar"),  QStringLiteral("Datenabruf"), QStringLiteral("Corbalt"),
    QStringLiteral("Quessa"),   QStringLiteral("Mirtonel"),   QStringLiteral("TaskStart"),
};

template <class T>
T *KindOhneGross(QObject *form, const QString &name)
{
    for (T *kind : form->findChildren<T *>()) {
        if (kind->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return nullptr;
}

} // namespace

TDV_HauptFormular::TDV_HauptFormular(const QStringList &argumente, QWidget *parent)
    : TKrForm(this, DV_HauptFormular, 0, parent)
{
    FormCreate(argumente);
}

void TDV_HauptFormular::FormCreate(const QStringList &argumente)
{
    FormPosition1 = new TFormPosition(this);
    FormPosition1->setObjectName(QStringLiteral("FormPosition1"));
    FormPosition1->Depot = dpRegistry;

    GitterEinrichten();
    StatusLeisteEinrichten();
    AktionenVerbinden();

    for (int i = 0; i < 6; ++i) {
        m_geschwisterLabels[i] = KindOhneGross<QLabel>(this, kGeschwister[i] + QStringLiteral("_Label"));
        m_geschwisterKnoepfe[i] = KindOhneGross<QToolButton>(this, kGeschwister[i] + QStringLiteral("_Knopf"));
    }
    TitelZusatzLesen();
    // The developer switch is left out: the item that writes the language files stays hidden.
    ui->SprachDateien_MenuItem->setVisible(false);
    EMailEinstellungen = std::make_unique<TEmailSettings>();

    LadeSprachDll(QStringLiteral("DV_"));
    setWindowTitle(LadeText(30000));
    TKrAnwendung::TitelSetzen(windowTitle());
    m_sprachModul = std::make_unique<t_KR_SPR_Auswerten>(platform::programFolder() + QStringLiteral("/SPR/DV_"));
    SprachModul = m_sprachModul.get();
    SprachModul->HoleTextListe(1000, MeldungsListe);

    m_resizeAktiv = false;
    AnwenderLink = new t_AnwenderLink();
    ui->Aktion_SeiteEinrichten->setVisible(false);
    LaufKnoepfeSetzen(t_Laeuft::Nein);

    t_KonfigVerwaltung::t_Formen formen;
    // Owned by the window, so that their own windows (the page preview among them) stand
    // above it also when it stays on top.
    formen.erzeugen = [this] {
        new TPtkForm(this);
        new TDateiPfadMaske(this);
        new tKalenderForm(this);
        new TKR_Vorschau(this);
    };
    formen.freigeben = [] {
        delete KR_Vorschau;
        delete KalenderForm;
        delete DateiPfadMaske;
        delete PtkForm;
    };
    new t_KonfigVerwaltung(this, argumente, std::move(formen));
    m_lauf = std::make_unique<t_ListenLauf>(*this, *KonfigVerwaltung);
    KonfigVerwaltung->DateiSpeichernDialog = [](TPfadAuswahl &auswahl) {
        if (DateiPfadMaske)
            DateiPfadMaske->DateiSpeichernDialog(auswahl);
    };
    KonfigVerwaltung->EMailEinstellungen = EMailEinstellungen.get();
    if (PtkForm)
        PtkForm->GitterSetzen(ui->Anz_StringGrid);

    m_dialoge = std::make_unique<t_DV_Dialoge>(this, *EMailEinstellungen);
    // In batch mode the window stays minimized and nobody sizes it: its layout gives it no
    // minimum size, which a platform without a window manager (offscreen, the way cron
    // runs it) cannot take and would complain about on stderr at every change.
    if (KonfigVerwaltung->Stapelbetrieb)
        layout()->setSizeConstraint(QLayout::SetNoConstraint);

    FensterStilSetzen(Konfiguration->Ansicht[6], /*mitPosition=*/false);
    LumivarEintragSetzen();
    AnwenderLink->LinksAufloesen = Konfiguration->LinksAufloesen;
    for (int i = 0; i < 6; ++i) {
        if (m_geschwisterLabels[i] && m_geschwisterKnoepfe[i])
            m_geschwisterLabels[i]->move(m_geschwisterLabels[i]->x(), m_geschwisterKnoepfe[i]->y() + 1);
    }
    Angezeigt = false;
}

TDV_HauptFormular::~TDV_HauptFormular()
{
    // The position is saved before anything of the window goes.
    FormPosition1->OwnerDestroy();
    m_lauf->TimerAusschalten();
    m_dialoge->Freigeben();
    // The configuration is saved while the run still holds the automatic schedule, so
    // that a copy taking it over finds the last word in the file.
    delete KonfigVerwaltung;
    m_lauf.reset();
    delete AnwenderLink;
    AnwenderLink = nullptr;
    // The e-mail dialog works on the e-mail settings, which go with the window's members.
    m_dialoge.reset();
    if (SprachModul == m_sprachModul.get()) {
        MeldungsListe = nullptr;
        SprachModul = nullptr;
    }
}

void TDV_HauptFormular::showEvent(QShowEvent *ereignis)
{
    QMainWindow::showEvent(ereignis);
    if (!ereignis->spontaneous())
        FormShow();
}

void TDV_HauptFormular::FormShow()
{
    if (Angezeigt)
        return;
    Angezeigt = true;
    ErsteAnzeige();
}

void TDV_HauptFormular::ErsteAnzeige()
{
    // The five sibling actions share their tags with the labels of the bar; they keep
    // their own German texts (program names and what the programs do), the labels take
    // the module's.
    const QList<QAction *> geschwister = {ui->Aktion_Lumivar, ui->Aktion_Datenabruf, ui->Aktion_Corbalt,
                                          ui->Aktion_QuesSA, ui->Aktion_Mirtonel};
    QList<std::pair<QString, QString>> eigene;
    for (QAction *a : geschwister)
        eigene.append({a->text(), a->toolTip()});
    Uebersetzen(*SprachModul);
    for (int i = 0; i < geschwister.size(); ++i) {
        geschwister[i]->setText(eigene[i].first);
        geschwister[i]->setToolTip(eigene[i].second);
    }

    HilfeDateiSetzen();
    for (int i = 0; i < kTaskArtAnzahl && i < ui->ea_Liste->count(); ++i)
        TaskArtNamen[i] = ui->ea_Liste->item(i)->text().left(kDatumKapazitaet);
    MenueEintraegeErzeugen();

    AnzeigeAktualisieren(t_ListeZeigen::Nein);
    KopfzeileSetzen({ui->Kommentar_Label->toolTip(), ui->Kommentar_Label->text(), QStringLiteral("A")});
    StatusAktualisieren();

    // Each form with its own text base (log viewer 20000, file dialog 20200, calendar
    // 20500, page preview 20800, the dialogs 6100 to 6900).
    if (PtkForm)
        PtkForm->Uebersetzen(*SprachModul);
    if (DateiPfadMaske)
        DateiPfadMaske->Uebersetzen(*SprachModul);
    if (KalenderForm)
        KalenderForm->Uebersetzen(*SprachModul);
    if (KR_Vorschau)
        KR_Vorschau->Uebersetzen(*SprachModul);
    m_dialoge->Uebersetzen(*SprachModul);

    // No exception leaves the first show: a damaged INI value is shown in the status bar
    // and logged, and the rest of the show still runs.
    try {
        ProgrammIniLesen();
    } catch (const std::exception &fehler) {
        const QString text = QStringLiteral("Programm-INI: ") + QString::fromUtf8(fehler.what());
        ProtokollZeile(text);
        m_panels[3]->setText(text);
    }
    AnsichtSetzen(Konfiguration->Ansicht);
    AnwenderLinkEinrichten();
    m_resizeAktiv = true;

    if (KonfigVerwaltung->Stapelbetrieb) {
        // The run starts once the show is complete, so that the window is on the screen
        // (minimized) while it runs.
        QTimer::singleShot(0, this, [this] {
            {
                const t_LaufWaechter waechter(*this);
                m_lauf->Stapellauf();
            }
            m_programmFehler = m_lauf->Fehlgeschlagen();
            auto *schliessen = new QTimer(this);
            schliessen->setObjectName(QStringLiteral("BatchTimer"));
            connect(schliessen, &QTimer::timeout, this, &TDV_HauptFormular::BatchSchliessen);
            schliessen->start(1000);
        });
    } else {
        m_lauf->TimerEinschalten();
    }
}

void TDV_HauptFormular::AnwenderLinkEinrichten()
{
    t_LinkMasse m;
    QWidget *leiste = ui->ToolBar2;
    m.KnopfLinks = leiste->x() + leiste->width();
    m.KnopfOben = leiste->y() + leiste->height();
    m.KnopfBreite = ui->TaskStart_Knopf->width();
    m.KnopfHoehe = ui->TaskStart_Knopf->height();
    m.SymbolBreite = 16;
    m.SymbolHoehe = 16;
    m.LabelLinks = ui->TaskStart_Label->x();
    m.LabelOben = ui->TaskStart_Label->y();
    m.LabelAbstand = ui->Datenabruf_Label->y() - ui->Lumivar_Label->y();
    AnwenderLink->Einrichten(ui->Anwender_Panel, ui->Beschreibungen_Panel, m, ui->Entf_Label->text());
}

void TDV_HauptFormular::resizeEvent(QResizeEvent *ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    if (m_resizeAktiv)
        FormResize();
}

void TDV_HauptFormular::FormResize()
{
    QTableWidget *gitter = ui->StrGridStapel;
    gitter->setColumnWidth(1, std::max(0, gitter->width() - gitter->columnWidth(0) - 4));
    QTableWidget *log = ui->Anz_StringGrid;
    log->setColumnWidth(0, log->width() >= 600 ? log->width() - 20 : 580);
}

void TDV_HauptFormular::closeEvent(QCloseEvent *ereignis)
{
    const DienstGuard<t_Bediener> anwender(t_ListenLauf::Anwender());
    // Nobody watches a close without questions, also when it completes after a run (from
    // SchliessenNachLauf): what it reports goes to the ring log, what it asks is answered
    // by the rule.
    std::unique_ptr<t_Bediener> ohneAnwender;
    if (m_schliessenOhneAnwender)
        ohneAnwender = t_ListenLauf::ProgrammOhneAnwender();
    // Never while a dialog is open: the operator's close is refused with a beep, and a
    // close that waited for a run completes after the entry that opened the dialog.
    if (DialogOffen()) {
        if (ereignis->spontaneous())
            t_Bediener::Instanz().Piepen();
        ereignis->ignore();
        return;
    }
    // A close that waited for a run to return has had its questions already.
    if (!m_schliessenNachLauf && !FormCloseQuery()) {
        ereignis->ignore();
        return;
    }
    if (m_laufTiefe > 0 || m_lauf->Laeuft()) {
        // The window never goes while a run or a started program is on the stack below
        // this event: the run is asked to stop, and the close completes when it returned.
        m_schliessenNachLauf = true;
        m_lauf->Stoppen();
        ereignis->ignore();
        return;
    }
    FormClose();
    ereignis->accept();
}

bool TDV_HauptFormular::OhneFragenSchliessen()
{
    if (Angezeigt && isHidden())
        return true;
    m_schliessenNachLauf = true;
    m_schliessenOhneAnwender = true;
    return close();
}

bool TDV_HauptFormular::FormCloseQuery()
{
    bool kannSchliessen = true;
    if (KonfigVerwaltung && !KonfigVerwaltung->Stapelbetrieb)
        kannSchliessen = AutomatikBeendenFragen() && KonfigVerwaltung->AenderungenSichern();
    if (kannSchliessen && ProzessLaeuft()) {
        t_Nachricht frage;
        frage.text = LadeText(15001);
        frage.titel = LadeText(15000);
        frage.symbol = t_Symbol::Fehler;
        frage.knoepfe = kn_Ja | kn_Nein | kn_Abbrechen;
        kannSchliessen = t_Bediener::Instanz().Nachricht(frage) == kn_Ja;
        if (kannSchliessen)
            ProzessBeenden();
    }
    return kannSchliessen;
}

bool TDV_HauptFormular::AutomatikBeendenFragen()
{
    // During a run the record holds mode 0; the question is about the mode the run restores.
    if (!Konfiguration || m_lauf->AutomatikModus() == 0)
        return true;
    t_Nachricht frage;
    frage.text = ui->Auto_Label->text();
    frage.titel = LadeText(1301);
    frage.symbol = t_Symbol::Warnung;
    frage.knoepfe = kn_Ja | kn_Nein;
    return t_Bediener::Instanz().Nachricht(frage) == kn_Ja;
}

void TDV_HauptFormular::FormClose()
{
    m_lauf->TimerAusschalten();
    m_resizeAktiv = false;
    try {
        ProgrammIniSchreiben();
    } catch (const std::exception &fehler) {
        ProtokollZeile(QStringLiteral("Programm-INI: ") + QString::fromUtf8(fehler.what()));
    }
}

void TDV_HauptFormular::SchliessenNachLauf()
{
    if (m_schliessenNachLauf && m_laufTiefe == 0 && !m_lauf->Laeuft())
        QTimer::singleShot(0, this, [this] { close(); });
}

void TDV_HauptFormular::BatchSchliessen()
{
    if (DV_HauptFormular)
        DV_HauptFormular->close();
}

int TDV_HauptFormular::ProgrammErgebnis() const
{
    if (!KonfigVerwaltung || !KonfigVerwaltung->Stapelbetrieb)
        return 0;
    return KonfigVerwaltung->AktuelleListe.Bestaetigt && !m_programmFehler ? 0 : 1;
}

double TDV_HauptFormular::NachholTage(int minuten)
{
    return minuten / 1440.0 + 1.0 / (24.0 * 60 * 60 * 1000);
}

void TDV_HauptFormular::ProgrammIniLesen()
{
    const IniFile ini(platform::programIniPath());
    QTableWidget *log = ui->Anz_StringGrid;
    log->setFixedHeight(std::max(20, ini.readInteger(kEinstellungen, kHPos, log->height())));
    const int nachhol = std::max(1, ini.readInteger(kEinstellungen, kNachhol, 1));
    Konfiguration->NachholMinuten = nachhol;
    NachholFenster = NachholTage(nachhol);
    EmailSettingsLesen(ini, *EMailEinstellungen);
}

void TDV_HauptFormular::ProgrammIniSchreiben()
{
    IniFile ini(platform::programIniPath());
    if (!ini.writeSection(kEinstellungen,
                          {{kHPos, QString::number(ui->Anz_StringGrid->height())},
                           {kNachhol, QString::number(Konfiguration ? Konfiguration->NachholMinuten : 1)}}))
        EinstellungenNichtGeschrieben(kEinstellungen, ini.fileName(), ini.lastError());
    QString fehler;
    if (!EmailSettingsSchreiben(platform::programIniPath(), *EMailEinstellungen, &fehler))
        EinstellungenNichtGeschrieben(QStringLiteral("EMAIL"), ini.fileName(), fehler);
}

void TDV_HauptFormular::TitelZusatzLesen()
{
    const QString ordner = platform::programFolder() + u'/';
    QString text = IniFile(ordner + QStringLiteral("Schedule.INI")).readString(QStringLiteral("COMMON"), QStringLiteral("QXTIT"), {});
    if (text.isEmpty()) {
        const IniFile stamm(ordner + QStringLiteral("LV_Stamm.INI"));
        const QString slot = stamm.readString(kEinstellungen, QStringLiteral("Slot"), {});
        if (!slot.isEmpty())
            text = stamm.readString(QStringLiteral("Slot_") + slot, QStringLiteral("SetDesc"), {});
    }
    TitelZusatz = text.isEmpty() ? QString() : QStringLiteral(" - ") + text;
}

void TDV_HauptFormular::HilfeDateiSetzen()
{
    const QString ordner = platform::programFolder() + u'/';
    const QString name = ui->geaendert_Label->toolTip();
    m_hilfeDatei = ordner + name + QStringLiteral(".HLP");
    if (name != kHilfeStandard && !QFileInfo::exists(m_hilfeDatei))
        m_hilfeDatei = ordner + kHilfeStandard + QStringLiteral(".HLP");
    setProperty("HelpFile", m_hilfeDatei);
    setProperty("HelpContext", 1);
    if (KalenderForm)
        KalenderForm->setProperty("HelpContext", 0);
    m_dialoge->HilfeKontexteSetzen();
}
