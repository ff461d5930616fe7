// Test helper: logs lines into the ring log the way the program does, one ProtokollZeile
// per line. Arguments: log name, line prefix, number of lines. The log lies in the
// Windows folder of the environment (MARVIK_WINDOWS_DIR). It starts writing when a line
// arrives on its standard input, so that a test can start several writers at once.

#include "Protokoll.h"

#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 4)
        return 2;
    ProtokollNameSetzen(QString::fromLocal8Bit(argv[1]));
    const QString praefix = QString::fromLocal8Bit(argv[2]);
    const int anzahl = QString::fromLocal8Bit(argv[3]).toInt();
    std::getchar();
    for (int i = 0; i < anzahl; ++i)
        ProtokollZeile(praefix + QString::number(i));
    return 0;
}
