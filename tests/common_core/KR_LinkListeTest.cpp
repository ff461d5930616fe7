/*
 * Tests the link list routines. LinkEintrag splits one name=value line. LinkKnopfHinweis and
 * LinkAufruf turn a value into a button hint and into program, parameters and working folder.
 * AnwenderLinksLesen and AnwenderLinksSchreiben keep the [Anwender] section of an INI file, and
 * LinksAufnehmen turns dropped files into new lines. Values carry parameters after the first '?',
 * stored lines are held to 255 characters, and the list to 36 entries. Tests that touch the disk
 * use the UmgebungTest fixture's folders; the others work on strings alone.
 */
#include "KR_LinkListe.h"

#include "TestUmgebung.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// n links named L1, L2, ... on paths /links/L1.txt, ...
QStringList links(int n)
{
    QStringList liste;
    // Each line is L<i>=/links/L<i>.txt with an uppercase L, so names are distinct and the case
    // test can match "l2" against "L2".
    for (int i = 1; i <= n; ++i)
        liste.append(QStringLiteral("L%1=/links/L%1.txt").arg(i));
    return liste;
}

} // namespace

TEST(LinkEintrag, SplitsAtTheFirstEqualsSignAndCutsTo255)
{
    struct {
        QString zeile;
        QString name;
        QString wert;
    } const kCases[] = {
        {QStringLiteral("EDIT=/opt/edit?-r /tmp"), QStringLiteral("EDIT"), QStringLiteral("/opt/edit?-r /tmp")},
        {QStringLiteral("a=b=c"), QStringLiteral("a"), QStringLiteral("b=c")},
        {QStringLiteral("ohne"), QStringLiteral("ohne"), QString()},
        {QStringLiteral("leer="), QStringLiteral("leer"), QString()},
        {QStringLiteral("=/x"), QString(), QStringLiteral("/x")},
        {QStringLiteral("N=") + QString(260, u'x'), QStringLiteral("N"), QString(253, u'x')},
    };
    // A line without '=' is all name, and a leading '=' gives an empty name. The last case is a
    // 262-character line; cut to 255 it keeps "N=" and 253 x.
    for (const auto &c : kCases) {
        const t_LinkEintrag e = LinkEintrag(c.zeile);
        EXPECT_EQ(e.name, c.name) << c.zeile.toStdString();
        EXPECT_EQ(e.wert, c.wert) << c.zeile.toStdString();
    }
}

TEST(LinkKnopfHinweis, FileNameOfThePathWithItsParameters)
{
    struct {
        const char *wert;
        const char *hinweis;
    } const kCases[] = {
        {"/opt/werkzeug/edit", "edit"},
        {"/opt/edit?-o /tmp/aus", "edit?-o /tmp/aus"},
        {"/opt/edit?", "edit?"},
        {"/daten/brief.txt", "brief.txt"},
        {"", ""},
    };
    // The hint is the file name of the part before '?', with the parameters appended unchanged,
    // which is why the slashes in "/tmp/aus" do not move the cut. An empty value gives an empty
    // hint.
    for (const auto &c : kCases)
        EXPECT_EQ(LinkKnopfHinweis(QString::fromLatin1(c.wert)), QString::fromLatin1(c.hinweis)) << c.wert;
}

using LinkListeTest = UmgebungTest;

