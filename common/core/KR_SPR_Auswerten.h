#pragma once

#include "Bediener.h"
#include "Registry.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;

namespace platform {
class PeDatei;
}

class t_KR_SPR_Auswerten;

// The form translation works on widgets and lives with the windows, which install it
// here (the application object does); without one, FormUebersetzen does nothing.
using t_FormUebersetzung = void (*)(QObject *form, quint16 basis, const t_KR_SPR_Auswerten &modul);

// The language module object: it decides the language once, loads the module
// <prefix><code>.DLL and hands out its texts by number with German defaults, translates
// forms component by component and gives the translated message list.
//
// The language: LANGUAGE under "\Software\Marvik" of the current user, else of the
// local machine - accepted only when its module file exists, else ALTLANG under the same
// condition; else LANGUAGE in section COMMON of the program INI (or of the INI of the
// same name in the Windows folder when the program INI is missing). No code there means
// German and writes an empty LANGUAGE entry; the code "DE" (upper case) means German;
// any other code loads its module. A module that cannot be loaded is reported once in a
// message box and the program goes on in German.
class t_KR_SPR_Auswerten {
public:
    enum t_Zustand : quint8 {
        zs_Geladen = 0,  // a module is loaded
        zs_Deutsch = 1,  // German, no module needed
        zs_Fehler = 2,   // loading the module failed
    };

    // An empty prefix means the program folder + "/SPR/KR_".
    explicit t_KR_SPR_Auswerten(const QString &praefix);
    ~t_KR_SPR_Auswerten();
    t_KR_SPR_Auswerten(const t_KR_SPR_Auswerten &) = delete;
    t_KR_SPR_Auswerten &operator=(const t_KR_SPR_Auswerten &) = delete;

    // The module's text of that number (at least one character, cut to 254), else the
    // default.
    [[nodiscard]] QString HoleText(quint16 nummer, const QString &vorgabe) const;

    // Applies the module's texts to the form and every object it owns (base + tag);
    // only with a module loaded.
    void FormUebersetzen(QObject *form, quint16 basis) const;

    // With a module loaded whose text n is not empty: appends the 201 texts n .. n + 200
    // (numbers taken modulo 65536, empty ones included) to the text list and points the
    // variable at it. Otherwise the variable is left as it was.
    void HoleTextListe(quint16 n, QStringList *&liste);

    // A message box with the module's text of the text number (default: the given text)
    // and of the caption number (default "Meldung").
    t_Knopf SprachMeldung(quint16 textNummer, quint16 titelNummer, const QString &text, t_Symbol symbol,
                          t_Knoepfe knoepfe) const;

    // The registry step of the language lookup for one root: true with the code when
    // LANGUAGE, or else ALTLANG, names a module file that exists.
    static bool SpracheAusRegistry(platform::RegistryRoot wurzel, const QString &praefix, QString &code);

    [[nodiscard]] const QString &ModulName() const { return m_modulName; }
    [[nodiscard]] t_Zustand Zustand() const { return m_zustand; }

    static void FormUebersetzungSetzen(t_FormUebersetzung uebersetzung);

private:
    QString m_modulName;
    std::unique_ptr<platform::PeDatei> m_modul;
    t_Zustand m_zustand = zs_Deutsch;
    QStringList m_textListe;
};

// The program's one language module object.
extern t_KR_SPR_Auswerten *SprachModul;
