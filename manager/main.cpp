// Dorvant, the task manager: keeps, runs and logs the task list. A task list named on the
// command line is run once, and the program ends with 0 when it ran without a failure.

#include "DV_Programm.h"

int main(int argc, char **argv)
{
    return DorvantAusfuehren(argc, argv);
}
