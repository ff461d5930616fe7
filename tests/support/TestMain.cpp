// The main of every test program: it points HOME and every folder of the platform layer
// into a temporary folder before anything runs, so that no test can touch the real home
// folder or /etc, and creates the application object on the offscreen platform.

#include "KrAnwendung.h"
#include "TestUmgebung.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // Created before the application object, so that Qt's own folders lie inside too.
    const TestOrdner prozessOrdner;
    ::testing::InitGoogleMock(&argc, argv);
    TKrAnwendung app(argc, argv);
    return RUN_ALL_TESTS();
}
