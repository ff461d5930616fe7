#pragma once

// How a test program's application object shows its windows.
enum class t_Anzeige {
    Offscreen, // no display at all: widgets render into memory
    XServer,   // a real X server with a window manager, started for this run
};

// The body of every test program's main: points HOME and every folder of the platform
// layer into a temporary folder before anything runs, so that no test can touch the real
// home folder or /etc, creates the application object on the chosen display and runs the
// tests. Returns the exit code.
int TestsAusfuehren(int argc, char **argv, t_Anzeige anzeige);
