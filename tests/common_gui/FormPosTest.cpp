/*
 * Tests TFormPosition, which puts a form at its saved bounds when it is shown and saves them on
 * closing or destruction, into the registry or an INI file, and SichtbarHalten, which brings saved
 * bounds back onto a screen. The local Form writes its show and close-query handling, and the
 * position's OnRestore and OnSave signals, into one shared list, so each test can check the order
 * of these steps. The registry helpers read and write the four values XPos, YPos, XSize and YSize
 * under the key of the program name "dorvant". The INI helper reads the same four values from the
 * form's section.
 */
#include "FormPos.h"

#include "Environment.h"
#include "IniFile.h"
#include "Registry.h"
#include "TestUmgebung.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A form with its own show and close handling, which notes what ran in which order.
class Form : public QWidget {
public:
    // The designed bounds 100, 80, 400 x 300 are what the tests expect whenever nothing is saved
    // or restoring is off.
    explicit Form(QStringList &protokoll) : m_protokoll(protokoll)
    {
        // The object name gives the section and key name "Form_DV_HauptFormular" that kSchluessel
        // and iniWerte look under.
        setObjectName(QStringLiteral("DV_HauptFormular"));
        move(100, 80);
        resize(400, 300);
        // Created after move and resize, so the designed bounds are already set when the position
        // object is made.
        position = new TFormPosition(this);
        // The position saves while the form is destroyed: the handlers must not touch it.
        connect(position, &TFormPosition::OnRestore, position, [&protokoll] { protokoll.append(QStringLiteral("restore")); });
        connect(position, &TFormPosition::OnSave, position, [&protokoll] { protokoll.append(QStringLiteral("save")); });
    }

    // Read by closeEvent; setting it false makes close() fail and leaves the form visible.
    bool schliessenErlaubt = true;
    TFormPosition *position = nullptr;

protected:
    void showEvent(QShowEvent *) override { m_protokoll.append(QStringLiteral("FormShow")); }
    // Logs before deciding, so a refused close still shows as "FormCloseQuery" in the list.
    void closeEvent(QCloseEvent *event) override
    {
        m_protokoll.append(QStringLiteral("FormCloseQuery"));
        event->setAccepted(schliessenErlaubt);
    }

private:
    // Refers to the fixture's list, which outlives every Form made in these tests.
    QStringList &m_protokoll;
};

// The program-name segment is lower case: a program named "Vistrane" writes under "vistrane"
// instead.
const QString kSchluessel = QStringLiteral("Software\\FormPos\\dorvant\\Form_DV_HauptFormular");

// The four values under the registry key; empty when the key does not exist.
QList<int> registryWerte()
{
    // Read access only, so a missing key gives a null key and no key is created.
    const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, kSchluessel,
                                                 platform::RegistryKey::Access::Read);
    if (!key)
        return {};
    // -1 is the fallback for a missing value, so a lost value shows up in the comparison.
    return {key->readInteger(QStringLiteral("XPos"), -1), key->readInteger(QStringLiteral("YPos"), -1),
            key->readInteger(QStringLiteral("XSize"), -1), key->readInteger(QStringLiteral("YSize"), -1)};
}

// Same four values from the INI file, or an empty list when the section does not exist.
QList<int> iniWerte(const QString &datei)
{
    const IniFile ini(datei);
    const QString s = QStringLiteral("Form_DV_HauptFormular");
    if (!ini.sectionExists(s))
        return {};
    return {ini.readInteger(s, QStringLiteral("XPos"), -1), ini.readInteger(s, QStringLiteral("YPos"), -1),
            ini.readInteger(s, QStringLiteral("XSize"), -1), ini.readInteger(s, QStringLiteral("YSize"), -1)};
}

// Shows the form and lets it arrive on the (offscreen) screen.
void zeigen(QWidget &w)
{
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// The widget's own geometry, without the window frame.
QList<int> bounds(const QWidget &w)
{
    return {w.x(), w.y(), w.width(), w.height()};
}

// ASSERT_TRUE inside this void helper only ends the helper; the calling test goes on.
void registrySchreiben(const QList<int> &werte)
{
    auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, kSchluessel,
                                           platform::RegistryKey::Access::Write);
    ASSERT_TRUE(key);
    // In the order of the werte list: x, y, width, height.
    const char *namen[] = {"XPos", "YPos", "XSize", "YSize"};
    for (int i = 0; i < 4; ++i)
        key->writeInteger(QLatin1String(namen[i]), werte[i]);
}

class FormPosTest : public UmgebungTest {
protected:
    QStringList protokoll;
};

} // namespace

