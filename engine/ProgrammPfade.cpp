/*
 * Finds the sibling programs' files and derives the folders behind the path placeholders from
 * registry keys and INI files. ProgrammeSuchen fills the program file names. ProgrammPfadeSetzen
 * must run after it, because it derives VIEW_PROG and the display program's INI from
 * LumivarProgramm. Every stored path passes through Pfad, which cuts it to 255 characters.
 * NeuesteDateizeit scans one folder for the newest file that matches a mask.
 */
#include "ProgrammPfade.h"

#include "Bytes.h"
#include "Environment.h"
#include "IniFile.h"
#include "KR_Text.h"
#include "ParameterDatei.h"
#include "Registry.h"

#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace {

using platform::RegistryKey;
using platform::RegistryRoot;

constexpr int kKapazitaet = 255;

// Read-only access below LocalMachine; an empty optional when the key cannot be opened, which the
// callers treat as "key missing".
std::optional<RegistryKey> MarvikSchluessel(const char *name)
{
    return RegistryKey::open(RegistryRoot::LocalMachine, QStringLiteral("\\Software\\Marvik\\") + QLatin1StringView(name),
                             RegistryKey::Access::Read);
}

// The folder part of a path with its separator ("" for a bare name).
QString OrdnerMitTrenner(const QString &pfad)
{
    return BackslashAnhaengen(VerzeichnisTeil(pfad));
}

QString Pfad(const QString &text)
{
    return shortstr::cut(text, kKapazitaet);
}

} // namespace

QString IniDateiPfad(const QString &name)
{
    // A name that has a folder part is returned unchanged.
    if (VerzeichnisTeil(name).isEmpty())
        return BackslashAnhaengen(platform::windowsFolder()) + name;
    return name;
}

QString AnzeigeIniDatei(const QString &lumivarProgramm)
{
    const QString name = DateinameTeil(lumivarProgramm);
    const qsizetype punkt = name.lastIndexOf(u'.');
    // Only the file name part is searched for a dot, so a dot in a folder does not count. Example:
    // for an 18-character path whose name "Lumivar.EXE" has 11 characters and its dot at 7,
    // left(18-11+7) keeps 14 characters and drops ".EXE". Without a dot, the whole path is kept.
    const QString ohneEndung = punkt < 0 ? lumivarProgramm : lumivarProgramm.left(lumivarProgramm.size() - name.size() + punkt);
    return IniDateiPfad(ohneEndung + QStringLiteral(".INI"));
}

void ProgrammeSuchen(t_KonfigSatz &satz, const QString &eigenerOrdner)
{
    QString lumivar = eigenerOrdner;
    QString corbalt = eigenerOrdner;
    QString reserve = eigenerOrdner;
    // Without the LV key, lumivar keeps reserve, which is still eigenerOrdner.
    if (const auto lv = MarvikSchluessel("LV")) {
        reserve = lv->readString(QStringLiteral("RYPROG"));
        lumivar = lv->readString(QStringLiteral("LVPROG"));
    } else {
        lumivar = reserve;
    }
    // RYPROG serves only as the administration program's folder when the display
    // program's key exists and the administration program's does not.
    if (const auto qx = MarvikSchluessel("QX"))
        corbalt = qx->readString(QStringLiteral("PROGPATH"));
    else
        corbalt = reserve;

    // The Corbalt.ini entries override the registry; the registry-derived folders serve only as
    // their defaults.
    const IniFile corbaltIni(IniDateiPfad(QStringLiteral("Corbalt.ini")));
    corbalt = corbaltIni.readString(QStringLiteral("Paths"), QStringLiteral("Program"), corbalt);
    lumivar = corbaltIni.readString(QStringLiteral("Paths"), QStringLiteral("LVPROG"), lumivar);
    satz.LumivarProgramm = Pfad(BackslashAnhaengen(lumivar) + QStringLiteral("Lumivar.EXE"));
    satz.CorbaltProgramm = Pfad(BackslashAnhaengen(corbalt) + QStringLiteral("Corbalt.EXE"));

    const IniFile quessaIni(IniDateiPfad(QStringLiteral("Quessa.ini")));
    // Mirtonel and QuesSA share the one program folder from Quessa.ini.
    const QString quessa = BackslashAnhaengen(quessaIni.readString(QStringLiteral("PATH"), QStringLiteral("PROGPATH")));
    satz.MirtonelProgramm = Pfad(quessa + QStringLiteral("Mirtonel.EXE"));
    satz.QuessaProgramm = Pfad(quessa + QStringLiteral("QuesSA.EXE"));
}

