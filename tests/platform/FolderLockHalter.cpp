// A program for the folder lock's tests: takes the lock on the folder named by its first
// argument and writes the result ("Held", "HeldElsewhere" or "Unavailable") and a line
// break to its standard output. Holding the lock, it shows the number of its second
// argument, if given. Then it keeps the lock until its standard input ends.

#include "FolderLock.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    platform::FolderLock sperre;
    const char *ergebnis = "Unavailable";
    switch (sperre.tryHold(QString::fromLocal8Bit(argv[1]))) {
    case platform::FolderLock::Result::Held:
        ergebnis = "Held";
        break;
    case platform::FolderLock::Result::HeldElsewhere:
        ergebnis = "HeldElsewhere";
        break;
    case platform::FolderLock::Result::Unavailable:
        break;
    }
    if (argc > 2 && sperre.isHeld() && !sperre.show(std::atoll(argv[2])))
        ergebnis = "NotShown";
    std::printf("%s\n", ergebnis);
    std::fflush(stdout);
    while (std::getchar() != EOF) { }
    return 0;
}
