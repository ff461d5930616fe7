#pragma once

#include "Environment.h"
#include "IniFile.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

// Makes every place that the window's close stores its settings in refuse the write, as a
// full disk would: the program INI (which names a program of the operator's, so that its
// section [Anwender] is written too), the registry stand-in of the current user and the
// file in the private temporary folder. Call it before the window reads its settings;
// reading them still works. A failed step is a failed assertion of the calling test.
inline void EinstellungenSperren(const TestOrdner &ordner)
{
    const QString ini = ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), "[Anwender]\nwahr=/bin/true\n");
    const QString registry = ordner.schreibe(QStringLiteral("config/Marvik/registry.ini"), {});
    const QString temp = platform::privateTempFolder() + QStringLiteral("/Dorvant.INI");
    ASSERT_TRUE(IniFile(temp).writeString(QStringLiteral("UsrKonfig"), QStringLiteral("Pfad"), QStringLiteral("/")));
    for (const QString &datei : {ini, registry, temp})
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner)) << datei.toStdString();
}
