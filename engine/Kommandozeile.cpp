/*
 * Builds the program path and the parameter string that start a task, chosen by the task's kind
 * from the task's fields, the global configuration record and the current clock.
 * ProgrammpfadErmitteln and KommandozeileErstellen each switch on task.Art, and both cut their
 * result to 255 characters. The display kinds join mode, encoded parameter file, period, content,
 * number and output part with blanks. The retrieval kind depends on the marker file, and the
 * processing kind first writes a parameter file. Building the parameters can change the task (its
 * output file) and can throw EFehler.
 */
#include "Kommandozeile.h"

#include "Bytes.h"
#include "Clock.h"
#include "CommandLine.h"
#include "Environment.h"
#include "Fehler.h"
#include "KR_Datum.h"
#include "KR_Text.h"
#include "KonfigSatz.h"
#include "TextDatei.h"
#include "WriteLinks.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Short-string capacity: every path, parameter and replaced text here is cut to 255 characters.
constexpr int kKapazitaet = 255;
const QString kDatumsMaske = QStringLiteral("dd.mm.yyyy");

QString ProgrammOrdner()
{
    return BackslashAnhaengen(platform::programFolder());
}

// Asked anew on every call, not cached, so the program path and the parameters each look for the
// marker file themselves.
bool NeuerAbrufModus()
{
    return QFileInfo::exists(ProgrammOrdner() + QStringLiteral("DAMODE.NEW"));
}

// Requires the configuration manager to exist; in release builds a missing record is dereferenced
// unchecked.
const t_KonfigSatz &Satz()
{
    Q_ASSERT(Konfiguration);
    return *Konfiguration;
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123".
QString Zweistellig(int wert)
{
    return QString::number(wert).rightJustified(2, u'0');
}

} // namespace

void ProgrammpfadErmitteln(const t_TaskObjekt &task, QString &programm)
{
    switch (task.Art) {
    case ta_Programm:
    case ta_EMail: programm = task.Programmdatei; break;
    case ta_LumivarAlt:
    case ta_Internet:
    case ta_Lumivar:
    case ta_Abfrage: programm = Satz().LumivarProgramm; break;
    case ta_Datenabruf:
        programm = NeuerAbrufModus() ? ProgrammOrdner() + QStringLiteral("QX_START.EXE") : Satz().LumivarProgramm;
        break;
    case ta_Verarbeitung: programm = Satz().MirtonelProgramm; break;
    default: programm.clear(); break;
    }
    // The cut applies to every branch, including a task's own Programmdatei.
    programm = shortstr::cut(programm, kKapazitaet);
}

void KommandozeileErstellen(t_TaskObjekt &task, QString &parameter)
{
    switch (task.Art) {
    case ta_Programm:
    case ta_EMail: parameter = DatumPlatzhalterErsetzen(task.Parameter); break;
    case ta_LumivarAlt:
    case ta_Lumivar:
    case ta_Abfrage: {
        const bool abfrage = task.AbfrageBeruecksichtigen;
        // A task that follows the last query takes that query's period and day count from the
        // configuration record; otherwise it uses its own.
        const t_ZeitraumSatz &zeitraum = abfrage ? Satz().AbfrageZeitraum : task.Zeitraum;
        const quint16 tage = abfrage ? Satz().AbfrageTage : task.TageAnzahl;
        // The content index goes out one higher than stored (0 becomes "1"). The six parts are
        // always present, so an empty encoded parameter file leaves two adjacent blanks.
        parameter = QStringList{ModusErmitteln(task), ParameterdateiKodieren(task),
                                ZeitraumText(zeitraum, task.VormonatAmErsten, tage),
                                QString::number(task.Inhalt + 1), QString::number(task.Nummer), AusgabeText(task)}
                        .join(u' ');
        break;
    }
    case ta_Datenabruf:
        if (NeuerAbrufModus())
            parameter = QStringLiteral("-i %1").arg(task.AbrufNummer);
        else
            parameter = QStringLiteral("ABRUF  ") + ParameterdateiKodieren(task) + u' ' + QString::number(task.AbrufNummer);
        break;
    case ta_Internet: parameter = QStringLiteral("INTERNET  ") + ParameterdateiKodieren(task); break;
    // ParameterdateiSchreiben writes the file before the line exists, so this branch has a side
    // effect on disk and may throw.
    case ta_Verarbeitung: parameter = QStringLiteral("-infile ") + ParameterdateiSchreiben(task); break;
    default: parameter.clear(); break;
    }
    parameter = shortstr::cut(parameter, kKapazitaet);
}

