// sprachbau: builds a language module from its UTF-8 source.
//
//   sprachbau <source.txt> <module.DLL>
//
// The source format is described in SprachQuelle.h. Exit code 0 when the module was
// written, 1 on a fault in the source or when a file cannot be read or written.

#include "SprachModulSchreiber.h"
#include "SprachQuelle.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sprachbau <source.txt> <module.DLL>\n");
        return 1;
    }
    const QString quellPfad = QFile::decodeName(argv[1]);
    const QString modulPfad = QFile::decodeName(argv[2]);

    QFile quelle(quellPfad);
    if (!quelle.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "sprachbau: cannot read %s\n", argv[1]);
        return 1;
    }
    QString fehler;
    const auto inhalt = SprachQuelleLesen(quelle.readAll(), &fehler);
    if (!inhalt) {
        std::fprintf(stderr, "sprachbau: %s: %s\n", argv[1], qPrintable(fehler));
        return 1;
    }

    QSaveFile modul(modulPfad);
    if (!modul.open(QIODevice::WriteOnly) || modul.write(SprachModulErstellen(*inhalt)) < 0 || !modul.commit()) {
        std::fprintf(stderr, "sprachbau: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
