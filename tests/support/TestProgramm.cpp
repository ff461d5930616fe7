// The operator is the strict one, so that a message nobody expected (an exception escaping
// a slot among them) fails the test; a test that expects messages installs its recording
// operator. At the end of each test the modal-dialog timers it left are stopped.

#include "TestProgramm.h"

#include "BedienerStreng.h"
#include "KrAnwendung.h"
#include "Modal.h"
#include "TestUmgebung.h"
#include "XSitzung.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

class TestEndeAufraeumen final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo &) override { ModaleDialogeVergessen(); }
};

// Listing the tests (ctest asks for the list before it runs them) needs no X server.
bool NurListe(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

} // namespace

int TestsAusfuehren(int argc, char **argv, t_Anzeige anzeige)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C.UTF-8");
    // Created before the application object, so that Qt's own folders lie inside too.
    const TestOrdner prozessOrdner;
    std::unique_ptr<t_XSitzung> x;
    if (anzeige == t_Anzeige::XServer && !NurListe(argc, argv)) {
        x = std::make_unique<t_XSitzung>();
        if (!x->laeuft()) {
            std::fprintf(stderr, "no X session for the window tests: %s\n", x->fehler().constData());
            return 1;
        }
        qputenv("DISPLAY", x->anzeige());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TestEndeAufraeumen);
    TKrAnwendung app(argc, argv);
    t_BedienerStreng streng;
    const DienstGuard<t_Bediener> strengInstalliert(streng);
    return RUN_ALL_TESTS();
}
