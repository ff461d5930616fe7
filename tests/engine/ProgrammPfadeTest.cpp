/*
 * Tests how program locations and placeholder directories are found. ProgrammeSuchen fills four
 * sibling program paths from registry keys and INI files in the test's Windows folder.
 * ProgrammPfadeSetzen derives the placeholder directories from the display program's location, its
 * INI and further registry and INI values. UeberwachungsMaskeSetzen builds a watch mask from the
 * archive path, and NeuesteDateizeit reports the newest modification time among files matching a
 * mask. All registry and file writes go into the test folders.
 */
#include "ProgrammPfade.h"

#include "ParameterDatei.h"
#include "Registry.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using platform::RegistryKey;
using platform::RegistryRoot;

namespace {

class ProgrammPfadeTest : public UmgebungTest {
protected:
    // Opens the key under LocalMachine for writing and writes each pair as a string. An ASSERT
    // here returns only from this helper, not from the calling test.
    void registry(const char *schluessel, const QList<QPair<QString, QString>> &werte) const
    {
        auto key = RegistryKey::open(RegistryRoot::LocalMachine, QString::fromLatin1(schluessel), RegistryKey::Access::Write);
        ASSERT_TRUE(key.has_value());
        for (const auto &w : werte)
            ASSERT_TRUE(key->writeString(w.first, w.second));
    }
    // Writes into the windows subfolder of the test folder, where the code looks for system INI
    // files.
    void windowsIni(const QString &name, const QByteArray &inhalt) const
    {
        ordner.schreibe(QStringLiteral("windows/") + name, inhalt);
    }

    // The program's own directory with a trailing separator, used as the fallback base.
    [[nodiscard]] QString eigen() const { return ordner.programm() + u'/'; }
};

// Groups the four paths so that one EXPECT_EQ compares them all. PrintTo lets gtest show them
// joined by " | " on a mismatch.
struct Programme {
    QString lumivar, corbalt, quessa, mirtonel;
    friend bool operator==(const Programme &, const Programme &) = default;
    friend void PrintTo(const Programme &p, std::ostream *os)
    {
        *os << p.lumivar.toStdString() << " | " << p.corbalt.toStdString() << " | " << p.quessa.toStdString()
            << " | " << p.mirtonel.toStdString();
    }
};

} // namespace

TEST_F(ProgrammPfadeTest, SiblingProgramsFromRegistryAndIniFiles)
{
    const QString e = eigen();
    // Without keys, the first two programs lie in the own directory and the other two keep bare
    // names. LVPROG gets a missing separator added. RYPROG from the display key is used when the
    // QX key is missing. INI values win over the registry, and PROGPATH from [PATH] places the
    // last two programs.
    struct {
        const char *fall;
        QList<QPair<QString, QString>> lv; // empty: no key
        // Whether the QX key is written with PROGPATH=/opt/qx.
        bool qx;
        QByteArray corbaltIni;
        QByteArray quessaIni;
        Programme erwartet;
    } const kCases[] = {
        {"no keys and no INI files", {}, false, {}, {},
         {e + "Lumivar.EXE", e + "Corbalt.EXE", "QuesSA.EXE", "Mirtonel.EXE"}},
        {"display key without trailing separator; RYPROG for the missing QX key",
         {{"LVPROG", "/opt/lumivar"}, {"RYPROG", "/opt/ry/"}}, false, {}, {},
         {"/opt/lumivar/Lumivar.EXE", "/opt/ry/Corbalt.EXE", "QuesSA.EXE", "Mirtonel.EXE"}},
        {"display key with trailing separator", {{"LVPROG", "/opt/lumivar/"}}, true, {}, {},
         {"/opt/lumivar/Lumivar.EXE", "/opt/qx/Corbalt.EXE", "QuesSA.EXE", "Mirtonel.EXE"}},
        {"Corbalt.ini overrides the registry", {{"LVPROG", "/opt/lumivar"}}, true,
         "[Paths]\r\nProgram=/srv/corbalt\r\nLVPROG=/srv/lv\r\n", "[PATH]\r\nPROGPATH=/srv/quessa\r\n",
         {"/srv/lv/Lumivar.EXE", "/srv/corbalt/Corbalt.EXE", "/srv/quessa/QuesSA.EXE", "/srv/quessa/Mirtonel.EXE"}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.fall);
        TestOrdner eigenerOrdner; // fresh registry and Windows folder per case
        if (!c.lv.isEmpty())
            registry("\\Software\\Marvik\\LV", c.lv);
        if (c.qx)
            registry("\\Software\\Marvik\\QX", {{"PROGPATH", "/opt/qx"}});
        if (!c.corbaltIni.isEmpty())
            eigenerOrdner.schreibe(QStringLiteral("windows/Corbalt.ini"), c.corbaltIni);
        if (!c.quessaIni.isEmpty())
            eigenerOrdner.schreibe(QStringLiteral("windows/Quessa.ini"), c.quessaIni);

        t_KonfigSatz satz;
        // e is the directory used for programs found nowhere else.
        ProgrammeSuchen(satz, e);
        EXPECT_EQ((Programme{satz.LumivarProgramm, satz.CorbaltProgramm, satz.QuessaProgramm, satz.MirtonelProgramm}),
                  c.erwartet);
    }
}

