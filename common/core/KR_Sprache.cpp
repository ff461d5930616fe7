/*
 * Loads one language module into a file-local slot and serves its numbered texts. The module is
 * chosen by the INI's LANGUAGE code and a shortened prefix. A text the module lacks becomes a
 * numbered placeholder. Until LadeSprachDll succeeds, LadeText gives only placeholders.
 */
#include "KR_Sprache.h"

#include "Environment.h"
#include "IniFile.h"
#include "KR_Text.h"
#include "PeDatei.h"

#include <memory>

namespace {

// Texts from a module are cut to this length, as the loader's buffer holds them.
constexpr int kTextLaenge = 254;

std::unique_ptr<platform::PeDatei> g_modul;

} // namespace

bool LadeSprachDll(const QString &praefix)
{
    QString code = IniFile(platform::programIniPath())
                       .readString(QStringLiteral("COMMON"), QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    if (code.isEmpty())
        code = QStringLiteral("DE");

    QString rest = praefix;
    QString kopf;
    TrenneToken(rest, kTextKapazitaet, u'.', kopf);
    // Example: the prefix "DV_.X" splits at "." to "DV_", which is under six characters; with code
    // "DE" the path ends in /SPR/DV_DE.DLL.
    kopf.truncate(6);

    // The old module is released before the new one is opened, so a failed open leaves no module
    // and LadeText falls back to placeholders.
    g_modul.reset();
    const QString pfad = platform::programFolder() + QStringLiteral("/SPR/") + kopf + code + QStringLiteral(".DLL");
    if (auto modul = platform::PeDatei::open(pfad))
        g_modul = std::make_unique<platform::PeDatei>(std::move(*modul));
    return g_modul != nullptr;
}

QString LadeText(quint16 nummer)
{
    if (g_modul) {
        const QString text = g_modul->string(nummer).value_or(QString());
        if (!text.isEmpty())
            return text.left(kTextLaenge);
    }
    return QStringLiteral("str") + QString::number(nummer);
}