void ProgrammPfadeSetzen(t_KonfigSatz &satz, const QString &eigenerOrdner)
{
    t_ProgrammPfade &p = satz.ProgrammPfade;
    // Resets the record first, so no field keeps a value from an earlier call.
    p = t_ProgrammPfade{};
    p.VIEW_PROG = Pfad(OrdnerMitTrenner(satz.LumivarProgramm));
    p.VIEW_PARA = Pfad(p.VIEW_PROG + QStringLiteral("PARA/"));
    // The default import folder; it is replaced below when the LV key exists.
    p.IMPO_PROG = Pfad(eigenerOrdner);

    const IniFile anzeigeIni(AnzeigeIniDatei(satz.LumivarProgramm));
    const QString formOrdner = p.VIEW_PROG + QStringLiteral("FORM/");
    p.VIEW_FORM = Pfad(OrdnerMitTrenner(
        anzeigeIni.readString(QStringLiteral("Formularausgabe"), QStringLiteral("Datei"), formOrdner)));
    // A bare file name in "Datei" gives an empty folder, which falls back to the FORM folder.
    if (p.VIEW_FORM.isEmpty())
        p.VIEW_FORM = Pfad(formOrdner);
    p.VIEW_FILE = Pfad(anzeigeIni.readString(QStringLiteral("Formularausgabe"), QStringLiteral("AusgabeDatei")));

    const IniFile quessaIni(IniDateiPfad(QStringLiteral("Quessa.ini")));
    p.LOGPATH = Pfad(BackslashAnhaengen(quessaIni.readString(QStringLiteral("PATH"), QStringLiteral("LOGPATH"))));
    p.TEMPPATH = Pfad(BackslashAnhaengen(quessaIni.readString(QStringLiteral("PATH"), QStringLiteral("TEMPPATH"))));

    if (const auto lv = MarvikSchluessel("LV"))
        p.IMPO_PROG = Pfad(BackslashAnhaengen(lv->readString(QStringLiteral("RZPROG"))));
    // Derived after the registry lookup, so the parameter folder follows RZPROG.
    p.IMPO_PARA = Pfad(p.IMPO_PROG + QStringLiteral("PARA/"));
}

void UeberwachungsMaskeSetzen(t_KonfigSatz &satz)
{
    const IniFile quessaIni(IniDateiPfad(QStringLiteral("Quessa.ini")));
    satz.UeberwachungsMaske =
        Pfad(BackslashAnhaengen(quessaIni.readString(QStringLiteral("PATH"), QStringLiteral("ARCPATH")))
             + QStringLiteral("*.AGR"));
}

double NeuesteDateizeit(const QString &maske)
{
    const QString ordner = VerzeichnisTeil(maske);
    // Only the file name part becomes a case-insensitive pattern; the folder is used as written.
    const QRegularExpression ausdruck = DateiMaskenAusdruck(DateinameTeil(maske), Qt::CaseInsensitive);
    const QDir dir(ordner.isEmpty() ? QDir::currentPath() : ordner);
    QDateTime neueste;
    // Hidden and system files count too; QDir::Files leaves folders out.
    const QFileInfoList dateien = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &info : dateien) {
        if (!ausdruck.match(info.fileName()).hasMatch())
            continue;
        const QDateTime zeit = info.lastModified();
        // An invalid neueste means no match has been seen yet.
        if (!neueste.isValid() || zeit > neueste)
            neueste = zeit;
    }
    return DateTimeAusQDateTime(neueste);
}
