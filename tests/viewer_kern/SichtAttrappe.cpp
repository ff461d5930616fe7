/*
 * Writes the bytes to the named file in the folder and returns its path, checking the open and the
 * write without stopping the test.
 */
#include "SichtAttrappe.h"

#include <QFile>

#include <gtest/gtest.h>

QString schreibeDatei(const QTemporaryDir &ordner, const QByteArray &inhalt, const QString &name)
{
    const QString pfad = ordner.filePath(name);
    QFile datei(pfad);
    EXPECT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    EXPECT_EQ(datei.write(inhalt), inhalt.size());
    return pfad;
}
