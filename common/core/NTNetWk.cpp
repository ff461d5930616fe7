/*
 * Reads the user and computer names through Machine, renames the computer with prompts through
 * t_Bediener, and turns failures into ENTNetError according to two flags. Every failing step calls
 * Fehler with an error number that also indexes kFehlerTexte; whether it throws depends on
 * FehlerMelden for number 1 and on AlleFehlerMelden for the others. ComputerName refreshes
 * NamePuffer, which NameSetzen compares against, so the constructor reads it once; a rename never
 * updates the buffer.
 */
#include "NTNetWk.h"

#include "Bediener.h"
#include "KR_Text.h"
#include "Machine.h"

namespace {

constexpr int kNameLaenge = 15;

constexpr QStringView kFehlerTexte[] = {
    u"NTNetInfo error: The computer name change request was cancelled.",
    u"NTNetInfo error: An unknown error occurred while accessing the system information.",
    u"NTNetInfo error: The process was unable to\r"
    u"shut the system down at this time.  The\r"
    u"changes made will not take effect until you\r"
    u"restart.",
};

constexpr QStringView kUmbenennenFrage = u"Are you sure you want to change the name\r"
                                         u"of this computer? (This action will require\r"
                                         u"a system restart!)";
constexpr QStringView kNeustartFrage = u"You have made changes which require you to restart the\r"
                                       u"system.  Click \"OK\" to restart now, or \"No\" to restart later.";
constexpr QStringView kNeustartFehler = u"Unable to restart system at this time.  The changes\r"
                                        u"will not take effect until the system is restarted.";

// Shows the text as a warning with the given buttons and returns the button the operator chose.
t_Knopf warnung(QStringView text, t_Knoepfe knoepfe)
{
    return t_Bediener::Instanz().Nachricht({text.toString(), {}, t_Symbol::Warnung, knoepfe, kn_Keiner});
}

} // namespace

TNTNetInfo::TNTNetInfo()
{
    (void)ComputerName();
}

TNTNetErrorReporting TNTNetInfo::ErrorReporting() const
{
    // AlleFehlerMelden is checked first, so it alone already gives niAllErrors.
    if (AlleFehlerMelden)
        return niAllErrors;
    return FehlerMelden ? niFatalErrorsOnly : niNone;
}

void TNTNetInfo::SetErrorReporting(TNTNetErrorReporting art)
{
    // niFatalErrorsOnly sets only FehlerMelden and niAllErrors sets both, so ErrorReporting maps
    // each value back to itself.
    FehlerMelden = art != niNone;
    AlleFehlerMelden = art == niAllErrors;
}

void TNTNetInfo::Fehler(int n) const
{
    // Error 1, a failed system call, follows FehlerMelden; errors 0 and 2 follow AlleFehlerMelden.
    // The number also selects the text, so it must stay within 0 to 2.
    const bool melden = n == 1 ? FehlerMelden : AlleFehlerMelden;
    if (melden)
        throw ENTNetError(kFehlerTexte[n].toString(), n);
}

QString TNTNetInfo::UserName() const
{
    const std::optional<QString> name = Machine::Instanz().userName();
    if (!name) {
        Fehler(1);
        return {};
    }
    return name->left(kTextKapazitaet);
}

QString TNTNetInfo::ComputerName()
{
    const std::optional<QString> name = Machine::Instanz().hostName();
    // NamePuffer is cleared before Fehler may throw, so after a failure a later NameSetzen
    // compares against an empty name.
    NamePuffer = name ? name->left(kTextKapazitaet) : QString();
    if (!name)
        Fehler(1);
    return NamePuffer;
}

void TNTNetInfo::NameSetzen(const QString &neuerName)
{
    // A 20-character name keeps its first 15; an unchanged name returns here before any prompt.
    const QString name = LeerzeichenEntfernen(neuerName).left(kNameLaenge);
    if (name == NamePuffer)
        return;
    // Cancelling is error 0, raised only with niAllErrors; without VerboseMode the rename proceeds
    // unasked.
    if (VerboseMode && warnung(kUmbenennenFrage, kn_Ok | kn_Abbrechen) != kn_Ok) {
        Fehler(0);
        return;
    }
    if (!Machine::Instanz().setHostName(name)) {
        Fehler(1);
        return;
    }
    // Declining the restart, or running without VerboseMode, ends quietly: the new name waits for
    // a later restart.
    if (!VerboseMode || warnung(kNeustartFrage, kn_Ok | kn_Nein) != kn_Ok)
        return;
    // A failed restart is always shown to the operator, but raised as error 2 only with
    // niAllErrors.
    if (!Machine::Instanz().restart()) {
        t_Bediener::Instanz().Fehlermeldung(kNeustartFehler.toString());
        Fehler(2);
    }
}
