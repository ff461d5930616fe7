// The main of the test programs whose windows need a real X server with a window manager
// (frames and positions, stacking, focus, shortcuts): each run starts Xvfb and openbox of
// its own.

#include "TestProgramm.h"

extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

int main(int argc, char **argv)
{
    return TestsAusfuehren(argc, argv, t_Anzeige::XServer);
}
