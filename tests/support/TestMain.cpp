// The main of every test program: it points HOME and every folder of the platform layer
// into a temporary folder before anything runs, so that no test can touch the real home
// folder or /etc, and creates the application object on the offscreen platform. The
// operator is the strict one, so that a message nobody expected (an exception escaping a
// slot among them) fails the test; a test that expects messages installs its recording
// operator. At the end of each test the modal-dialog timers it left are stopped.

#include "BedienerStreng.h"
#include "KrAnwendung.h"
#include "Modal.h"
#include "TestUmgebung.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

class TestEndeAufraeumen final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { ModaleDialogeVergessen(); }
};

} // namespace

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // Created before the application object, so that Qt's own folders lie inside too.
    const TestOrdner prozessOrdner;
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestEndeAufraeumen);
    TKrAnwendung app(argc, argv);
    t_BedienerStreng streng;
    const DienstGuard<t_Bediener> strengInstalliert(streng);
    return RUN_ALL_TESTS();
}
