// The main of every test program that runs on the offscreen platform.

#include "TestProgramm.h"

// Leak checks stay off in every run of a test program, per case under ctest or whole: the
// sanitizers look for memory errors and undefined behaviour, and the one-time allocations of
// Qt's platform plugins would otherwise be reported at exit. Read by AddressSanitizer before
// main, so an environment setting of ctest is not needed.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char **argv)
{
    return TestsAusfuehren(argc, argv, t_Anzeige::Offscreen);
}
