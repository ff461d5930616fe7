/*
 * Tests the link bar t_AnwenderLink. The bar reads the [Anwender] section of the program INI into
 * up to 36 button-and-label slots, takes dropped files as new links and starts a link on a click.
 * It writes the section back only when the bar is destroyed. The fixture builds the bar with a
 * recording starter instead of a real process start, so each test reads the starter's arguments
 * from `aufrufe` and the operator's messages and beeps from `bediener`. Buttons go on `knopfPanel`
 * and labels on `labelPanel`; hiding the label panel switches the buttons from a column to a row.
 */
#include "KR_Link.h"

#include "BedienerAufzeichnung.h"
#include "Environment.h"
#include "StartHelferAusgabe.h"
#include "TestUmgebung.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The main window's arrangement: a panel for the buttons, one for the labels.
class LinkLeisteTest : public UmgebungTest {
protected:
    // One call the bar made to its starter, kept in call order in `aufrufe`.
    struct Aufruf {
        QString programm;
        QString parameter;
        QString ordner;
    };

    // The label panel starts at x 200 so it does not cover the button panel. The window is shown
    // so that the isVisible checks can be true.
    LinkLeisteTest()
    {
        fenster.resize(600, 900);
        labelPanel->setGeometry(200, 0, 400, 900);
        fenster.show();
    }

    // Records every start; answers with `ergebnis`, after reporting `fehlerCode` when set.
    t_LinkStarter starter()
    {
        // The lambda captures the fixture by pointer, so it must not outlive the test. Each bar
        // made here is a local of the test body and is destroyed before the fixture.
        return [this](const QString &programm, const QString &parameter, const QString &ordner, const t_StartFehler &fehler) {
            aufrufe.append({programm, parameter, ordner});
            if (fehlerCode != 0)
                fehler(programm, fehlerCode);
            return ergebnis;
        };
    }
    // The popup's removal item gets the text "Weg damit", which the first test reads back through
    // EntfernenItem.
    std::unique_ptr<t_AnwenderLink> leiste()
    {
        auto l = std::make_unique<t_AnwenderLink>(starter());
        l->Einrichten(knopfPanel, labelPanel, kMasse, QStringLiteral("Weg damit"));
        return l;
    }
    QString ini() const { return platform::programIniPath(); }
    // Writes a shell script stub under the test folder and sets its owner-execute bit, giving the
    // bar an existing executable as link target. Returns the full path.
    QString programm(const QString &relativ)
    {
        const QString pfad = ordner.schreibe(relativ, "#!/bin/sh\n");
        QFile::setPermissions(pfad, QFile::permissions(pfad) | QFileDevice::ExeOwner);
        return pfad;
    }
    // The event goes synchronously to the control at local point (2, 2), as a right click there
    // would, so the popup knows which control it was opened on.
    void popupAuf(QWidget *control)
    {
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(control, &ereignis);
    }
    // Counts the slots 1 to 36 whose button and label are both visible; the tests read the number
    // of shown links this way.
    static int sichtbar(const t_AnwenderLink &l)
    {
        int n = 0;
        for (int i = 1; i <= 36; ++i)
            n += l.Knopf(i)->isVisible() && l.Beschriftung(i)->isVisible() ? 1 : 0;
        return n;
    }

    // The tests' expected positions follow from these values: buttons come out 28 wide and 26
    // high, the first at y 40, labels at x 8 and icons 16 by 16.
    static constexpr t_LinkMasse kMasse{120, 40, 28, 26, 16, 16, 8, 30, 22};
    t_BedienerAufzeichnung bediener;
    QList<Aufruf> aufrufe;
    bool ergebnis = true;
    quint32 fehlerCode = 0;
    QWidget fenster;
    // These are declared after `fenster`, so the window exists when these initialisers run. Both
    // panels are its children and are deleted with it.
    QWidget *knopfPanel = new QWidget(&fenster);
    QWidget *labelPanel = new QWidget(&fenster);
};

} // namespace

