#pragma once

#include "SprachQuelle.h"

#include <QByteArray>

// Builds a language module: a resource-only 32-bit PE library with one ".rsrc" section
// that holds the texts as string tables (RT_STRING, 16 texts per block, UTF-16) and,
// when the source has one, a version resource (RT_VERSION). Windows can load the file
// as a library, and the program's own reader reads it on any platform. The output
// depends on the source only (no time stamp), so builds are reproducible.
[[nodiscard]] QByteArray SprachModulErstellen(const t_SprachQuelle &quelle);
