/*
 * Starts the viewer only beside a running partner program. It then builds the main window, the
 * file mask form and the search dialog, translates them, applies the stored tab size, shows the
 * file and runs the event loop. The language module is published in SprachModul for the run.
 */
#include "VisTrane.h"

#include "Bediener.h"
#include "DateiSicht.h"
#include "Environment.h"
#include "Fehler.h"
#include "IniFile.h"
#include "KR_D2Anz.h"
#include "KR_SPR_Auswerten.h"
#include "KR_Suche.h"
#include "Kr_Eing.h"
#include "NamedMutex.h"

#include <QApplication>

#include <memory>

namespace {

const QString kAbschnitt = QStringLiteral("Einstellungen");
const QString kTab = QStringLiteral("Tab");

// True when either partner's named mutex exists.
bool PartnerLaeuft()
{
    return platform::NamedMutex::exists(kDorvantMutex) || platform::NamedMutex::exists(kLumivarMutex);
}

} // namespace

int VistraneAusfuehren(const QStringList &argumente)
{
    if (!PartnerLaeuft() || argumente.isEmpty()) {
        t_Bediener::Instanz().Nachricht({QStringLiteral("Marvik - VisTRANE - designed for use with LUMIVAR and DorVANT")});
        return 0;
    }

    TDateiAnzeiger_Form hauptFenster;
    TDateiPfadMaske dateiMaske(&hauptFenster);
    TSuchen_Form suchen(&hauptFenster);

    auto sprache = std::make_unique<t_KR_SPR_Auswerten>(platform::programFolder() + QStringLiteral("/SPR/VX_"));
    // SprachModul points into the unique_ptr's module, so it is cleared before the module is freed
    // on return.
    SprachModul = sprache.get();
    dateiMaske.Uebersetzen(*sprache);
    hauptFenster.Uebersetzen(*sprache);
    suchen.Uebersetzen(*sprache);

    TDateiSicht &sicht = hauptFenster.Sicht();
    IniFile ini(platform::programIniPath());
    // The low byte of the number; 0 keeps the display's own tab size.
    sicht.SetTabSize(static_cast<quint8>(ini.readInteger(kAbschnitt, kTab, sicht.TabSize()) & 0xFF));

    // Arguments split at blanks are joined back into one name.
    const QString name = argumente.join(u' ');
    hauptFenster.showMaximized();
    int ergebnis = 0;
    try {
        hauptFenster.DateiLaden(name);
        ergebnis = QApplication::exec();
        // The tab size is saved only after a normal end of the event loop.
        ini.writeInteger(kAbschnitt, kTab, sicht.TabSize());
    } catch (const EFehler &fehler) {
        // A file that cannot be opened at the start ends the program.
        t_Bediener::Instanz().Fehlermeldung(fehler.text());
        ergebnis = 1;
    }
    SprachModul = nullptr;
    return ergebnis;
}
