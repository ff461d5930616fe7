/*
 * Tests t_KR_SPR_Auswerten, which picks a language code from the registry or an INI file and loads
 * the module prefix + code + ".DLL". It then serves texts, message boxes and text lists from that
 * module. Zustand() reports the outcome: a loaded module, German with no module (given defaults
 * are used), or an error after one message to the user. The fixture writes modules with
 * SprachModulSchreiben, registry values under \Software\Marvik and Dorvant.INI in the program
 * folder. It records every user message in bediener.
 */
#include "KR_SPR_Auswerten.h"

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "Registry.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

using platform::RegistryKey;
using platform::RegistryRoot;

namespace {

class SprachModulTest : public UmgebungTest {
protected:
    // Modules lie in the SPR subfolder of the program folder and start with DV_.
    QString praefix() const { return ordner.programm() + QStringLiteral("/SPR/DV_"); }
    // By default a module holds one text, number 1.
    void modul(const QString &code, const QMap<quint16, QString> &texte = {{1, QStringLiteral("eins")}}) const
    {
        SprachModulSchreiben(praefix() + code + QStringLiteral(".DLL"), texte);
    }
    void registry(RegistryRoot wurzel, const char *name, const char *wert) const
    {
        // ASSERT_TRUE in this void helper returns from the helper only, not from the calling test.
        auto k = RegistryKey::open(wurzel, QStringLiteral("\\Software\\Marvik"), RegistryKey::Access::Write);
        ASSERT_TRUE(k);
        k->writeString(QString::fromLatin1(name), QString::fromLatin1(wert));
    }
    void ini(const QByteArray &inhalt) const { ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), inhalt); }

    t_BedienerAufzeichnung bediener;
};

} // namespace

TEST_F(SprachModulTest, LanguageFromTheRegistryWhenItsModuleExists)
{
    modul(QStringLiteral("EN"));
    modul(QStringLiteral("FR"));
    modul(QStringLiteral("DE"));
    // The INI names IT, which has no module; it is used only when the registry yields nothing.
    ini("[COMMON]\nLANGUAGE=IT\n");
    struct {
        const char *benutzer[2]; // LANGUAGE, ALTLANG under the current user (nullptr: none)
        const char *maschine[2]; // the same under the local machine
        const char *modul;       // module loaded, or nullptr
        // Expected Zustand(): 0 with a module loaded, 1 German, 2 a missing module.
        int zustand;
    } const kCases[] = {
        {{"EN", nullptr}, {nullptr, nullptr}, "EN", 0},
        {{"ES", "FR"}, {nullptr, nullptr}, "FR", 0},   // EN missing: ALTLANG
        {{"EN", nullptr}, {"FR", nullptr}, "EN", 0},   // the current user wins
        {{"ES", "PT"}, {"FR", nullptr}, "FR", 0},      // no module for the user's codes
        {{nullptr, nullptr}, {"ES", "EN"}, "EN", 0},
        {{"DE", nullptr}, {"FR", nullptr}, nullptr, 1}, // "DE" with its module: still German
        {{"ES", nullptr}, {"PT", nullptr}, "IT", 2},   // neither: the INI's code, without a check
    };
    // Codes are tried in this order: current user LANGUAGE, then ALTLANG, then local machine
    // LANGUAGE, then ALTLANG. The first code whose module exists is taken. "DE" means German with
    // nothing loaded, even though DV_DE.DLL exists. When no registry code has a module, the INI
    // code is taken without checking, and its missing module gives one message.
    for (const auto &c : kCases) {
        // Both registry files are deleted each round, so values from the previous case do not
        // carry over.
        QFile::remove(platform::registryFile(RegistryRoot::CurrentUser));
        QFile::remove(platform::registryFile(RegistryRoot::LocalMachine));
        for (int i = 0; i < 2; ++i) {
            const char *name = i == 0 ? "LANGUAGE" : "ALTLANG";
            if (c.benutzer[i])
                registry(RegistryRoot::CurrentUser, name, c.benutzer[i]);
            if (c.maschine[i])
                registry(RegistryRoot::LocalMachine, name, c.maschine[i]);
        }
        bediener.eintraege.clear();
        const t_KR_SPR_Auswerten s(praefix());
        const QString fall = QString::fromLatin1(c.benutzer[0] ? c.benutzer[0] : "-") + u'/' +
                             QString::fromLatin1(c.maschine[0] ? c.maschine[0] : "-");
        EXPECT_EQ(s.Zustand(), c.zustand) << fall.toStdString();
        // ModulName is empty when German was chosen.
        EXPECT_EQ(s.ModulName(), c.modul ? praefix() + QString::fromLatin1(c.modul) + QStringLiteral(".DLL") : QString())
            << fall.toStdString();
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Nachricht), c.zustand == 2 ? 1 : 0) << fall.toStdString();
    }
}

