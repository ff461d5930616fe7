/*
 * Checks TFileVersionInfo, which exposes the version-resource strings of an executable. It is
 * tested first for the running program, whose values come from the build and from
 * platform::setProgramName, and then for module files written by SprachModulSchreiben with or
 * without a version part. The helper werte collects all eleven getters, and vergleiche compares
 * them field by field, so a failure names the field.
 */
#include "FileInfo.h"

#include "Environment.h"
#include "SprachModulFixture.h"
#include "TestUmgebung.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Members are listed in the same order as the getters in werte, so aggregate initialisation in the
// expectations lines up field by field.
struct Werte {
    QString land, company, description, version, internal, copyright, trademarks, original, product, productVersion, comments;
};

Werte werte(const TFileVersionInfo &v)
{
    return {v.CountryCode(),     v.CompanyName(),      v.FileDescription(), v.FileVersion(),
            v.InternalName(),    v.LegalCopyright(),   v.LegalTradeMarks(), v.OriginalFilename(),
            v.ProductName(),     v.ProductVersion(),   v.Comments()};
}

void vergleiche(const Werte &ist, const Werte &soll)
{
    EXPECT_EQ(ist.land, soll.land);
    EXPECT_EQ(ist.company, soll.company);
    EXPECT_EQ(ist.description, soll.description);
    EXPECT_EQ(ist.version, soll.version);
    EXPECT_EQ(ist.internal, soll.internal);
    EXPECT_EQ(ist.copyright, soll.copyright);
    EXPECT_EQ(ist.trademarks, soll.trademarks);
    EXPECT_EQ(ist.original, soll.original);
    EXPECT_EQ(ist.product, soll.product);
    EXPECT_EQ(ist.productVersion, soll.productVersion);
    EXPECT_EQ(ist.comments, soll.comments);
}

} // namespace

using FileInfoTest = UmgebungTest;

TEST_F(FileInfoTest, OwnProgramReportsTheBuildsValues)
{
    // Each new TFileVersionInfo picks up the program name set just before it, as FileDescription
    // shows for both names.
    for (const char *name : {"Vistrane", "Dorvant"}) {
        platform::setProgramName(QString::fromLatin1(name));
        const TFileVersionInfo v;
        EXPECT_EQ(v.ExecutableFile(), QCoreApplication::applicationFilePath());
        // Only country code, description and version are expected to be set; company and the later
        // fields default to empty strings.
        vergleiche(werte(v), {QStringLiteral("040704E4"), {}, QString::fromLatin1(name), platform::programVersion()});
    }
    EXPECT_TRUE(platform::programVersion().startsWith(QStringLiteral("1.")));
}

TEST_F(FileInfoTest, VersionResourceOfAnotherFile)
{
    t_SprachQuelle q;
    q.version.emplace();
    // Two translations and two tables are given. The expected values come from the lowercase-keyed
    // "040904b0" table and not from the one whose CompanyName is "falscher Block". The country
    // code comes back in capitals as "040904B0".
    q.version->uebersetzungen = {0x04B00409, 0x04E40407};
    q.version->tabellen = {
        {QStringLiteral("040704E4"), {{QStringLiteral("CompanyName"), QStringLiteral("falscher Block")}}},
        {QStringLiteral("040904b0"),
         {{QStringLiteral("CompanyName"), QStringLiteral("Marvik")},
          {QStringLiteral("FileDescription"), QStringLiteral("Lumivar")},
          {QStringLiteral("FileVersion"), QStringLiteral("4.2.0.17")},
          {QStringLiteral("InternalName"), QStringLiteral("LV")},
          {QStringLiteral("LegalCopyright"), QStringLiteral("© Marvik")},
          {QStringLiteral("LegalTradeMarks"), QStringLiteral("LumiVAR")},
          {QStringLiteral("OriginalFilename"), QStringLiteral("LUMIVAR.EXE")},
          {QStringLiteral("ProductName"), QStringLiteral("LumiVAR")},
          {QStringLiteral("ProductVersion"), QStringLiteral("4.2")}}},
    };
    const QString mitVersion = SprachModulSchreiben(ordner.wurzel() + QStringLiteral("/LUMIVAR.EXE"), q);
    // This module is built from a plain text table only, so it carries no version part.
    const QString ohneVersion = SprachModulSchreiben(ordner.wurzel() + QStringLiteral("/TEXTE.DLL"), {{1, QStringLiteral("x")}});
    t_SprachQuelle keineUebersetzung;
    keineUebersetzung.version.emplace();
    keineUebersetzung.version->tabellen = {{QStringLiteral("040904B0"), {{QStringLiteral("CompanyName"), QStringLiteral("Marvik")}}}};
    // Here the version part has a table but an empty translation list.
    const QString ohneTabelle = SprachModulSchreiben(ordner.wurzel() + QStringLiteral("/OHNE.EXE"), keineUebersetzung);

    TFileVersionInfo v;
    v.SetExecutableFile(mitVersion);
    EXPECT_EQ(v.ExecutableFile(), mitVersion);
    // The missing key Comments stays empty while the others are read.
    vergleiche(werte(v), {QStringLiteral("040904B0"), QStringLiteral("Marvik"), QStringLiteral("Lumivar"),
                          QStringLiteral("4.2.0.17"), QStringLiteral("LV"), QStringLiteral("© Marvik"),
                          QStringLiteral("LumiVAR"), QStringLiteral("LUMIVAR.EXE"), QStringLiteral("LumiVAR"),
                          QStringLiteral("4.2"), QString()});

    // Loading mitVersion first means an all-empty result proves that a file without values clears
    // the earlier ones. ExecutableFile still reports the new path, even for a missing file.
    for (const QString &datei : {ohneVersion, ohneTabelle, ordner.wurzel() + QStringLiteral("/fehlt.exe")}) {
        v.SetExecutableFile(mitVersion);
        v.SetExecutableFile(datei);
        EXPECT_EQ(v.ExecutableFile(), datei);
        vergleiche(werte(v), {});
    }
}
