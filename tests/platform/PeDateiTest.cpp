/*
 * Builds resource modules in memory with SprachModulErstellen and reads them back through PeDatei,
 * from bytes or from a file. The tests cover string ids across the 16-entry blocks, conversion of
 * texts to Windows-1252, and version translations and tables. They also cover modules lacking one
 * kind of resource, a header rewritten as PE32+, files that are no image, and truncated or
 * randomly damaged bytes that must be read without going out of bounds.
 */
#include "PeDatei.h"
#include "SprachModulSchreiber.h"
#include "TestUmgebung.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <random>

using platform::PeDatei;

namespace {

t_SprachQuelle texte(QMap<quint16, QString> t)
{
    return t_SprachQuelle{std::move(t), std::nullopt};
}

t_VersionsQuelle zweiSprachen()
{
    t_VersionsQuelle v;
    v.uebersetzungen = {0x04B00409, 0x04E40407};
    v.tabellen = {
        {QStringLiteral("040704E4"), {{QStringLiteral("FileDescription"), QStringLiteral("Prüfmodul")}}},
        {QStringLiteral("040904B0"),
         {{QStringLiteral("CompanyName"), QStringLiteral("Marvik")},
          {QStringLiteral("FileDescription"), QStringLiteral("Test module")},
          {QStringLiteral("FileVersion"), QStringLiteral("1.2.3.4")}}},
    };
    return v;
}

// Texts at ids 0, 17 and 4000 plus both version languages; several tests below expect exactly
// these values.
QByteArray modul()
{
    t_SprachQuelle q = texte({{0, QStringLiteral("null")}, {17, QStringLiteral("siebzehn")}, {4000, QStringLiteral("x")}});
    q.version = zweiSprachen();
    return SprachModulErstellen(q);
}

// The same image with a PE32+ (64-bit) optional header, as 64-bit Windows builds write it.
QByteArray alsPe32Plus(const QByteArray &pe32)
{
    const int opt = 0x58;
    QByteArray kopf = pe32.mid(opt, 24);
    qToLittleEndian<quint16>(0x20B, kopf.data());
    kopf += QByteArray(8, '\0');       // image base (64 bits)
    kopf += pe32.mid(opt + 32, 40);    // section alignment .. DLL characteristics
    kopf += QByteArray(32, '\0');      // stack and heap sizes (64 bits each)
    kopf += pe32.mid(opt + 88, 4 + 4 + 128); // loader flags, directory count, directories
    // One 40-byte section entry follows the header. Padding to 0x200 keeps the section's data at
    // the same file offset as in the PE32 image, so offsets into it stay valid.
    QByteArray out = pe32.left(opt) + kopf + pe32.mid(opt + 224, 40);
    out.append(0x200 - out.size(), '\0');
    out += pe32.mid(0x200);
    // The new header holds 24 + 8 + 40 + 32 + 4 + 4 + 128 = 240 bytes instead of 224, and that
    // size goes into the 16-bit field at 0x54.
    qToLittleEndian<quint16>(240, out.data() + 0x54);
    return out;
}

} // namespace

TEST(PeDatei, StringIdsAcrossBlockBoundaries)
{
    const auto pe = PeDatei::fromBytes(SprachModulErstellen(texte({
        {0, QStringLiteral("Text 0")},
        {15, QStringLiteral("Text 15")},
        {16, QStringLiteral("Text 16")},
        {31, QStringLiteral("Text 31")},
        {32, QStringLiteral("Text 32")},
        {65535, QStringLiteral("Text 65535")},
    })));
    ASSERT_TRUE(pe);
    // Ids sit in blocks of 16 (0–15, 16–31, 32–47), so 15/16 and 31/32 cross a boundary. 48 opens
    // the block after 32's, which holds no text, so it gives nullopt. 65519 falls in the block
    // before 65535's and is absent too, while 65534 shares 65535's block and reads as an empty
    // string.
    struct {
        quint16 id;
        std::optional<QString> text;
    } const kCases[] = {
        {0, QStringLiteral("Text 0")},
        {15, QStringLiteral("Text 15")},
        {16, QStringLiteral("Text 16")},
        {31, QStringLiteral("Text 31")},
        {32, QStringLiteral("Text 32")},
        {65535, QStringLiteral("Text 65535")},
        {1, QString()},      // a block that exists holds all 16 entries, this one empty
        {33, QString()},
        {65534, QString()},
        {48, std::nullopt},  // block 4 does not exist
        {65519, std::nullopt},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(pe->string(c.id), c.text) << c.id;
}

TEST(PeDatei, TextsAreConvertedToWindows1252)
{
    // ö, ß, € and – exist in Windows-1252 and stay; Ω and 漢 do not, so each comes back as a
    // question mark.
    const auto pe = PeDatei::fromBytes(SprachModulErstellen(texte({{7, QStringLiteral("Größe 5 € – Ω 漢")}})));
    ASSERT_TRUE(pe);
    EXPECT_EQ(pe->string(7), QStringLiteral("Größe 5 € – ? ?"));
}

TEST(PeDatei, VersionResourceTranslationsAndTables)
{
    const auto pe = PeDatei::fromBytes(modul());
    ASSERT_TRUE(pe);
    const auto v = pe->version();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->translations, (QList<quint32>{0x04B00409, 0x04E40407}));
    ASSERT_EQ(v->tables.size(), 2);
    // Block and key names match regardless of case. A key missing from its block, a key absent
    // everywhere and a block not in the table each give nullopt.
    struct {
        const char *block;
        const char *key;
        std::optional<QString> value;
    } const kCases[] = {
        {"040904B0", "CompanyName", QStringLiteral("Marvik")},
        {"040904b0", "FILEDESCRIPTION", QStringLiteral("Test module")},
        {"040904B0", "FileVersion", QStringLiteral("1.2.3.4")},
        {"040704E4", "FileDescription", QStringLiteral("Prüfmodul")},
        {"040704E4", "CompanyName", std::nullopt},
        {"040904B0", "Comments", std::nullopt},
        {"041104B0", "CompanyName", std::nullopt},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(v->value(QString::fromLatin1(c.block), QString::fromLatin1(c.key)), c.value) << c.block << "/" << c.key;
    EXPECT_EQ(pe->string(17), QStringLiteral("siebzehn"));
}

TEST(PeDatei, ModuleWithoutOneKindOfResource)
{
    // A module from texts alone has no version resource, one from a version alone has no string 1,
    // and an empty source still gives a readable module with neither.
    const auto nurTexte = PeDatei::fromBytes(SprachModulErstellen(texte({{1, QStringLiteral("a")}})));
    ASSERT_TRUE(nurTexte);
    EXPECT_FALSE(nurTexte->version());

    t_SprachQuelle nurVersion;
    nurVersion.version = zweiSprachen();
    const auto v = PeDatei::fromBytes(SprachModulErstellen(nurVersion));
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->string(1));
    EXPECT_TRUE(v->version());

    const auto leer = PeDatei::fromBytes(SprachModulErstellen({}));
    ASSERT_TRUE(leer);
    EXPECT_FALSE(leer->string(0));
    EXPECT_FALSE(leer->version());
}

