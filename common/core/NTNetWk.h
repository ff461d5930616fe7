#pragma once

#include "Fehler.h"

#include <QString>

// The logged-on user's name and the computer's name, and a rename of the computer that
// asks the operator first and offers the restart that makes it take effect. The system
// is reached through Machine (platform), the operator through t_Bediener.

// An error of TNTNetInfo; its code is the number of the error (0 to 2).
class ENTNetError : public EFehler {
public:
    using EFehler::EFehler;
};

enum TNTNetErrorReporting {
    niNone,            // nothing raises
    niFatalErrorsOnly, // failed system calls raise (error 1)
    niAllErrors,       // also a cancelled rename (0) and a failed restart (2)
};

class TNTNetInfo {
public:
    // Reads the computer name once; with the default error reporting a failure raises
    // error 1.
    TNTNetInfo();

    [[nodiscard]] TNTNetErrorReporting ErrorReporting() const;
    void SetErrorReporting(TNTNetErrorReporting art);

    // Empty after a failure that is not reported.
    [[nodiscard]] QString UserName() const;
    [[nodiscard]] QString ComputerName();

    // Renames the computer: the name without blanks and control characters at its ends,
    // cut to 15 characters; nothing happens when that is the name last read. With
    // VerboseMode the operator confirms first and is offered the restart. The new name
    // takes effect at the next start, so the name last read stays.
    void NameSetzen(const QString &neuerName);

    // Ask before a rename and offer the restart.
    bool VerboseMode = true;

private:
    // Raises error n when the error reporting asks for it.
    void Fehler(int n) const;

    bool FehlerMelden = true;
    bool AlleFehlerMelden = false;
    QString NamePuffer;
};
