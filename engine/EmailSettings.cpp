/*
 * Reads and writes the section "EMAIL" of the INI file for TEmailSettings. Reading takes each key
 * on its own through lies, which cuts every text to kTextLaenge characters. Writing hands the
 * whole section to one writeSection call.
 */
#include "EmailSettings.h"

#include "IniFile.h"

namespace {

const QString kSektion = QStringLiteral("EMAIL");
constexpr qsizetype kTextLaenge = 255;

QString lies(const IniFile &ini, const QString &key)
{
    return ini.readString(kSektion, key).left(kTextLaenge);
}

} // namespace

void EmailSettingsLesen(const IniFile &ini, TEmailSettings &settings)
{
    // Without the key: SMTP, since Outlook can never send on this platform.
    settings.SendVia = ini.readInteger(kSektion, QStringLiteral("SMT"), 1);
    settings.Host = lies(ini, QStringLiteral("SRV"));
    const int port = ini.readInteger(kSektion, QStringLiteral("PORT"), 25);
    // A value such as -1 or 70000 fails the check and gives 25, while 587 is kept as read.
    settings.Port = port >= 0 && port <= 65535 ? static_cast<quint16>(port) : 25;
    settings.UserName = lies(ini, QStringLiteral("USR"));
    settings.Password = lies(ini, QStringLiteral("PWD"));
    settings.FromAddress = lies(ini, QStringLiteral("ADR"));
    settings.SenderAddress = lies(ini, QStringLiteral("ABS"));
    settings.TestAddress = lies(ini, QStringLiteral("TESTADR"));
}

bool EmailSettingsSchreiben(const QString &iniPfad, const TEmailSettings &settings, QString *fehler)
{
    // The file also holds the password, so it is opened for owner-only access before anything is
    // written.
    IniFile ini(iniPfad, platform::FileAccess::OwnerOnly);
    const bool geschrieben = ini.writeSection(kSektion, {
                                                            {QStringLiteral("SMT"), QString::number(settings.SendVia)},
                                                            {QStringLiteral("SRV"), settings.Host},
                                                            {QStringLiteral("PORT"), QStringLiteral("25")},
                                                            {QStringLiteral("USR"), settings.UserName},
                                                            {QStringLiteral("PWD"), settings.Password},
                                                            {QStringLiteral("ADR"), settings.FromAddress},
                                                            {QStringLiteral("ABS"), settings.SenderAddress},
                                                            {QStringLiteral("TESTADR"), settings.TestAddress},
                                                        });
    // The reason is copied only when the caller passed a place for it; a null pointer just gets
    // false.
    if (!geschrieben && fehler)
        *fehler = ini.lastError();
    return geschrieben;
}
