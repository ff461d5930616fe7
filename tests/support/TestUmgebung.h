#pragma once

#include "EnvGuard.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A complete set of the program's folders inside one temporary folder: program folder,
// Windows folder, user and machine registry, temporary and runtime folder. While it
// lives, the environment points every stand-in of the platform layer there. Removed with
// everything in it at the end.
class TestOrdner {
public:
    TestOrdner();

    [[nodiscard]] QString wurzel() const { return m_dir.path(); }
    [[nodiscard]] QString programm() const { return wurzel() + QStringLiteral("/programm"); }
    [[nodiscard]] QString windows() const { return wurzel() + QStringLiteral("/windows"); }
    [[nodiscard]] QString registryBenutzer() const { return wurzel() + QStringLiteral("/config/Marvik"); }
    [[nodiscard]] QString registryMaschine() const { return wurzel() + QStringLiteral("/etc/Marvik"); }
    [[nodiscard]] QString temp() const { return wurzel() + QStringLiteral("/tmp"); }
    [[nodiscard]] QString laufzeit() const { return wurzel() + QStringLiteral("/run"); }
    [[nodiscard]] QString daten() const { return wurzel() + QStringLiteral("/data"); }

    // Writes a file below the root (folders are made) and returns its full path.
    QString schreibe(const QString &relativ, const QByteArray &inhalt) const;
    // A sparse file of that many zero bytes below the root, which takes no room on the disk
    // (large files for tests of long scans); returns its full path.
    QString schreibeNullen(const QString &relativ, qint64 groesse) const;

private:
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<EnvGuard>> m_env;
};

// The whole content of a file, or "<missing>" when it cannot be read.
QByteArray DateiInhalt(const QString &pfad);

// True when the tests run as root, who may write into read-only folders: cases that need
// a permission failure use another way to fail or are skipped then.
bool istRoot();

// A test fixture with its own TestOrdner.
class UmgebungTest : public ::testing::Test {
protected:
    TestOrdner ordner;
};
