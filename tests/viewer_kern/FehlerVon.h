#pragma once

#include "Fehler.h"

#include <optional>

// The error (EFehler) that f raises, or nothing when it raises none.
template <typename F> std::optional<EFehler> FehlerVon(F &&f)
{
    try {
        f();
    } catch (const EFehler &fehler) {
        return fehler;
    }
    return std::nullopt;
}