TEST_F(LinkListeTest, LinkAufrufStartsProgramsAndOpensDocuments)
{
    const QString programm = ordner.schreibe(QStringLiteral("werkzeug/edit"), "#!/bin/sh\n");
    // Only the shell script gets the owner execute bit; the .BAT and the text file stay
    // non-executable and are treated as documents.
    QFile::setPermissions(programm, QFile::permissions(programm) | QFileDevice::ExeOwner);
    const QString batch = ordner.schreibe(QStringLiteral("werkzeug/LAUF.BAT"), "@echo off\n");
    const QString text = ordner.schreibe(QStringLiteral("dokumente/brief.txt"), "Text\n");
    const QString w = ordner.wurzel();
    struct {
        QString wert;
        QString programm;
        QString parameter;
        QString ordner;
    } const kCases[] = {
        {programm + QStringLiteral("?-r \"zwei Worte\""), programm, QStringLiteral("-r \"zwei Worte\""), w + QStringLiteral("/werkzeug/")},
        {programm, programm, QString(), w + QStringLiteral("/werkzeug/")},
        {programm + QStringLiteral("?a?b"), programm, QStringLiteral("a?b"), w + QStringLiteral("/werkzeug/")},
        // Documents lose their parameters.
        {batch + QStringLiteral("?/x"), QString(), batch, w + QStringLiteral("/werkzeug/")},
        {text + QStringLiteral("?-p"), QString(), text, w + QStringLiteral("/dokumente/")},
        {w + QStringLiteral("/dokumente?x"), QString(), w + QStringLiteral("/dokumente"), w + u'/'},
        {w + QStringLiteral("/fehlt/prog?x"), QString(), w + QStringLiteral("/fehlt/prog"), w + QStringLiteral("/fehlt/")},
    };
    // An executable value is split at the first '?', so "a?b" keeps its second '?'. For a
    // document, a folder or a missing path, programm stays empty, the parameters are dropped and
    // the path itself goes into parameter. ordner is the containing folder with a trailing '/', so
    // /dokumente gives the root plus '/'.
    for (const auto &c : kCases) {
        const t_LinkAufruf a = LinkAufruf(c.wert);
        EXPECT_EQ(a.programm, c.programm) << c.wert.toStdString();
        EXPECT_EQ(a.parameter, c.parameter) << c.wert.toStdString();
        EXPECT_EQ(a.ordner, c.ordner) << c.wert.toStdString();
    }
}