TEST_F(LinkLeisteTest, ColumnLayoutFromTheIniAndBackOnDestruction)
{
    // The CRLF line ends and the [EMAIL] section after [Anwender] check that the other sections
    // survive the rewrite.
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Einstellungen]\r\nhPos=120\r\n"
                    "[Anwender]\r\nEDIT=/opt/werkzeug/edit?-r C:\\x\r\nBrief=/home/a/Brief 1.txt\r\nLeer=\r\n"
                    "[EMAIL]\r\nHost=mail.example\r\n");
    auto l = leiste();
    // Buttons step 26 down from y 40 (40, 66, 92). A button's tooltip is the value after its last
    // '/', including the parameters after '?'. A label's tooltip is the whole value. "Leer=" still
    // takes slot 3, with empty tooltips.
    struct {
        int i;
        QRect knopf;
        QString knopfHinweis;
        QPoint label;
        QString name;
        QString labelHinweis;
    } const kCases[] = {
        {1, {0, 40, 28, 26}, QStringLiteral("edit?-r C:\\x"), {8, 52}, QStringLiteral("EDIT"), QStringLiteral("/opt/werkzeug/edit?-r C:\\x")},
        {2, {0, 66, 28, 26}, QStringLiteral("Brief 1.txt"), {8, 74}, QStringLiteral("Brief"), QStringLiteral("/home/a/Brief 1.txt")},
        {3, {0, 92, 28, 26}, QString(), {8, 96}, QStringLiteral("Leer"), QString()},
    };
    for (const auto &c : kCases) {
        const QToolButton *knopf = l->Knopf(c.i);
        const QLabel *label = l->Beschriftung(c.i);
        EXPECT_TRUE(knopf->isVisible()) << c.i;
        EXPECT_EQ(knopf->parentWidget(), knopfPanel) << c.i;
        EXPECT_EQ(knopf->geometry(), c.knopf) << c.i;
        EXPECT_EQ(knopf->toolTip(), c.knopfHinweis) << c.i;
        EXPECT_EQ(knopf->iconSize(), QSize(16, 16)) << c.i;
        EXPECT_TRUE(label->isVisible()) << c.i;
        EXPECT_EQ(label->parentWidget(), labelPanel) << c.i;
        EXPECT_EQ(label->pos(), c.label) << c.i;
        EXPECT_EQ(label->text(), c.name) << c.i;
        EXPECT_EQ(label->toolTip(), c.labelHinweis) << c.i;
    }
    EXPECT_EQ(sichtbar(*l), 3);
    // Slot 4 is unused and its button has no parent.
    EXPECT_EQ(l->Knopf(4)->parentWidget(), nullptr);
    // Three links give a panel 40 + 3 × 26 = 118 high and one button wide.
    EXPECT_EQ(knopfPanel->size(), QSize(28, 118));
    EXPECT_EQ(l->EntfernenItem()->text(), QStringLiteral("Weg damit"));

    // Destroying the bar writes the INI. The [Anwender] section comes out last, after the other
    // sections in their old order, and keeps the CRLF line ends.
    l.reset();
    EXPECT_EQ(DateiInhalt(ini()), QByteArray("[Einstellungen]\r\nhPos=120\r\n"
                                      "[EMAIL]\r\nHost=mail.example\r\n"
                                      "[Anwender]\r\nEDIT=/opt/werkzeug/edit?-r C:\\x\r\nBrief=/home/a/Brief 1.txt\r\nLeer=\r\n"));
    // A successful write reports nothing to the operator.
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(LinkLeisteTest, RowLayoutGrowsTheButtonParentByOneButtonPerLink)
{
    // With the label panel hidden, the bar lays its buttons out in a row.
    labelPanel->hide();
    auto l = leiste();
    // When empty, the row panel is 120 wide and one button high.
    EXPECT_EQ(knopfPanel->size(), QSize(120, 26));
    // Each drop widens the panel by 28 per new link from 120. One link gives 148, with button 1 at
    // x 120. Four links give 120 + 4 × 28 = 232, with button 4 at x 204. "EINS" differs from the
    // existing "eins" only in case, so it takes that slot and the panel keeps its size.
    struct {
        QStringList dateien;
        QSize panel;
        int letzter;
        QRect knopf;
    } const kCases[] = {
        {{QStringLiteral("/a/eins.txt")}, {148, 26}, 1, {120, 0, 28, 26}},
        {{QStringLiteral("/a/zwei.txt"), QStringLiteral("/a/drei.txt"), QStringLiteral("/a/vier")}, {232, 26}, 4, {204, 0, 28, 26}},
        {{QStringLiteral("/b/EINS.pdf")}, {232, 26}, 4, {204, 0, 28, 26}},
    };
    for (const auto &c : kCases) {
        l->DateienAufnehmen(c.dateien);
        EXPECT_EQ(knopfPanel->size(), c.panel) << c.letzter;
        EXPECT_EQ(l->Knopf(c.letzter)->geometry(), c.knopf) << c.letzter;
        EXPECT_TRUE(l->Knopf(c.letzter)->isVisibleTo(&fenster)) << c.letzter;
        EXPECT_FALSE(l->Knopf(c.letzter + 1)->isVisibleTo(&fenster)) << c.letzter;
    }
    // The replacing entry keeps position 1 in the list.
    EXPECT_EQ(l->Liste().first(), QStringLiteral("EINS=/b/EINS.pdf"));
    // The labels keep their column.
    EXPECT_EQ(l->Beschriftung(4)->pos(), QPoint(8, 118));

    // Shown again, the description panel turns the row into a column.
    labelPanel->show();
    // After Anordnen the buttons stand in a column again: the panel is 40 + 4 × 26 = 144 high and
    // button 4 sits at y 118.
    l->Anordnen();
    EXPECT_EQ(knopfPanel->size(), QSize(28, 144));
    EXPECT_EQ(l->Knopf(4)->geometry(), QRect(0, 118, 28, 26));
}