// Worked thresholds on 1280 x 1024: at x 1200, 80 pixels show and the window stays; at 1260 only
// 20 show, so it moves to 1280 - 600 = 680. At y 973, 51 rows show and it stays; at 974 it moves
// up to 1024 - 400 = 624.
TEST(SichtbarHalten, KeepsTheWindowOnTheScreen)
{
    const QRect kBildschirm(0, 0, 1280, 1024);
    const struct {
        QRect gespeichert;
        QRect ergebnis;
    } kFaelle[] = {
        {QRect(2000, 10, 600, 400), QRect(680, 10, 600, 400)},
        {QRect(2000, 10, 1400, 400), QRect(0, 10, 1280, 400)},
        {QRect(10, 990, 600, 400), QRect(10, 624, 600, 400)},
        {QRect(10, 990, 600, 1100), QRect(10, 0, 600, 1024)},
        {QRect(1200, 10, 600, 400), QRect(1200, 10, 600, 400)},
        {QRect(1260, 10, 600, 400), QRect(680, 10, 600, 400)},
        {QRect(10, 974, 600, 400), QRect(10, 624, 600, 400)},
        {QRect(10, 973, 600, 400), QRect(10, 973, 600, 400)},
        // The title bar above the screen comes down onto it; a window that shows more than
        // 20 pixels at the left stays.
        {QRect(-300, -20, 600, 400), QRect(-300, 0, 600, 400)},
        {QRect(-579, 10, 600, 400), QRect(-579, 10, 600, 400)},
        {QRect(-580, 10, 600, 400), QRect(0, 10, 600, 400)},
        // Larger than the screen: as large as the screen, at its edge.
        {QRect(100, 50, 1200, 1626), QRect(100, 0, 1200, 1024)},
        {QRect(-50, -50, 2000, 1300), QRect(0, 0, 1280, 1024)},
    };
    for (const auto &f : kFaelle) {
        const QRect r = SichtbarHalten(f.gespeichert, kBildschirm);
        EXPECT_EQ(r, f.ergebnis) << ::testing::PrintToString(f.gespeichert);
    }
    // A screen whose available area does not start at the origin (a panel above it).
    EXPECT_EQ(SichtbarHalten(QRect(200, 5, 600, 400), QRect(0, 30, 1280, 994)), QRect(200, 30, 600, 400));
}

// Restore runs on every show, but save runs only once, on the close after the move. The second
// form then reads the values that close wrote.
TEST_F(FormPosTest, RegistryFirstRunMoveCloseAndRestore)
{
    {
        Form form(protokoll);
        form.position->Depot = dpRegistry;
        zeigen(form);
        EXPECT_EQ(bounds(form), QList<int>({100, 80, 400, 300}));
        form.close();
        // An empty list means the registry key was never created.
        EXPECT_EQ(registryWerte(), QList<int>()) << "closing without a move writes nothing";

        zeigen(form);
        form.move(150, 120);
        form.resize(500, 350);
        form.close();
        EXPECT_EQ(registryWerte(), QList<int>({150, 120, 500, 350}));
    }
    // "restore" comes before "FormShow" each time, and destruction adds no second "save".
    EXPECT_EQ(protokoll, QStringList({"restore", "FormShow", "FormCloseQuery", "restore", "FormShow",
                                      "FormCloseQuery", "save"}))
        << "saved on closing, not again when destroyed";

    Form zweite(protokoll);
    zweite.position->Depot = dpRegistry;
    zeigen(zweite);
    EXPECT_EQ(bounds(zweite), QList<int>({150, 120, 500, 350}));
}

// Runs once with an empty IniFileName, which means Dorvant.INI in the program folder, and once
// with a file of its own. Both runs leave the registry untouched.
TEST_F(FormPosTest, IniFileOfTheProgramOrTheGivenOne)
{
    const QString eigene = ordner.wurzel() + QStringLiteral("/pos.ini");
    for (const QString &datei : {QString(), eigene}) {
        SCOPED_TRACE(datei.toStdString());
        {
            Form form(protokoll);
            form.position->IniFileName = datei;
            EXPECT_EQ(form.position->GetIniFileName(), datei.isEmpty() ? ordner.programm() + "/Dorvant.INI" : datei);
            zeigen(form);
            form.move(30, 40);
            form.close();
        }
        const QString gelesen = datei.isEmpty() ? ordner.programm() + "/Dorvant.INI" : datei;
        // The size is the designed 400 x 300 because the form was only moved.
        EXPECT_EQ(iniWerte(gelesen), QList<int>({30, 40, 400, 300}));
        Form wieder(protokoll);
        wieder.position->IniFileName = datei;
        zeigen(wieder);
        EXPECT_EQ(bounds(wieder), QList<int>({30, 40, 400, 300}));
    }
    EXPECT_EQ(registryWerte(), QList<int>());
}