TEST_F(LinkListeTest, AnwenderSectionRoundTripKeepsOtherSections)
{
    const QString ini = ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                                        "[Einstellungen]\r\n"
                                        "hPos=120\r\n"
                                        "[Anwender]\r\n"
                                        "ALT=C:\\ALT\\ALT.EXE\r\n"
                                        "\r\n"
                                        "[EMAIL]\r\n"
                                        "Host=mail.example\r\n");
    // Only the lines inside [Anwender] come back; the empty line there is skipped.
    EXPECT_EQ(AnwenderLinksLesen(ini), QStringList{QStringLiteral("ALT=C:\\ALT\\ALT.EXE")});

    const QStringList liste{
        QStringLiteral("EDIT=C:\\TOOLS\\EDIT.EXE?/r"),
        QStringLiteral("Brief=/home/a/Brief 1.txt"),
        QStringLiteral("leer="),
        QStringLiteral("ohneGleich"),
        QStringLiteral("lang=/") + QString(300, u'y'),
    };
    ASSERT_TRUE(AnwenderLinksSchreiben(ini, liste));
    // The rewritten section moves to the end of the file, after [EMAIL], and its lines end in
    // CRLF. "ohneGleich" gains an '=', and "lang=/" plus 300 y is cut to 255 characters: 5 + 1 +
    // 249.
    EXPECT_EQ(DateiInhalt(ini), QByteArray("[Einstellungen]\r\n"
                                    "hPos=120\r\n"
                                    "[EMAIL]\r\n"
                                    "Host=mail.example\r\n"
                                    "[Anwender]\r\n"
                                    "EDIT=C:\\TOOLS\\EDIT.EXE?/r\r\n"
                                    "Brief=/home/a/Brief 1.txt\r\n"
                                    "leer=\r\n"
                                    "ohneGleich=\r\n"
                                    "lang=/") + QByteArray(249, 'y') + "\r\n");
    // Reading back gives the lines as stored, so the cut and the added '=' persist.
    EXPECT_EQ(AnwenderLinksLesen(ini),
              (QStringList{QStringLiteral("EDIT=C:\\TOOLS\\EDIT.EXE?/r"), QStringLiteral("Brief=/home/a/Brief 1.txt"),
                           QStringLiteral("leer="), QStringLiteral("ohneGleich="), QStringLiteral("lang=/") + QString(249, u'y')}));

    // No links: the section goes.
    ASSERT_TRUE(AnwenderLinksSchreiben(ini, {}));
    // Writing an empty list removes the section together with its header line.
    EXPECT_EQ(DateiInhalt(ini), QByteArray("[Einstellungen]\r\nhPos=120\r\n[EMAIL]\r\nHost=mail.example\r\n"));

    QString fehler;
    // A folder that does not exist makes the write fail with a non-empty error text.
    EXPECT_FALSE(AnwenderLinksSchreiben(ordner.wurzel() + QStringLiteral("/fehlt/Dorvant.INI"), liste, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(LinksAufnehmen, DropsAddReplaceAndStopAt36)
{
    // 257 files: 256 copies of one path, then one different path behind them.
    QStringList dateien257(256, QStringLiteral("/a/doppelt.txt"));
    dateien257.append(QStringLiteral("/a/zu_spaet.txt"));
    struct {
        const char *fall;
        QStringList liste;
        QStringList dateien;
        bool angeordnet;
        QStringList ergebnis;
    } const kCases[] = {
        {"full list", links(36), {QStringLiteral("/neu/x.txt")}, false, links(36)},
        {"5 onto 34",
         links(34),
         {QStringLiteral("/neu/a.txt"), QStringLiteral("/neu/b"), QStringLiteral("/neu/c"), QStringLiteral("/neu/d"),
          QStringLiteral("/neu/e")},
         true,
         links(34) + QStringList{QStringLiteral("a=/neu/a.txt"), QStringLiteral("b=/neu/b")}},
        {"same name in another case",
         links(3),
         {QStringLiteral("/neu/l2.sh")},
         true,
         {QStringLiteral("L1=/links/L1.txt"), QStringLiteral("l2=/neu/l2.sh"), QStringLiteral("L3=/links/L3.txt")}},
        {"name cut before the first dot",
         {},
         {QStringLiteral("/a.b/Bericht.2024.pdf")},
         true,
         {QStringLiteral("Bericht=/a.b/Bericht.2024.pdf")}},
        {"empty drop", links(2), {}, false, links(2)},
        {"only 256 files are looked at", {}, dateien257, true, {QStringLiteral("doppelt=/a/doppelt.txt")}},
    };
    // A full list returns false and changes nothing. 5 files onto 34 add only a and b, reaching
    // 36, and the rest are left out. A name equal to an existing one ignoring case replaces that
    // entry in place, taking the new spelling "l2". The name is the file name up to its first dot;
    // dots in folder names do not count. An empty drop returns false. Of 257 files only the first
    // 256 are looked at, and their duplicates collapse into one line, so zu_spaet never appears.
    for (const auto &c : kCases) {
        QStringList liste = c.liste;
        EXPECT_EQ(LinksAufnehmen(liste, c.dateien, t_Aufloesen::Nein), c.angeordnet) << c.fall;
        EXPECT_EQ(liste, c.ergebnis) << c.fall;
    }
}

// A link whose line the INI file cannot hold as it is (more than 255 characters, a
// character outside Windows-1252) would come back cut or with "?": such a file is not
// taken, and the refusal names it and says why; the others of the drop are taken.
TEST(LinksAufnehmen, RefusesLinesTheIniCannotHold)
{
    const QString zuLang = QStringLiteral(": Name und Pfad sind zusammen länger als 254 Zeichen.");
    const QString zeichen = QStringLiteral(": Zeichen, die nicht gespeichert werden können: ");
    // "/a." plus 250 b gives the name "a" and a line of 2 + 3 + 250 = 255 characters, the most
    // allowed; one more b makes 256 and is refused. For Łódź only Ł and ź are listed, separated by
    // a space, since ó is in Windows-1252.
    struct {
        const char *fall;
        QStringList dateien;
        QStringList ergebnis;
        QStringList abgelehnt;
    } const kCases[] = {
        {"a line of 255 characters",
         {QStringLiteral("/a.") + QString(250, u'b')},
         {QStringLiteral("a=/a.") + QString(250, u'b')},
         {}},
        {"a line of 256 characters",
         {QStringLiteral("/a.") + QString(251, u'b')},
         {},
         {QStringLiteral("/a.") + QString(251, u'b') + zuLang}},
        {"a path of 300 characters",
         {QStringLiteral("/") + QString(300, u'p')},
         {},
         {QStringLiteral("/") + QString(300, u'p') + zuLang}},
        {"characters outside Windows-1252 among others",
         {QStringLiteral("/daten/Łódź.txt"), QStringLiteral("/daten/gut.txt"), QStringLiteral("/Ωmega/x.txt")},
         {QStringLiteral("gut=/daten/gut.txt")},
         {QStringLiteral("/daten/Łódź.txt") + zeichen + QStringLiteral("Ł ź"),
          QStringLiteral("/Ωmega/x.txt") + zeichen + QStringLiteral("Ω")}},
    };
    // Each case starts from one existing link. The call returns true even when every dropped file
    // is refused, and refused files appear in abgelehnt in drop order.
    for (const auto &c : kCases) {
        QStringList liste = links(1);
        QStringList abgelehnt;
        EXPECT_TRUE(LinksAufnehmen(liste, c.dateien, t_Aufloesen::Nein, &abgelehnt)) << c.fall;
        EXPECT_EQ(liste, links(1) + c.ergebnis) << c.fall;
        EXPECT_EQ(abgelehnt, c.abgelehnt) << c.fall;
    }
}

TEST_F(LinkListeTest, LinksAufnehmenResolvesShortcutsOnlyWhenAsked)
{
    const QString ziel = ordner.schreibe(QStringLiteral("werkzeug/rechner.sh"), "#!/bin/sh\n");
    const QString verweis = ordner.wurzel() + QStringLiteral("/Rechner");
    ASSERT_TRUE(QFile::link(ziel, verweis));
    // The Exec line names START_HELFER with two arguments and the field code %U.
    const QString starter = ordner.schreibe(QStringLiteral("starter/hilfe.desktop"),
                                            "[Desktop Entry]\nType=Application\nExec=" START_HELFER " --seite /tmp/a.b %U\n");

    QStringList liste;
    ASSERT_TRUE(LinksAufnehmen(liste, {verweis, starter}, t_Aufloesen::Nein));
    // Without resolving, the lines keep the dropped paths, and names come from the dropped files,
    // so hilfe.desktop gives "hilfe".
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Rechner=") + verweis, QStringLiteral("hilfe=") + starter}));

    liste.clear();
    ASSERT_TRUE(LinksAufnehmen(liste, {verweis, starter}, t_Aufloesen::Ja));
    // With resolving, the symlink is replaced by its target and named after it ("rechner" from
    // rechner.sh). The .desktop file is replaced by its Exec program, with the remaining arguments
    // after '?' and %U left out.
    EXPECT_EQ(liste, (QStringList{QStringLiteral("rechner=") + ziel,
                                  QStringLiteral("start_helfer=" START_HELFER "?--seite /tmp/a.b")}));
}

// A shortcut whose resolved line is too long is refused under the name of the file that
// was dropped, not under what it resolves to.
TEST_F(LinkListeTest, LinksAufnehmenRefusesAResolvedShortcutByTheDroppedFile)
{
    const QString w = ordner.wurzel();
    const QString verweis = w + QStringLiteral("/Weit");
    // The link target, the root plus two 150-character folder names, is longer than a line may
    // hold; the target is never created.
    ASSERT_TRUE(QFile::link(w + u'/' + QString(150, u'a') + u'/' + QString(150, u'b'), verweis));
    // 300 x as arguments make the resolved Exec line too long as well.
    const QString starter = ordner.schreibe(QStringLiteral("starter/lang.desktop"),
                                            "[Desktop Entry]\nType=Application\nExec=" START_HELFER " "
                                                + QByteArray(300, 'x') + "\n");
    const QString zuLang = QStringLiteral(": Name und Pfad sind zusammen länger als 254 Zeichen.");

    QStringList liste = links(1);
    QStringList abgelehnt;
    EXPECT_TRUE(LinksAufnehmen(liste, {verweis, starter}, t_Aufloesen::Ja, &abgelehnt));
    EXPECT_EQ(liste, links(1));
    // Both are refused under the dropped paths, not the resolved ones, and the list keeps only its
    // one entry.
    EXPECT_EQ(abgelehnt, (QStringList{verweis + zuLang, starter + zuLang}));
}
