/*
 * Chooses a language once, at construction, and loads the matching module. The sources are tried
 * in order: the registry of the current user, then of the local machine, then the INI file. The
 * module's numbered texts feed HoleText, and the message, form and text-list helpers build on it.
 * Form translation goes through a function pointer stored file-wide by FormUebersetzungSetzen. The
 * global SprachModul pointer is defined here for the program's one instance.
 */
#include "KR_SPR_Auswerten.h"

#include "Bytes.h"
#include "Environment.h"
#include "IniFile.h"
#include "PeDatei.h"

#include <QFileInfo>

t_KR_SPR_Auswerten *SprachModul = nullptr;

namespace {

// Texts from a module are cut to this length, as the loader's buffer holds them.
constexpr int kTextLaenge = 254;
// HoleTextListe reads this many consecutive text numbers on each call.
constexpr int kTextListenLaenge = 201;

// Shared by every instance; while it is null, FormUebersetzen does nothing.
t_FormUebersetzung g_uebersetzung = nullptr;

const QString kCommon = QStringLiteral("COMMON");
const QString kLanguage = QStringLiteral("LANGUAGE");

bool modulDa(const QString &praefix, const QString &code)
{
    return QFileInfo::exists(praefix + code + QStringLiteral(".DLL"));
}

} // namespace

void t_KR_SPR_Auswerten::FormUebersetzungSetzen(t_FormUebersetzung uebersetzung)
{
    g_uebersetzung = uebersetzung;
}

bool t_KR_SPR_Auswerten::SpracheAusRegistry(platform::RegistryRoot wurzel, const QString &praefix, QString &code)
{
    // Cleared first, so a false result always comes with an empty code.
    code.clear();
    const auto schluessel = platform::RegistryKey::open(wurzel, QStringLiteral("\\Software\\Marvik"),
                                                        platform::RegistryKey::Access::Read);
    if (!schluessel)
        return false;
    code = schluessel->readString(kLanguage);
    // A code counts only when its module file exists. When ALTLANG's module is missing too, the
    // code is cleared so the caller moves on to the next source.
    if (!modulDa(praefix, code)) {
        code = schluessel->readString(QStringLiteral("ALTLANG"));
        if (!modulDa(praefix, code))
            code.clear();
    }
    return !code.isEmpty();
}

t_KR_SPR_Auswerten::t_KR_SPR_Auswerten(const QString &praefixVorgabe)
{
    const QString praefix = praefixVorgabe.isEmpty() ? platform::programFolder() + QStringLiteral("/SPR/KR_") : praefixVorgabe;

    QString code;
    if (!SpracheAusRegistry(platform::RegistryRoot::CurrentUser, praefix, code) &&
        !SpracheAusRegistry(platform::RegistryRoot::LocalMachine, praefix, code)) {
        QString pfad = platform::programIniPath();
        // When the program INI is missing, the file of the same name in the Windows folder is read
        // instead, and the empty entry is written there.
        if (!QFileInfo::exists(pfad))
            pfad = platform::windowsFolder() + u'/' + QFileInfo(pfad).fileName();
        IniFile ini(pfad);
        code = ini.readString(kCommon, kLanguage);
        if (code.isEmpty()) {
            m_zustand = zs_Deutsch;
            // Leaves the entry for the operator to fill in; a failure does not matter.
            ini.writeString(kCommon, kLanguage, QString());
            return;
        }
    }
    // The comparison is exact and case-sensitive: "de" takes the module path and tries to load
    // <prefix>de.DLL.
    if (code == QLatin1String("DE")) {
        m_zustand = zs_Deutsch;
        return;
    }

    m_modulName = praefix + code + QStringLiteral(".DLL");
    if (auto modul = platform::PeDatei::open(m_modulName)) {
        m_modul = std::make_unique<platform::PeDatei>(std::move(*modul));
        m_zustand = zs_Geladen;
        return;
    }
    // The error state has no module, so HoleText keeps returning the German defaults after the
    // message.
    m_zustand = zs_Fehler;
    SprachMeldung(0, 0, QStringLiteral("file: ") + m_modulName + QStringLiteral(" not found."), t_Symbol::Fehler, kn_Ok);
}

t_KR_SPR_Auswerten::~t_KR_SPR_Auswerten() = default;

QString t_KR_SPR_Auswerten::HoleText(quint16 nummer, const QString &vorgabe) const
{
    if (m_modul) {
        const QString text = m_modul->string(nummer).value_or(QString());
        if (!text.isEmpty())
            return text.left(kTextLaenge);
    }
    return shortstr::cut(vorgabe, 255);
}

void t_KR_SPR_Auswerten::FormUebersetzen(QObject *form, quint16 basis) const
{
    if (form && m_zustand == zs_Geladen && g_uebersetzung)
        g_uebersetzung(form, basis, *this);
}

void t_KR_SPR_Auswerten::HoleTextListe(quint16 n, QStringList *&liste)
{
    // The first number serves as a probe: when its text is empty, nothing is appended and the
    // caller's pointer is kept.
    if (m_zustand != zs_Geladen || HoleText(n, QString()).isEmpty())
        return;
    // The numbers wrap in quint16. Example: with n = 65500, the texts are 65500 to 65535, then 0
    // to 164.
    for (int i = 0; i < kTextListenLaenge; ++i)
        m_textListe.append(HoleText(quint16(n + i), QString()));
    // The pointer refers into this object, so it stays valid only as long as the object does.
    liste = &m_textListe;
}

t_Knopf t_KR_SPR_Auswerten::SprachMeldung(quint16 textNummer, quint16 titelNummer, const QString &text,
                                           t_Symbol symbol, t_Knoepfe knoepfe) const
{
    return t_Bediener::Instanz().Nachricht(
        {HoleText(textNummer, text), HoleText(titelNummer, QStringLiteral("Meldung")), symbol, knoepfe, kn_Keiner});
}