TEST_F(LinkLeisteTest, DropsUpTo36Links)
{
    // LF line ends here. 34 links leave slots 35 and 36 free.
    QByteArray abschnitt = "[Anwender]\n";
    for (int i = 1; i <= 34; ++i)
        abschnitt += "L" + QByteArray::number(i) + "=/links/L" + QByteArray::number(i) + ".txt\n";
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), abschnitt);
    auto l = leiste();
    EXPECT_EQ(sichtbar(*l), 34);

    // Only the first two of the five dropped files fit, into slots 35 and 36.
    l->DateienAufnehmen({QStringLiteral("/neu/a.txt"), QStringLiteral("/neu/b.txt"), QStringLiteral("/neu/c.txt"),
                         QStringLiteral("/neu/d.txt"), QStringLiteral("/neu/e.txt")});
    EXPECT_EQ(sichtbar(*l), 36);
    EXPECT_EQ(l->Beschriftung(36)->text(), QStringLiteral("b"));
    // 36 buttons give a panel 40 + 36 × 26 = 976 high.
    EXPECT_EQ(knopfPanel->size(), QSize(28, 40 + 36 * 26));

    // A full bar takes no further file and keeps its list as it was.
    l->DateienAufnehmen({QStringLiteral("/neu/f.txt")});
    EXPECT_EQ(l->Liste().size(), 36);
    EXPECT_EQ(l->Liste().last(), QStringLiteral("b=/neu/b.txt"));

    // Written only when the bar goes.
    EXPECT_EQ(DateiInhalt(ini()), abschnitt);
    l.reset();
    // After destruction the file ends with the old links followed by the two new ones, still with
    // LF line ends.
    EXPECT_TRUE(DateiInhalt(ini()).endsWith("L34=/links/L34.txt\na=/neu/a.txt\nb=/neu/b.txt\n"));
}

