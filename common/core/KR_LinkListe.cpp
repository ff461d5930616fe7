#include "KR_LinkListe.h"

#include "CommandLine.h"
#include "IniFile.h"
#include "KR_Text.h"
#include "KR_Verknuepfung.h"

#include <QFileInfo>

namespace {

const QString kAbschnitt = QStringLiteral("Anwender");

// Path and parameters of a value: split at the first "?"; no parameters without one.
struct t_PfadTeile {
    QString pfad;
    QString parameter;
    bool mitParametern = false;
};

t_PfadTeile PfadTeile(QStringView wert)
{
    const qsizetype frage = wert.indexOf(u'?');
    if (frage < 0)
        return {wert.toString(), {}, false};
    return {wert.first(frage).toString(), wert.sliced(frage + 1).toString(), true};
}

// Why the INI file cannot hold the line as it is, or nothing when it can.
QString LinkZeileNichtSpeicherbar(const QString &zeile)
{
    if (QString zeichen = NichtSpeicherbareZeichen(zeile); !zeichen.isEmpty())
        return zeichen;
    if (zeile.size() > kTextKapazitaet)
        return QStringLiteral("Name und Pfad sind zusammen länger als %1 Zeichen.").arg(kTextKapazitaet - 1);
    return {};
}

// The index of the first line whose name equals the name in a..z without regard to case.
qsizetype NamenIndex(const QStringList &liste, const QString &name)
{
    const QString gross = GrossSchreiben(name);
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (GrossSchreiben(LinkEintrag(liste[i]).name) == gross)
            return i;
    }
    return -1;
}

} // namespace

t_LinkEintrag LinkEintrag(QStringView zeile)
{
    QString rest = zeile.left(kTextKapazitaet).toString();
    t_LinkEintrag e;
    TrenneToken(rest, kTextKapazitaet, u'=', e.name);
    e.wert = rest;
    return e;
}

t_LinkAufruf LinkAufruf(QStringView wert)
{
    const t_PfadTeile teile = PfadTeile(wert);
    const QString ordner = BackslashAnhaengen(VerzeichnisTeil(teile.pfad));
    const QString datei = platform::findProgram(teile.pfad);
    if (!datei.isEmpty() && QFileInfo(datei).isExecutable())
        return {teile.pfad, teile.parameter, ordner};
    return {QString(), teile.pfad, ordner};
}

QString LinkKnopfHinweis(QStringView wert)
{
    const t_PfadTeile teile = PfadTeile(wert);
    const QString datei = DateinameTeil(teile.pfad);
    return teile.mitParametern ? datei + u'?' + teile.parameter : datei;
}

QStringList AnwenderLinksLesen(const QString &iniPfad)
{
    return IniFile(iniPfad).readSectionValues(kAbschnitt);
}

bool AnwenderLinksSchreiben(const QString &iniPfad, const QStringList &liste, QString *fehler)
{
    QList<QPair<QString, QString>> werte;
    for (const QString &zeile : liste) {
        const t_LinkEintrag e = LinkEintrag(zeile);
        werte.append({e.name, e.wert});
    }
    IniFile ini(iniPfad);
    if (ini.replaceSection(kAbschnitt, werte))
        return true;
    if (fehler)
        *fehler = ini.lastError();
    return false;
}

bool LinksAufnehmen(QStringList &liste, const QStringList &dateien, t_Aufloesen aufloesen, QStringList *abgelehnt)
{
    if (dateien.isEmpty() || liste.size() >= kLinkAnzahl)
        return false;
    for (const QString &datei : dateien.mid(0, kLinkDropDateien)) {
        QString pfad = datei;
        if (pfad.isEmpty())
            continue;
        if (aufloesen == t_Aufloesen::Ja)
            VerknuepfungAufloesen(pfad);
        // A resolved launcher's arguments may hold a "/" or a ".": the name comes from its
        // program (its whole path: a cut one could end inside a folder's name).
        const QString programm = PfadTeile(pfad).pfad;
        const QString name = DateinameOhneEndung(programm.mid(programm.lastIndexOf(u'/') + 1));
        const QString zeile = name + u'=' + pfad;
        const QString grund = LinkZeileNichtSpeicherbar(zeile);
        if (!grund.isEmpty()) {
            if (abgelehnt)
                abgelehnt->append(datei + QStringLiteral(": ") + grund);
            continue;
        }
        const qsizetype vorhanden = NamenIndex(liste, name);
        if (vorhanden >= 0)
            liste[vorhanden] = zeile;
        else
            liste.append(zeile);
        if (liste.size() >= kLinkAnzahl)
            break;
    }
    return true;
}