QString DatumPlatzhalterErsetzen(const QString &text)
{
    const QDateTime jetzt = Clock::Instanz().now();
    const QDate d = jetzt.date();
    const QTime t = jetzt.time();
    const struct {
        const char16_t *platzhalter;
        QString wert;
    } kTeile[] = {
        {u"[yyyy]", QString::number(d.year()).rightJustified(4, u'0')},
        {u"[yy]", Zweistellig(d.year() % 100)},
        {u"[mm]", Zweistellig(d.month())},
        {u"[dd]", Zweistellig(d.day())},
        {u"[hh]", Zweistellig(t.hour())},
        {u"[nn]", Zweistellig(t.minute())},
        {u"[ss]", Zweistellig(t.second())},
    };
    // Cut first, then each replacement is kept within the capacity by TextErsetzen.
    QString ergebnis = shortstr::cut(text, kKapazitaet);
    for (const auto &teil : kTeile) {
        // The empty loop body repeats the replacement until TextErsetzen reports no further
        // occurrence.
        while (TextErsetzen(ergebnis, kKapazitaet, teil.platzhalter, teil.wert)) {
        }
    }
    return ergebnis;
}

QString ParameterdateiKodieren(const t_TaskObjekt &task)
{
    QString kodiert = task.Parameter;
    // Blanks become "?" so that the field stays one argument: "a b.prm" becomes "a?b.prm".
    kodiert.replace(u' ', u'?');
    // The task run splits the parameters by the command-line rules: whatever else would
    // split or escape there (a tab, a quote, backslashes before a quote) is quoted, so
    // that the split gives the field back as it is. An empty field stays empty.
    return kodiert.isEmpty() ? kodiert : platform::quoteArgument(kodiert);
}

QString ZeitraumText(const t_ZeitraumSatz &zeitraum, bool vormonatAmErsten, quint16 tageAnzahl)
{
    // Code 1 means no period: both dates are zeros, and no range is computed.
    if (zeitraum.Code == 1)
        return QStringLiteral("00.00.0000 00.00.0000");
    t_ZeitraumCode code = zeitraum.Code;
    // Only on the first day of a month does code 8 switch to 9.
    if (vormonatAmErsten && code == 8 && Clock::Instanz().today().day() == 1)
        code = 9;
    t_TagNr von = kTagNrUngueltig;
    t_TagNr bis = kTagNrUngueltig;
    if (DatumsBereich(code, von, bis)) {
        // DatumsBereich gives an exclusive end: a range ending at day 101 prints day 100 as bis.
        bis = static_cast<t_TagNr>(bis - 1); // the range's end is exclusive
    } else {
        // Codes without a computed range read the stored texts; one that does not parse stays
        // kTagNrUngueltig.
        von = DatumTextInTagNr(kDatumsMaske, zeitraum.Von);
        bis = DatumTextInTagNr(kDatumsMaske, zeitraum.Bis);
    }
    if (zeitraum.Code == 4) {
        // Day count 0 or 2 keeps von from the range. With bis at day 100 and 7 days, von is
        // TagNrAddieren(100, -6) = 94; with 200 days, 199 > 100 gives day 0.
        const quint16 tage = tageAnzahl == 0 ? 2 : tageAnzahl;
        // The days ending with bis; a count that reaches before the first day of the
        // calendar (the dialog allows up to 65535) starts at that first day.
        if (tage != 2 && bis != kTagNrUngueltig)
            von = tage - 1 > bis ? t_TagNr(0) : TagNrAddieren(bis, 1 - tage, 0, 0);
    }
    return TagNrInDatumText(kDatumsMaske, von) + u' ' + TagNrInDatumText(kDatumsMaske, bis);
}

