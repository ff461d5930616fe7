#pragma once

#include <QString>

#include <functional>

class IniFile;

// The status callback of e-mail sending: it receives one status text (up to 255
// characters) and returns a number that the senders ignore. Only the test e-mail dialog
// sets one; everywhere else it stays empty.
using TEmailStatusProc = std::function<qint32(const QString &text)>;

// The e-mail account and the sending method. One object lives as long as the main window;
// the options dialog builds a temporary one for its test.
class TEmailSettings {
public:
    // 0 Outlook automation, 1 SMTP, 2 the local mail system (Simple MAPI); any other
    // value sends nothing.
    qint32 SendVia = 1;
    // Parent window handed to the mail system's calls; nothing sets it.
    quintptr ParentHandle = 0;
    QString Host;
    // Read from the INI file and kept; sending always connects to port 25.
    quint16 Port = 25;
    // SMTP login name; profile name of the mail system.
    QString UserName;
    // SMTP login password; password of the mail system. Never logged or shown.
    QString Password;
    QString FromAddress;
    // Shown as "Name" in the options dialog; the SMTP message's sender address.
    QString SenderAddress;
    // The recipient last accepted by the test e-mail dialog.
    QString TestAddress;
    // Base number of the status texts; SendMail sets it to 10000.
    qint32 TextBase = 0;
    TEmailStatusProc OnStatus;
};

// Reads the section "EMAIL" of the program INI file into the settings. A key that is
// missing gives its default ("SMT" 1, SMTP; "PORT" 25, texts empty); texts are cut to 255
// characters. A "PORT" outside 0 to 65535 is ignored (the port becomes 25) and the keys
// after it are read all the same, so that a damaged value never stops the program's start.
void EmailSettingsLesen(const IniFile &ini, TEmailSettings &settings);

// Writes the section "EMAIL" into the INI file at the path (one replacement of the file).
// The file holds the password, so it is written with owner-only permissions. "PORT" is
// always written as 25. Returns false when the file cannot be written, with the reason
// in *fehler.
[[nodiscard]] bool EmailSettingsSchreiben(const QString &iniPfad, const TEmailSettings &settings,
                                          QString *fehler = nullptr);
