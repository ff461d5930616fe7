// The program start and the task run of the configuration manager.

#include "KonfigVerwaltung.h"

#include "Bediener.h"
#include "Bytes.h"
#include "CommandLine.h"
#include "DesktopAssociation.h"
#include "Environment.h"
#include "Execute.h"
#include "Fehler.h"
#include "KR_Sprache.h"
#include "KR_Text.h"
#include "Kommandozeile.h"
#include "Meldung.h"
#include "Protokoll.h"
#include "TextDatei.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kKapazitaet = 255;

constexpr quint16 kTimeoutSekunden[] = {
    0, 2, 5, 10, 20, 30, 45, 60, 120, 300, 600, 1200, 1800, 2700, 3600, 5400, 7200, 18000, 36000,
};

bool DebugModus()
{
    return QFileInfo::exists(BackslashAnhaengen(platform::programFolder()) + QStringLiteral("DEBUG.DV"));
}

// A language text that is a format with one text argument.
QString Format(quint16 textNummer, const QString &argument)
{
    QString text = LadeText(textNummer);
    const qsizetype stelle = text.indexOf(QStringLiteral("%s"));
    if (stelle >= 0)
        text.replace(stelle, 2, argument);
    return text;
}

// The ring log line of a program that could not be started. With a translated message
// list the line is its message 131 (first part, program, second part) and the code.
void StartFehlerProtokollieren(QString programm, quint32 code)
{
    if (programm.endsWith(QChar(0)))
        programm.chop(1);
    const QString nummer = ZahlText(static_cast<qint32>(code));
    if (MeldungsListe && MeldungsListe->size() > 131) {
        QString teil1;
        QString teil2;
        MeldungsText(131, teil1, teil2);
        ProtokollZeile(teil1 + u' ' + programm + u' ' + teil2 + QStringLiteral(" (Errorcode#") + nummer + u')');
    } else {
        ProtokollZeile(QStringLiteral("Start-Fehler#") + nummer + QStringLiteral(" beim Ausführen von ") + programm
                       + QStringLiteral(" aufgetreten."));
    }
}

// A program text enclosed in double quotes names the file between them; any other text
// names a file as it stands, quotes and blanks included.
QString ProgrammDatei(const QString &programm)
{
    if (programm.size() >= 2 && programm.startsWith(u'"') && programm.endsWith(u'"'))
        return programm.mid(1, programm.size() - 2);
    return programm;
}

// The program as the start error line names it: quoted when it holds a blank.
QString ProgrammImProtokoll(const QString &programm)
{
    if (programm.contains(u' ') && !programm.startsWith(u'"'))
        return u'"' + programm + u'"';
    return programm;
}

} // namespace

bool t_KonfigVerwaltung::ProgrammStarten(const QString &programm, const QString &parameter, const QString &,
                                         quint32 timeout)
{
    if (!programm.isEmpty()) {
        ProtokollZeile(QStringLiteral("Start: ") + programm + u' ' + parameter);
        return ProgrammMitArgumentenStarten(programm, platform::splitCommandLine(parameter), timeout);
    }
    // A document: its associated program gets it as one argument.
    constexpr int kDateiFehlt = 2;
    constexpr int kKeineZuordnung = 31;
    if (!QFileInfo::exists(parameter))
        throw EFehler(QStringLiteral("Starterror %1").arg(kDateiFehlt), kDateiFehlt);
    const auto zuordnung = platform::findAssociation(parameter);
    if (!zuordnung)
        throw EFehler(QStringLiteral("Starterror %1").arg(kKeineZuordnung), kKeineZuordnung);
    ProtokollZeile(QStringLiteral("Start: ") + zuordnung->program + u' ' + parameter);
    t_ProzessInfo info;
    if (!ProzessStarten(zuordnung->program, zuordnung->arguments, info)) {
        StartFehlerProtokollieren(zuordnung->program, ProzessFehlerCode());
        return false;
    }
    ProzessAbwarten(info, timeout);
    return true;
}

bool t_KonfigVerwaltung::ProgrammStarten(const QString &programm, const QStringList &argumente, quint32 timeout)
{
    ProtokollZeile(QStringLiteral("Start: ") + programm + u' ' + platform::joinCommandLine(argumente));
    return ProgrammMitArgumentenStarten(programm, argumente, timeout);
}

bool t_KonfigVerwaltung::ProgrammMitArgumentenStarten(const QString &programm, const QStringList &argumente,
                                                      quint32 timeout)
{
    t_ProzessInfo info;
    if (!ProzessStarten(ProgrammDatei(programm), argumente, info)) {
        StartFehlerProtokollieren(ProgrammImProtokoll(programm), ProzessFehlerCode());
        return false;
    }
    ProzessAbwarten(info, timeout);
    return true;
}

