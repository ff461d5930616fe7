/*
 * Sets up the application. The constructor loads Qt's German dialog texts when they are found,
 * hands the form translation routine to the language module object, and installs the filter that
 * keeps dialogs on screen. notify wraps every event delivery, so an exception that escapes is
 * shown to the operator. The title is kept in a function-local static.
 */
#include "KrAnwendung.h"

#include "Bediener.h"
#include "Fehler.h"
#include "FensterRahmen.h"
#include "FormUebersetzen.h"
#include "KR_SPR_Auswerten.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace {

QString &AnwendungsTitel()
{
    static QString titel;
    return titel;
}

} // namespace

TKrAnwendung::TKrAnwendung(int &argc, char **argv)
    : QApplication(argc, argv)
{
    auto *qtTexte = new QTranslator(this);
    if (qtTexte->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexte);
    t_KR_SPR_Auswerten::FormUebersetzungSetzen(&FormUebersetzen);
    installEventFilter(new t_DialogeImBildschirm(this));
}

bool TKrAnwendung::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        AusnahmeAnzeigen();
    }
    // An event whose handler threw is reported as not handled.
    return false;
}

void TKrAnwendung::AusnahmeAnzeigen()
{
    t_Bediener::Instanz().Fehlermeldung(AusnahmeText(QStringLiteral("Unbekannter Fehler")));
}

void TKrAnwendung::TitelSetzen(const QString &titel)
{
    AnwendungsTitel() = titel;
}

QString TKrAnwendung::Titel()
{
    return AnwendungsTitel();
}
