// A program for the starter's tests: writes its working folder and its arguments, one
// per line, to the file named by MARVIK_HELFER_AUSGABE (through a temporary file, so
// that a reader never sees half of it). Then it sleeps for MARVIK_HELFER_SCHLAF_MS
// milliseconds, if given, and ends with the exit code MARVIK_HELFER_ENDE (0 if none).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char **argv)
{
    const char *ziel = std::getenv("MARVIK_HELFER_AUSGABE");
    if (!ziel)
        return 2;
    const std::string temp = std::string(ziel) + ".tmp";
    FILE *f = std::fopen(temp.c_str(), "w");
    if (!f)
        return 3;
    char ordner[4096];
    std::fprintf(f, "%s\n", getcwd(ordner, sizeof ordner) ? ordner : "?");
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    if (std::rename(temp.c_str(), ziel) != 0)
        return 4;
    if (const char *schlaf = std::getenv("MARVIK_HELFER_SCHLAF_MS"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atol(schlaf)));
    const char *ende = std::getenv("MARVIK_HELFER_ENDE");
    return ende ? std::atoi(ende) : 0;
}