QStringList t_KonfigVerwaltung::ParameterArgumente(const QString &parameter) const
{
    QStringList argumente = platform::splitCommandLine(shortstr::cut(parameter, kKapazitaet));
    for (QString &argument : argumente)
        PfadPlatzhalterErsetzen(argument, kKapazitaet);
    return argumente;
}

void t_KonfigVerwaltung::StartFehlerMelden(const QString &programm, const QString &dokument)
{
    if (MeldungsListe) {
        if (programm.isEmpty())
            NummerMeldung(dokument, 131, na_Frage);
        else
            NummerMeldung(programm, 132, na_Frage);
        return;
    }
    const QString text = programm.isEmpty() ? QStringLiteral("Fehler beim Öffnen von ") + dokument
                                            : QStringLiteral("Fehler beim Ausführen von ") + programm;
    t_Bediener::Instanz().Nachricht({text, {}, t_Symbol::Keins, kn_Ok, kn_Ok});
}

bool t_KonfigVerwaltung::TaskAusfuehren(const QString &programm, const QString &parameter, quint8 art,
                                        qint32 nummer, quint32 timeout)
{
    if (art != ta_EMail) {
        if (DebugModus()) {
            t_Bediener::Instanz().Nachricht({Format(11502, programm) + u'\r' + Format(11503, parameter),
                                             LadeText(11504), t_Symbol::Keins, kn_Ok, kn_Ok});
        }
        // The placeholders are replaced inside each argument after the split, so that a
        // value with blanks or quotes stays within its argument.
        QString p = shortstr::cut(programm, kKapazitaet);
        PfadPlatzhalterErsetzen(p, kKapazitaet);
        if (p.isEmpty()) {
            // A document: its name is one file name, not split.
            QString a = shortstr::cut(parameter, kKapazitaet);
            PfadPlatzhalterErsetzen(a, kKapazitaet);
            return ProgrammStarten(p, a, {}, timeout);
        }
        return ProgrammStarten(p, ParameterArgumente(parameter), timeout);
    }

    // An e-mail task: the program is the recipients, the parameters the subject.
    const QString basis = ProgrammPfad + QString::number(nummer);
    QStringList text;
    QStringList anhaenge;
    (void)TextZeilenLesen(basis + QStringLiteral(".EMI"), text); // missing: no body
    (void)TextZeilenLesen(basis + QStringLiteral(".EMA"), anhaenge);
    // One pass over each line: the date placeholders of the line itself first, then its
    // path placeholders, whose folders are never searched for date placeholders again.
    for (QString &anhang : anhaenge) {
        anhang = DatumPlatzhalterErsetzen(shortstr::cut(anhang, kKapazitaet));
        PfadPlatzhalterErsetzen(anhang, kKapazitaet);
    }
    if (DebugModus()) {
        QString liste = LadeText(11500);
        for (const QString &anhang : std::as_const(anhaenge))
            liste += u'\r' + anhang;
        t_Bediener::Instanz().Nachricht({liste, LadeText(11501), t_Symbol::Keins, kn_Ok, kn_Ok});
    }
    QString body;
    for (const QString &zeile : std::as_const(text))
        body += zeile + QStringLiteral("\r\n");

    TEmailSettings standard;
    TEmailSettings &settings = EMailEinstellungen ? *EMailEinstellungen : standard;
    return EMailSenden(settings, programm, parameter, body, &anhaenge) == 0;
}

int t_KonfigVerwaltung::TimeoutIndex(quint16 sekunden)
{
    const auto *stelle = std::find(std::begin(kTimeoutSekunden), std::end(kTimeoutSekunden), sekunden);
    return stelle == std::end(kTimeoutSekunden) ? 0 : static_cast<int>(stelle - std::begin(kTimeoutSekunden));
}

quint16 t_KonfigVerwaltung::TimeoutSekunden(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(kTimeoutSekunden)) ? kTimeoutSekunden[index] : 0;
}

QString t_KonfigVerwaltung::TempVerzeichnis() const
{
    QString ordner = shortstr::cut(platform::tempFolder(), 256);
    if (ordner.isEmpty())
        return BackslashAnhaengen(VerzeichnisTeil(m_satz->LumivarProgramm));
    return BackslashAnhaengen(ordner);
}

void t_KonfigVerwaltung::ArbeitsdateiLoeschen() const
{
    QFile::remove(TempVerzeichnis() + QStringLiteral("DV_WORK.VPA"));
}