TEST_F(SprachModulTest, LanguageFromTheProgramIni)
{
    modul(QStringLiteral("EN"));
    modul(QStringLiteral("DE"));
    struct {
        QByteArray ini;
        int zustand;
        const char *modul;
    } const kCases[] = {
        {"[COMMON]\nLANGUAGE=EN\n", 0, "EN"},
        {"[common]\nlanguage=EN\n", 0, "EN"},
        {"[COMMON]\nLANGUAGE=DE\n", 1, nullptr},
        {"[COMMON]\nLANGUAGE=de\n", 2, "de"}, // only "DE" means German; DV_de.DLL is missing
        {"[COMMON]\nLANGUAGE=\n", 1, nullptr},
    };
    // Section and key names match regardless of case, but the value does not. "de" is not German:
    // it loads DV_de.DLL, which is missing, while ModulName still names it. An empty value means
    // German.
    for (const auto &c : kCases) {
        ini(c.ini);
        bediener.eintraege.clear();
        const t_KR_SPR_Auswerten s(praefix());
        EXPECT_EQ(s.Zustand(), c.zustand) << c.ini.constData();
        EXPECT_EQ(s.ModulName(), c.modul ? praefix() + QString::fromLatin1(c.modul) + QStringLiteral(".DLL") : QString());
    }
}

TEST_F(SprachModulTest, MissingModuleIsReportedOnceAndGermanStays)
{
    ini("[COMMON]\nLANGUAGE=FR\n");
    const t_KR_SPR_Auswerten s(praefix());
    EXPECT_EQ(s.Zustand(), t_KR_SPR_Auswerten::zs_Fehler);
    ASSERT_EQ(bediener.eintraege.size(), 1);
    const t_Nachricht &n = bediener.eintraege[0].nachricht;
    // The message names the full path of the missing module, with the title "Meldung", an error
    // symbol and only an Ok button.
    EXPECT_EQ(n.text, QStringLiteral("file: ") + praefix() + QStringLiteral("FR.DLL not found."));
    EXPECT_EQ(n.titel, QStringLiteral("Meldung"));
    EXPECT_EQ(n.symbol, t_Symbol::Fehler);
    EXPECT_EQ(n.knoepfe, t_Knoepfe(kn_Ok));
    // With no module, HoleText returns the given default.
    EXPECT_EQ(s.HoleText(1, QStringLiteral("eins")), QStringLiteral("eins"));
}