TEST_F(ProgrammPfadeTest, PlaceholderDirectories)
{
    // RZPROG becomes the import directory, with a separator appended.
    registry("\\Software\\Marvik\\LV", {{"RZPROG", "/opt/import"}});
    // LOGPATH gets a separator added, TEMPPATH already has one, and ARCPATH feeds the watch mask.
    windowsIni(QStringLiteral("Quessa.ini"), "[PATH]\r\nLOGPATH=/var/log/q\r\nTEMPPATH=/var/tmp/q/\r\nARCPATH=/daten/arc\r\n");
    // The folder of Datei becomes VIEW_FORM and AusgabeDatei becomes VIEW_FILE.
    ordner.schreibe(QStringLiteral("lv/Lumivar.INI"),
                    "[Formularausgabe]\r\nDatei=/formulare/A.FRM\r\nAusgabeDatei=/aus/form.pdf\r\n");

    t_KonfigSatz satz;
    satz.LumivarProgramm = ordner.wurzel() + QStringLiteral("/lv/Lumivar.EXE");
    // VIEW_PROG is the display program's folder, and VIEW_PARA adds PARA/ to it.
    ProgrammPfadeSetzen(satz, eigen());
    const t_ProgrammPfade &p = satz.ProgrammPfade;
    const QString lv = ordner.wurzel() + QStringLiteral("/lv/");
    EXPECT_EQ(p.VIEW_PROG, lv);
    EXPECT_EQ(p.VIEW_PARA, lv + QStringLiteral("PARA/"));
    EXPECT_EQ(p.VIEW_FORM, QStringLiteral("/formulare/"));
    EXPECT_EQ(p.VIEW_FILE, QStringLiteral("/aus/form.pdf"));
    EXPECT_EQ(p.IMPO_PROG, QStringLiteral("/opt/import/"));
    EXPECT_EQ(p.IMPO_PARA, QStringLiteral("/opt/import/PARA/"));
    EXPECT_EQ(p.LOGPATH, QStringLiteral("/var/log/q/"));
    EXPECT_EQ(p.TEMPPATH, QStringLiteral("/var/tmp/q/"));
    UeberwachungsMaskeSetzen(satz);
    EXPECT_EQ(satz.UeberwachungsMaske, QStringLiteral("/daten/arc/*.AGR"));

    // An empty form file, no registry key and no Quessa.ini: the defaults.
    TestOrdner leer;
    // An empty Datei makes VIEW_FORM fall back to FORM/ under the display folder. Without RZPROG
    // the import directory is the own one, and without ARCPATH the mask is just *.AGR.
    leer.schreibe(QStringLiteral("lv/Lumivar.INI"), "[Formularausgabe]\r\nDatei=\r\n");
    satz.LumivarProgramm = leer.wurzel() + QStringLiteral("/lv/Lumivar.EXE");
    // p refers into satz, so it shows the values of the latest call.
    ProgrammPfadeSetzen(satz, eigen());
    EXPECT_EQ(p.VIEW_FORM, leer.wurzel() + QStringLiteral("/lv/FORM/"));
    EXPECT_EQ(p.VIEW_FILE, QString());
    EXPECT_EQ(p.IMPO_PROG, eigen());
    EXPECT_EQ(p.IMPO_PARA, eigen() + QStringLiteral("PARA/"));
    EXPECT_EQ(p.LOGPATH, QString());
    UeberwachungsMaskeSetzen(satz);
    EXPECT_EQ(satz.UeberwachungsMaske, QStringLiteral("*.AGR"));

    // A bare display program: its INI lies in the Windows folder.
    leer.schreibe(QStringLiteral("windows/Lumivar.INI"), "[Formularausgabe]\r\nAusgabeDatei=/w/f.pdf\r\n");
    // With no folder, VIEW_PROG is empty and VIEW_FORM is the relative FORM/, and the INI is read
    // from the Windows folder.
    satz.LumivarProgramm = QStringLiteral("Lumivar.EXE");
    ProgrammPfadeSetzen(satz, eigen());
    EXPECT_EQ(p.VIEW_PROG, QString());
    EXPECT_EQ(p.VIEW_FORM, QStringLiteral("FORM/"));
    EXPECT_EQ(p.VIEW_FILE, QStringLiteral("/w/f.pdf"));
}