// A dropped file whose link the INI file cannot hold as it is (a name with a character
// outside Windows-1252, a path too long for the line) is refused at once with a message
// that names it; the others of the drop are taken, and the next start has them as they
// were dropped.
TEST_F(LinkLeisteTest, DroppedFilesTheIniCannotHoldAreRefusedAtOnce)
{
    const QString lodz = programm(QStringLiteral("werkzeug/Łódź"));
    const QString lang = programm(QStringLiteral("werkzeug/") + QString(250, u'l'));
    const QString gut = programm(QStringLiteral("werkzeug/gut"));
    auto l = leiste();
    // The good file between the two refused ones is still taken. One message lists both refused
    // files in drop order, each with its reason.
    l->DateienAufnehmen({lodz, gut, lang});
    EXPECT_EQ(sichtbar(*l), 1);
    EXPECT_EQ(bediener.texte(),
              QStringList{QStringLiteral("Diese Dateien können nicht als Verknüpfung gespeichert werden:\n") + lodz
                          + QStringLiteral(": Zeichen, die nicht gespeichert werden können: Ł ź\n") + lang
                          + QStringLiteral(": Name und Pfad sind zusammen länger als 254 Zeichen.")});
    // Reset writes the INI and a new bar reads it back, so the accepted link survives the round
    // trip.
    l.reset();
    l = leiste();
    EXPECT_EQ(l->Liste(), QStringList{QStringLiteral("gut=") + gut});
    // Starting slot 1 directly passes the stored path unchanged to the starter as the program.
    l->LinkStarten(l->Knopf(1));
    ASSERT_EQ(aufrufe.size(), 1);
    EXPECT_EQ(aufrufe[0].programm, gut);
}

TEST_F(LinkLeisteTest, DroppedShortcutsAreResolvedWhenAsked)
{
    const QString ziel = programm(QStringLiteral("werkzeug/rechner"));
    // A symbolic link named Taschenrechner that points to the script.
    ASSERT_TRUE(QFile::link(ziel, ordner.wurzel() + QStringLiteral("/Taschenrechner")));
    auto l = leiste();
    // Without LinksAufloesen, the link's own name and path are stored.
    l->DateienAufnehmen({ordner.wurzel() + QStringLiteral("/Taschenrechner")});
    l->LinksAufloesen = true;
    // With LinksAufloesen, the target's name and path are stored. The names differ, so both
    // entries stay.
    l->DateienAufnehmen({ordner.wurzel() + QStringLiteral("/Taschenrechner")});
    EXPECT_EQ(l->Liste(), (QStringList{QStringLiteral("Taschenrechner=") + ordner.wurzel() + QStringLiteral("/Taschenrechner"),
                                       QStringLiteral("rechner=") + ziel}));
}