TEST_F(SprachModulTest, NoCodeWritesAnEmptyLanguageEntry)
{
    const QString programmIni = ordner.programm() + QStringLiteral("/Dorvant.INI");
    // This INI has no [COMMON] section.
    ini("[Einstellungen]\nhPos=5\n");
    {
        const t_KR_SPR_Auswerten s(praefix());
        EXPECT_EQ(s.Zustand(), t_KR_SPR_Auswerten::zs_Deutsch);
    }
    // With no code found, the object appends [COMMON] with an empty LANGUAGE, in the file's LF
    // line ends. An empty value is read as German, as LanguageFromTheProgramIni shows.
    EXPECT_EQ(DateiInhalt(programmIni), QByteArray("[Einstellungen]\nhPos=5\n[COMMON]\nLANGUAGE=\n"));

    // Without a program INI, the one of the same name in the Windows folder counts.
    QFile::remove(programmIni);
    // Without a program INI, the entry goes to the Windows folder's Dorvant.INI, and no program
    // INI is created.
    const QString windowsIni = ordner.windows() + QStringLiteral("/Dorvant.INI");
    {
        const t_KR_SPR_Auswerten s(praefix());
        EXPECT_EQ(s.Zustand(), t_KR_SPR_Auswerten::zs_Deutsch);
    }
    EXPECT_EQ(DateiInhalt(windowsIni), QByteArray("[COMMON]\nLANGUAGE=\n"));
    EXPECT_FALSE(QFile::exists(programmIni));
    modul(QStringLiteral("EN"));
    ordner.schreibe(QStringLiteral("windows/Dorvant.INI"), "[COMMON]\nLANGUAGE=EN\n");
    // A code in the Windows folder's INI is honoured in the same way.
    EXPECT_EQ(t_KR_SPR_Auswerten(praefix()).Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(SprachModulTest, EmptyPrefixMeansTheCommonModules)
{
    ini("[COMMON]\nLANGUAGE=EN\n");
    // An empty prefix makes the object look for SPR/KR_<code>.DLL in the program folder.
    SprachModulSchreiben(ordner.programm() + QStringLiteral("/SPR/KR_EN.DLL"), {{1, QStringLiteral("kr")}});
    const t_KR_SPR_Auswerten s{QString()};
    EXPECT_EQ(s.ModulName(), ordner.programm() + QStringLiteral("/SPR/KR_EN.DLL"));
    EXPECT_EQ(s.HoleText(1, {}), QStringLiteral("kr"));
}

TEST_F(SprachModulTest, TextsAndMessageBoxFromTheModule)
{
    ini("[COMMON]\nLANGUAGE=EN\n");
    modul(QStringLiteral("EN"), {{5, QStringLiteral("five")}, {6, QString()}, {7, QString(300, u'x')},
                                 {10, QStringLiteral("Delete %s?")}, {11, QStringLiteral("Question")}});
    const t_KR_SPR_Auswerten s(praefix());
    ASSERT_EQ(s.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    struct {
        quint16 nummer;
        QString vorgabe;
        QString text;
    } const kCases[] = {
        {5, QStringLiteral("fünf"), QStringLiteral("five")},
        {6, QStringLiteral("sechs"), QStringLiteral("sechs")},
        {7, {}, QString(254, u'x')},
        {8, QStringLiteral("acht"), QStringLiteral("acht")},
        {9, QString(300, u'y'), QString(255, u'y')},
    };
    // Text 6 is empty in the module and 8 is missing, so both fall back to the default. A module
    // text is cut to 254 characters, while a default is cut to 255.
    for (const auto &c : kCases)
        EXPECT_EQ(s.HoleText(c.nummer, c.vorgabe), c.text) << c.nummer;

    // The recorder answers the first box with No; the second box offers only Ok and returns kn_Ok.
    bediener.antworten = {kn_Nein};
    EXPECT_EQ(s.SprachMeldung(10, 11, QStringLiteral("Löschen?"), t_Symbol::Frage, kn_Ja | kn_Nein), kn_Nein);
    // Numbers 12 and 13 are not in the module, so the given text and the title "Meldung" are used.
    EXPECT_EQ(s.SprachMeldung(12, 13, QStringLiteral("Hallo"), t_Symbol::Information, kn_Ok), kn_Ok);
    ASSERT_EQ(bediener.eintraege.size(), 2);
    EXPECT_EQ(bediener.eintraege[0].nachricht.text, QStringLiteral("Delete %s?"));
    EXPECT_EQ(bediener.eintraege[0].nachricht.titel, QStringLiteral("Question"));
    EXPECT_EQ(bediener.eintraege[0].nachricht.knoepfe, t_Knoepfe(kn_Ja | kn_Nein));
    EXPECT_EQ(bediener.eintraege[1].nachricht.text, QStringLiteral("Hallo"));
    EXPECT_EQ(bediener.eintraege[1].nachricht.titel, QStringLiteral("Meldung"));
}

TEST_F(SprachModulTest, TextListOfTwoHundredAndOneEntries)
{
    ini("[COMMON]\nLANGUAGE=EN\n");
    modul(QStringLiteral("EN"), {{1000, QStringLiteral("Not enough memory|left.")},
                                 {1008, QStringLiteral("Error saving|.")},
                                 {1200, QStringLiteral("last")},
                                 {1201, QStringLiteral("beyond")},
                                 {65530, QStringLiteral("wraps")},
                                 {99, QStringLiteral("after the wrap")}});
    t_KR_SPR_Auswerten s(praefix());
    QStringList *liste = nullptr;
    // liste starts null and is created by the call. It holds the texts from 1000 to 1200, with
    // empty strings for numbers missing in the module.
    s.HoleTextListe(1000, liste);
    ASSERT_NE(liste, nullptr);
    // 201 entries are 1000..1200 inclusive; 1201 lies beyond the list.
    ASSERT_EQ(liste->size(), 201);
    EXPECT_EQ(liste->at(0), QStringLiteral("Not enough memory|left."));
    EXPECT_EQ(liste->at(1), QString());
    EXPECT_EQ(liste->at(8), QStringLiteral("Error saving|."));
    EXPECT_EQ(liste->at(200), QStringLiteral("last"));

    // Not cleared first: a second call appends; numbers wrap at 65536.
    s.HoleTextListe(65530, liste);
    ASSERT_EQ(liste->size(), 402);
    EXPECT_EQ(liste->at(201), QStringLiteral("wraps"));
    // Starting at 65530, index 105 is number 65530 + 105 = 65635, which wraps to 99.
    EXPECT_EQ(liste->at(201 + 105), QStringLiteral("after the wrap"));

    // A list whose first text is missing is not made.
    QStringList *unberuehrt = nullptr;
    // Number 2000 has no text, so the pointer stays null.
    s.HoleTextListe(2000, unberuehrt);
    EXPECT_EQ(unberuehrt, nullptr);
}

TEST_F(SprachModulTest, GermanMakesNoTextList)
{
    modul(QStringLiteral("DE"), {{1000, QStringLiteral("da")}});
    ini("[COMMON]\nLANGUAGE=DE\n");
    t_KR_SPR_Auswerten deutsch(praefix());
    ini("[COMMON]\nLANGUAGE=XX\n");
    // XX has no module, so this object is in the error state.
    t_KR_SPR_Auswerten fehler(praefix());
    QStringList vorher{QStringLiteral("alt")};
    QStringList *liste = &vorher;
    deutsch.HoleTextListe(1000, liste);
    fehler.HoleTextListe(1000, liste);
    // Neither the German nor the failed object replaces the pointer. The German one also ignores
    // DV_DE.DLL's texts and returns the default.
    EXPECT_EQ(liste, &vorher);
    EXPECT_EQ(deutsch.HoleText(1000, QStringLiteral("vorgabe")), QStringLiteral("vorgabe"));
}