// On the 800 x 800 offscreen screen, x 2000 becomes 800 - 300 = 500 and y 790 becomes 800 - 200 =
// 600. All zeros count as nothing saved.
TEST_F(FormPosTest, RestoreKeepsTheWindowOnThePrimaryScreen)
{
    const QSize bildschirm = QGuiApplication::primaryScreen()->geometry().size();
    ASSERT_EQ(bildschirm, QSize(800, 800));
    const struct {
        QList<int> gespeichert;
        QList<int> ergebnis;
    } kFaelle[] = {
        {{2000, 10, 300, 200}, {500, 10, 300, 200}},
        {{10, 790, 300, 200}, {10, 600, 300, 200}},
        {{0, 0, 0, 0}, {100, 80, 400, 300}}, // nothing saved: the designed bounds
    };
    for (const auto &f : kFaelle) {
        registrySchreiben(f.gespeichert);
        Form form(protokoll);
        form.position->Depot = dpRegistry;
        zeigen(form);
        EXPECT_EQ(bounds(form), f.ergebnis);
        // The bounds applied are the ones remembered: closing now writes nothing new.
        protokoll.clear();
        form.close();
        EXPECT_FALSE(protokoll.contains(QStringLiteral("save")));
    }
}

// The file is written before the Form is built, so the first show reads it; the default Depot is
// used here.
TEST_F(FormPosTest, NonNumericIniValuesReadAsZero)
{
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Form_DV_HauptFormular]\nXPos=x\nYPos=20\nXSize=breit\nYSize=\n");
    Form form(protokoll);
    zeigen(form);
    EXPECT_EQ(bounds(form), QList<int>({100, 80, 400, 300}));
}

// A refused close logs "FormCloseQuery" without "save". The form stays shown, so no second
// "restore" follows before the accepted close saves.
TEST_F(FormPosTest, RefusedCloseSavesNothing)
{
    Form form(protokoll);
    form.position->Depot = dpRegistry;
    zeigen(form);
    form.move(10, 10);
    form.schliessenErlaubt = false;
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(registryWerte(), QList<int>());
    form.schliessenErlaubt = true;
    EXPECT_TRUE(form.close());
    EXPECT_EQ(registryWerte(), QList<int>({10, 10, 400, 300}));
    EXPECT_EQ(protokoll, QStringList({"restore", "FormShow", "FormCloseQuery", "FormCloseQuery", "save"}));
}

// Without any close, destroying the moved form through reset() writes its bounds.
TEST_F(FormPosTest, DestroyedAfterAMoveSaves)
{
    auto form = std::make_unique<Form>(protokoll);
    form->position->Depot = dpRegistry;
    zeigen(*form);
    form->move(60, 70);
    form.reset();
    EXPECT_EQ(registryWerte(), QList<int>({60, 70, 400, 300}));
}

// With Active false, the stored values stay as written and the log holds neither "restore" nor
// "save", even after moves and a close.
TEST_F(FormPosTest, InactiveNeitherRestoresNorSaves)
{
    registrySchreiben({10, 20, 300, 200});
    {
        Form form(protokoll);
        form.position->Depot = dpRegistry;
        form.position->Active = false;
        zeigen(form);
        EXPECT_EQ(bounds(form), QList<int>({100, 80, 400, 300}));
        form.move(50, 50);
        form.close();
        zeigen(form);
        form.move(55, 55);
    }
    EXPECT_EQ(registryWerte(), QList<int>({10, 20, 300, 200}));
    EXPECT_EQ(protokoll, QStringList({"FormShow", "FormCloseQuery", "FormShow"}));
}

// The program name is set back before registryWerte reads kSchluessel, which holds the "dorvant"
// segment.
TEST_F(FormPosTest, ProgramsOfOtherNamesKeepTheirOwnKeys)
{
    const QString andere = QStringLiteral("Software\\FormPos\\vistrane\\Form_DV_HauptFormular");
    platform::setProgramName(QStringLiteral("Vistrane"));
    {
        Form form(protokoll);
        form.position->Depot = dpRegistry;
        zeigen(form);
        form.move(5, 6);
    }
    platform::setProgramName(QStringLiteral("Dorvant"));
    EXPECT_TRUE(platform::RegistryKey::exists(platform::RegistryRoot::CurrentUser, andere));
    EXPECT_EQ(registryWerte(), QList<int>());
}
