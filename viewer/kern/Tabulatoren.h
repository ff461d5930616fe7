#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The text with every tab replaced by blanks up to the next multiple of tabSize (at least
// 1), cut to at most maxLaenge characters.
QByteArray TabsErweitern(QByteArrayView text, int tabSize, int maxLaenge);