QString AusgabeText(t_TaskObjekt &task)
{
    t_AusgabeSatz &ausgabe = task.Ausgabe;
    // Checked before AusgabeArtNamen is indexed with the type.
    if (ausgabe.Typ >= kAusgabeArtAnzahl)
        throw EFehler(QStringLiteral("Ungültige Ausgabeart %1").arg(ausgabe.Typ));
    // Form outputs always overwrite the stored file with "[Formular]", whatever was there.
    if (ausgabe.Typ >= aa_Formular && ausgabe.Typ <= aa_Formdruckeinzeln)
        ausgabe.Ausgabedatei = QStringLiteral("[Formular]");
    else if (ausgabe.Ausgabedatei.isEmpty())
        ausgabe.Ausgabedatei = shortstr::cut(ProgrammOrdner() + QStringLiteral("STANDARD.CSV"), kKapazitaet);
    return AusgabeArtNamen[ausgabe.Typ] + u' ' + QString::number(ausgabe.Drucker) + u' '
           + platform::quoteArgument(DatumPlatzhalterErsetzen(ausgabe.Ausgabedatei), platform::Quotes::Always);
}

QString ModusErmitteln(const t_TaskObjekt &task)
{
    // The value-check switch lives in the output switches, and the device switch in the
    // configuration's query options.
    QString modus = (task.Ausgabe.Schalter & kSchalterWertePruefung) ? QStringLiteral("PRUEFUNG") : QStringLiteral("AUTO");
    if (task.AbfrageBeruecksichtigen && (Satz().AbfrageOptionen & kSchalterGeraeteAbfrage))
        modus += u'A';
    return modus;
}

QString ParameterdateiSchreiben(const t_TaskObjekt &task)
{
    const t_ProgrammPfade &pfade = Satz().ProgrammPfade;
    const QString logDatei = pfade.LOGPATH + QStringLiteral("MIRTONEL.LOG");
    const QString logZeile = QStringLiteral("LOGFILE=") + logDatei;
    QStringList zeilen = TextZeilen(task.Parameter);
    bool gesetzt = false;
    for (QString &zeile : zeilen) {
        const qsizetype gleich = zeile.indexOf(u'=');
        // Only the first line whose key reads LOGFILE in any case is replaced; later duplicates
        // stay as they are.
        if (gleich >= 0 && GrossSchreiben(QStringView(zeile).first(gleich)) == u"LOGFILE") {
            zeile = logZeile;
            gesetzt = true;
            break;
        }
    }
    if (!gesetzt)
        zeilen.append(logZeile);
    const QString prm = pfade.TEMPPATH + QStringLiteral("MIRTONEL.PRM");
    // The temporary folder may be shared: another user's link there is refused with a
    // message that names it (the write would refuse it, too, but say less).
    QString ziel;
    QString fehler;
    // The resolved target is used only to refuse; the write goes through the unresolved name prm.
    if (!platform::resolveWritePath(prm, &ziel, &fehler))
        throw EFehler(fehler);
    if (!TextZeilenSchreiben(prm, zeilen))
        throw EFehler(QStringLiteral("Die Datei %1 kann nicht erstellt werden.").arg(prm));
    // A removal never follows the name's own link; the links of the folders on the way
    // are followed by the same rule.
    if (QString ordner; platform::resolveWritePath(pfade.LOGPATH, &ordner))
        QFile::remove(ordner + QStringLiteral("/MIRTONEL.LOG"));
    // The caller gets only the bare name, not the temporary folder's path.
    return QStringLiteral("MIRTONEL.PRM");
}