TEST_F(ProgrammPfadeTest, NewestFileTimeOfAMask)
{
    const QString arc = ordner.wurzel() + QStringLiteral("/arc/");
    const struct {
        const char *name;
        QDateTime zeit;
    } kDateien[] = {
        {"a.AGR", QDateTime(QDate(2026, 12, 16), QTime(12, 0))},
        {"b.AGR", QDateTime(QDate(2026, 12, 16), QTime(18, 0))},
        {"c.agr", QDateTime(QDate(2027, 1, 1), QTime(0, 0))},
        {"d.TXT", QDateTime(QDate(2027, 2, 1), QTime(0, 0))},
    };
    // Each file is written first, then its modification time is set through the open handle.
    for (const auto &d : kDateien) {
        QFile f(ordner.schreibe(QStringLiteral("arc/") + QLatin1String(d.name), "x"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(d.zeit, QFileDevice::FileModificationTime));
    }
    // Folders whose names match the mask must be skipped, so a mask matching only a folder gives
    // 0.0.
    ASSERT_TRUE(QDir().mkpath(arc + QStringLiteral("ordner.AGR")));
    ASSERT_TRUE(QDir().mkpath(arc + QStringLiteral("nur/ordner.AGR")));

    // Results count whole days with the time of day as a fraction: 12:00 adds 0.5 and 18:00 adds
    // 0.75. A later day raises the whole part, and 0.0 means no file matched. Names match
    // regardless of case, and ? stands for one character.
    const struct {
        QString maske;
        double erwartet;
    } kCases[] = {
        {arc + QStringLiteral("*.AGR"), 46388.0},   // c.agr: names match without regard to case
        {arc + QStringLiteral("B.agr"), 46372.75},  // b.AGR
        {arc + QStringLiteral("?.agr"), 46388.0},   // c.agr
        {arc + QStringLiteral("*.*"), 46419.0},     // d.TXT
        {arc + QStringLiteral("nur/*.AGR"), 0.0},   // only a folder matches
        {arc + QStringLiteral("fehlt/*.AGR"), 0.0}, // no such folder
        {arc + QStringLiteral("a.AGR"), 46372.5},
    };
    for (const auto &c : kCases)
        EXPECT_DOUBLE_EQ(NeuesteDateizeit(c.maske), c.erwartet) << c.maske.toStdString();
}
