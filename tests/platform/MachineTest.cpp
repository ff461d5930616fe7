/*
 * Checks SystemMachine: the default one reports a non-empty user and host name, and one built on a
 * file path writes host names to that file, but only names that pass its checks.
 */
#include "Machine.h"

#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(SystemMachine, TellsUserAndHostName)
{
    const SystemMachine machine;
    ASSERT_TRUE(machine.userName().has_value());
    EXPECT_FALSE(machine.userName()->isEmpty());
    ASSERT_TRUE(machine.hostName().has_value());
    EXPECT_FALSE(machine.hostName()->isEmpty());
}

using MachineTest = UmgebungTest;

TEST_F(MachineTest, SystemMachineWritesOnlyValidHostNames)
{
    const QString datei = ordner.schreibe(QStringLiteral("hostname"), "alt\n");
    SystemMachine machine(datei);
    const struct {
        const char *name;
        bool ok;
    } kFaelle[] = {
        {"", false},
        {"a b", false},
        {"a\nb", false},
        {"-vorne", false},
        {"hinten-", false},
        {"a.b", false},
        {"../x", false},
        {"Rechner", true},
        {"MESS-PC-07", true},
    };
    // Holds the content the file should have after each case. A refused name leaves the last
    // accepted one, so after "../x" the file still reads "alt\n", and after "Rechner" it reads
    // "Rechner\n".
    QByteArray erwartet = "alt\n";
    for (const auto &f : kFaelle) {
        EXPECT_EQ(machine.setHostName(QString::fromLatin1(f.name)), f.ok) << f.name;
        if (f.ok)
            erwartet = QByteArray(f.name) + '\n';
        QFile file(datei);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), erwartet) << f.name;
    }
    EXPECT_FALSE(machine.setHostName(QString(64, u'a')));
}