TEST(PeDatei, Pe32PlusImagesAreRead)
{
    const auto pe = PeDatei::fromBytes(alsPe32Plus(modul()));
    ASSERT_TRUE(pe);
    EXPECT_EQ(pe->string(4000), QStringLiteral("x"));
    ASSERT_TRUE(pe->version());
    EXPECT_EQ(pe->version()->value(QStringLiteral("040904B0"), QStringLiteral("CompanyName")), QStringLiteral("Marvik"));
}

using PeDateiTest = UmgebungTest;

TEST_F(PeDateiTest, PeOpenRefusesFilesThatAreNoImage)
{
    // Each case fails a different check: no data, plain text, only the two-byte mark, a header cut
    // at 0x60, a changed byte at 0x41, and a changed byte at 0x58, the spot alsPe32Plus rewrites
    // to 0x20B.
    const QByteArray gut = modul();
    QByteArray ohneSignatur = gut;
    ohneSignatur[0x41] = 'X';
    QByteArray fremdesFormat = gut;
    fremdesFormat[0x58] = 0x07;
    struct {
        const char *name;
        QByteArray inhalt;
    } const kCases[] = {
        {"leer.dll", QByteArray()},
        {"text.dll", QByteArray("[COMMON]\r\nLANGUAGE=EN\r\n")},
        {"nur-mz.dll", QByteArray("MZ")},
        {"kopf.dll", gut.left(0x60)},
        {"signatur.dll", ohneSignatur},
        {"format.dll", fremdesFormat},
    };
    for (const auto &c : kCases)
        EXPECT_FALSE(PeDatei::open(ordner.schreibe(QString::fromLatin1(c.name), c.inhalt))) << c.name;
    // A path that does not exist is refused too, while the intact module opens.
    EXPECT_FALSE(PeDatei::open(ordner.wurzel() + QStringLiteral("/fehlt.dll")));
    EXPECT_TRUE(PeDatei::open(ordner.schreibe(QStringLiteral("gut.dll"), gut)));
}

// Damaged modules: every truncation and a few thousand mutations of the bytes that
// matter (headers, section table, resource directories) are read without reading
// outside the file; the sanitizers watch every access.
TEST(PeDatei, DamagedFilesNeverReadOutOfBounds)
{
    const QByteArray gut = modul();
    // Parses the bytes and, if they are accepted, asks for strings in several blocks and for the
    // version, so lookups in damaged tables run as well.
    auto lesen = [](const QByteArray &daten) {
        if (const auto pe = PeDatei::fromBytes(daten)) {
            for (quint16 id : {quint16(0), quint16(1), quint16(17), quint16(4000), quint16(65535)})
                (void)pe->string(id);
            (void)pe->version();
        }
    };
    for (qsizetype n = 0; n < gut.size(); n += 3)
        lesen(gut.left(n));

    // The fixed seed makes the 3000 mutations the same on every run, so a failure can be repeated.
    std::mt19937 zufall(4711);
    // Values at the edges of sizes and offsets, including 0, the 32-bit extremes and values with
    // the top bit set.
    const quint32 kWerte[] = {0, 1, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFF, 0x1000, 0x80000010};
    for (int i = 0; i < 3000; ++i) {
        QByteArray d = gut;
        const int stellen = 1 + int(zufall() % 4);
        for (int k = 0; k < stellen; ++k) {
            // Mostly the structures at the start of the file and of the section.
            const qsizetype bereich = (zufall() % 4 == 0) ? d.size() : 0x300;
            // Subtracting 4 keeps a 4-byte write inside the data: with bereich 0x300 the offset is
            // at most 0x2FB.
            const qsizetype at = qsizetype(zufall() % quint32(bereich - 4));
            if (zufall() % 2)
                qToLittleEndian(kWerte[zufall() % std::size(kWerte)], d.data() + at);
            else
                d[at] = char(zufall());
        }
        lesen(d);
    }
    const auto unversehrt = PeDatei::fromBytes(gut);
    ASSERT_TRUE(unversehrt);
    EXPECT_EQ(unversehrt->string(0), QStringLiteral("null"));
}