TEST_F(LinkLeisteTest, ClicksStartTheBoundLink)
{
    const QString edit = programm(QStringLiteral("werkzeug/edit"));
    const QString brief = ordner.schreibe(QStringLiteral("dokumente/brief.txt"), "Text\n");
    const QString werkzeug = ordner.wurzel() + QStringLiteral("/werkzeug/");
    // The part left of '?' is the file and the part right of it the parameters. "Leer" has no
    // value, and "EDIT" has no '?'.
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Anwender]\n"
                    "Mein Editor=" + QFile::encodeName(edit) + "?-o /tmp/aus \"zwei Worte\"\n"
                    "brief=" + QFile::encodeName(brief) + "?-p\n"
                    "Leer=\n"
                    "EDIT=" + QFile::encodeName(edit) + "\n");
    auto l = leiste();
    // A label click starts its link just as the button does. A program gets its parameters and, as
    // working folder, its own folder with a trailing '/'. A document is passed as the parameter
    // with an empty program, in the document's folder.
    struct {
        QWidget *control;
        QString programm;
        QString parameter;
        QString ordner;
    } const kCases[] = {
        {l->Knopf(1), edit, QStringLiteral("-o /tmp/aus \"zwei Worte\""), werkzeug},
        {l->Beschriftung(1), edit, QStringLiteral("-o /tmp/aus \"zwei Worte\""), werkzeug},
        // A document is opened without its parameters.
        {l->Knopf(2), QString(), brief, ordner.wurzel() + QStringLiteral("/dokumente/")},
        {l->Beschriftung(4), edit, QString(), werkzeug},
    };
    for (const auto &c : kCases) {
        aufrufe.clear();
        QTest::mouseClick(c.control, Qt::LeftButton);
        // The control's tooltip names the failing case in the output.
        ASSERT_EQ(aufrufe.size(), 1) << c.control->toolTip().toStdString();
        EXPECT_EQ(aufrufe[0].programm, c.programm);
        EXPECT_EQ(aufrufe[0].parameter, c.parameter);
        EXPECT_EQ(aufrufe[0].ordner, c.ordner);
    }

    // A link without value does nothing at all; a right click starts nothing.
    aufrufe.clear();
    // Slot 3 ("Leer") has an empty value.
    QTest::mouseClick(l->Knopf(3), Qt::LeftButton);
    QTest::mouseClick(l->Beschriftung(3), Qt::LeftButton);
    QTest::mouseClick(l->Beschriftung(1), Qt::RightButton);
    EXPECT_TRUE(aufrufe.isEmpty());
    EXPECT_TRUE(bediener.eintraege.isEmpty());
}

TEST_F(LinkLeisteTest, StartFailuresShowTheProgramAndBeep)
{
    const QString edit = programm(QStringLiteral("werkzeug/edit"));
    const QString brief = ordner.schreibe(QStringLiteral("dokumente/brief.txt"), "Text\n");
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Anwender]\nedit=" + QFile::encodeName(edit) + "?-x\nbrief=" + QFile::encodeName(brief) + "\n");
    auto l = leiste();
    // From here on the starter reports failure.
    ergebnis = false;

    // A nonzero code makes the starter call the error callback before returning. That gives the
    // message naming the quoted program and the code, then a beep.
    fehlerCode = 2;
    QTest::mouseClick(l->Knopf(1), Qt::LeftButton);
    ASSERT_EQ(bediener.eintraege.size(), 2);
    EXPECT_EQ(bediener.eintraege[0].art, t_BedienerAufzeichnung::Art::Nachricht);
    EXPECT_EQ(bediener.eintraege[0].nachricht.text, QStringLiteral("Start: \"") + edit + QStringLiteral("\" - Errorcode#2"));
    EXPECT_EQ(bediener.eintraege[1].art, t_BedienerAufzeichnung::Art::Piepen);

    // A document that cannot be opened: a beep only.
    bediener.eintraege.clear();
    // Without the callback, only the beep from the false result remains.
    fehlerCode = 0;
    QTest::mouseClick(l->Beschriftung(2), Qt::LeftButton);
    ASSERT_EQ(bediener.eintraege.size(), 1);
    EXPECT_EQ(bediener.eintraege[0].art, t_BedienerAufzeichnung::Art::Piepen);
}

TEST_F(LinkLeisteTest, TheProgramStarterRunsTheLinkInItsFolder)
{
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    // The helper program writes what it was started with into the file named by this variable;
    // StartHelferAusgabe reads it back.
    const EnvGuard ausgabeSetzen("MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe));
    // An executable script whose interpreter does not exist, so the real start fails.
    const QString kaputt = ordner.schreibe(QStringLiteral("werkzeug/kaputt"), "#!/gibt/es/nicht\n");
    QFile::setPermissions(kaputt, QFile::permissions(kaputt) | QFileDevice::ExeOwner);
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Anwender]\nhilfe=" START_HELFER "?-a \"zwei Worte\" /tmp/x\nkaputt=" + QFile::encodeName(kaputt) + "\n");
    // Built without a starter, the bar uses its own and starts real processes.
    t_AnwenderLink l;
    l.Einrichten(knopfPanel, labelPanel, kMasse, QStringLiteral("Entfernen"));

    QTest::mouseClick(l.Knopf(1), Qt::LeftButton);
    const QString helfer = QStringLiteral(START_HELFER);
    // The first item is the working folder: the helper's path without its file name. The quoted
    // "zwei Worte" arrives as one argument.
    EXPECT_EQ(StartHelferAusgabe(ausgabe), (QStringList{helfer.section(u'/', 0, -2), QStringLiteral("-a"),
                                                        QStringLiteral("zwei Worte"), QStringLiteral("/tmp/x")}));
    EXPECT_TRUE(bediener.eintraege.isEmpty());

    QTest::mouseClick(l.Knopf(2), Qt::LeftButton);
    // The real starter reports its code for this failure in the message, followed by one beep.
    EXPECT_EQ(bediener.texte(), QStringList{QStringLiteral("Start: \"") + kaputt + QStringLiteral("\" - Errorcode#31")});
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 1);
}

TEST_F(LinkLeisteTest, PopupRemovesTheLinkItWasOpenedOn)
{
    // "edit" is lower case while the file is EDIT.sh, and its parameter "/tmp" holds a '/'.
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"),
                    "[Anwender]\neins=/a/eins.txt\nedit=/opt/EDIT.sh?-d /tmp\ndrei=/a/drei.txt\n");
    auto l = leiste();

    // The name differs in case from the file's base name and the parameters hold a "/".
    popupAuf(l->Knopf(2));
    EXPECT_TRUE(l->Popup()->isVisible());
    // Removing slot 2 moves "drei" into slot 2, hides slot 3 and shrinks the panel to 40 + 2 × 26
    // = 92.
    l->EntfernenItem()->trigger();
    EXPECT_EQ(l->Liste(), (QStringList{QStringLiteral("eins=/a/eins.txt"), QStringLiteral("drei=/a/drei.txt")}));
    EXPECT_EQ(l->Beschriftung(2)->text(), QStringLiteral("drei"));
    EXPECT_FALSE(l->Knopf(3)->isVisible());
    EXPECT_EQ(knopfPanel->size(), QSize(28, 92));

    // A popup opened on a label removes that slot's link as well.
    popupAuf(l->Beschriftung(1));
    l->EntfernenItem()->trigger();
    EXPECT_EQ(l->Liste(), QStringList{QStringLiteral("drei=/a/drei.txt")});

    // Opened on a control without link: nothing goes.
    popupAuf(l->Knopf(2));
    l->EntfernenItem()->trigger();
    EXPECT_EQ(l->Liste().size(), 1);

    // The reduced list is written on destruction.
    l.reset();
    EXPECT_EQ(DateiInhalt(ini()), QByteArray("[Anwender]\ndrei=/a/drei.txt\n"));
}

TEST_F(LinkLeisteTest, AFailedWriteIsReported)
{
    // The program folder points at a folder that does not exist, so the INI cannot be written.
    const EnvGuard programmOrdner("MARVIK_PROGRAMM_DIR", QFile::encodeName(ordner.wurzel() + QStringLiteral("/fehlt")));
    auto l = leiste();
    l->DateienAufnehmen({QStringLiteral("/a/eins.txt")});
    // The failed write shows at destruction as one error message.
    l.reset();
    ASSERT_EQ(bediener.eintraege.size(), 1);
    EXPECT_EQ(bediener.eintraege[0].nachricht.symbol, t_Symbol::Fehler);
    EXPECT_TRUE(bediener.eintraege[0].nachricht.text.startsWith(
        QStringLiteral("Die Verknüpfungen der Leiste konnten nicht gespeichert werden.")));
}
