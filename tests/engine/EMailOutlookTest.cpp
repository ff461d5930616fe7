/*
 * Tests SendMailOutlook against t_FakeAutomatisierung, whose protokoll list receives each object
 * fetch, method call, property set and release. The fixture's status callback appends every status
 * text to that same list with a leading #, so one list shows calls and texts in their real order.
 * Tests compare the list, set laeuft or fehlerBei on the fake to steer it, and check
 * allesFreigegeben after each run. A separate test without the fixture checks what happens on
 * Linux.
 */
#include "EMailOutlook.h"

#include "FakeAutomatisierung.h"
#include "Fehler.h"
#include "MailTestHilfe.h"

#include <gtest/gtest.h>

namespace {

class OutlookTest : public ::testing::Test {
protected:
    // Status texts go into the fake's log, so that calls and texts show in one order.
    TEmailSettings settings()
    {
        TEmailSettings s;
        s.TextBase = 10000;
        // The callback captures this, so settings returned here may only be used while the fixture
        // lives. It returns 0 for every text.
        s.OnStatus = [this](const QString &text) {
            outlook.protokoll.append(u'#' + text);
            return 0;
        };
        return s;
    }

    t_StatusTexte texte;
    t_FakeAutomatisierung outlook;
};

} // namespace

// Expected order: fetch the running Outlook, create item 0, add the recipient string as one call,
// set subject and body, then add each attachment with its path given twice and 1,1 between, then
// Send. The application is released before text 5, and the attachments and the item only after it.
TEST_F(OutlookTest, TheRunningOutlookSendsTheItemWithItsAttachments)
{
    TEmailSettings s = settings();
    QStringList liste{QStringLiteral("/daten/a.pdf"), QStringLiteral("/daten/b.csv")};

    EXPECT_EQ(SendMailOutlook(s, QStringLiteral("a@example.org; b@example.org"), QStringLiteral("Betreff"),
                              QStringLiteral("Text"), &liste),
              0);

    EXPECT_EQ(outlook.protokoll,
              (QStringList{
                  QStringLiteral("#str10200"),
                  QStringLiteral("#str10000"),
                  QStringLiteral("AktivesObjekt(Outlook.Application)"),
                  QStringLiteral("#str10001"),
                  QStringLiteral("Outlook.CreateItem(0)"),
                  QStringLiteral("MailItem.Recipients"),
                  QStringLiteral("Recipients.Add(a@example.org; b@example.org)"),
                  QStringLiteral("~Recipients"),
                  QStringLiteral("MailItem.Subject=Betreff"),
                  QStringLiteral("MailItem.Body=Text"),
                  QStringLiteral("#str10002"),
                  QStringLiteral("MailItem.Attachments"),
                  QStringLiteral("Attachments.Add(/daten/a.pdf,1,1,/daten/a.pdf)"),
                  QStringLiteral("Attachments.Add(/daten/b.csv,1,1,/daten/b.csv)"),
                  QStringLiteral("#str10003"),
                  QStringLiteral("MailItem.Send()"),
                  QStringLiteral("#str10004"),
                  QStringLiteral("~Outlook"),
                  QStringLiteral("#str10005"),
                  QStringLiteral("~Attachments"),
                  QStringLiteral("~MailItem"),
              }));
    EXPECT_TRUE(outlook.allesFreigegeben());
}

// With laeuft false, the failed fetch of the running object is followed by the creation of a new
// one, and text 1 comes only after that.
TEST_F(OutlookTest, WithoutARunningOutlookANewOneIsStarted)
{
    outlook.laeuft = false;
    TEmailSettings s = settings();
    s.Host.clear();

    SendMailOutlook(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text"), nullptr);

    EXPECT_EQ(outlook.protokoll.mid(0, 5),
              (QStringList{QStringLiteral("#str10200"), QStringLiteral("#str10000"),
                           QStringLiteral("AktivesObjekt(Outlook.Application)"),
                           QStringLiteral("NeuesObjekt(Outlook.Application)"), QStringLiteral("#str10001")}));
    // Taking only the # entries shows that text 2 is left out when no attachments are passed.
    QStringList texte = outlook.protokoll.filter(QStringLiteral("#"));
    EXPECT_EQ(texte, (QStringList{QStringLiteral("#str10200"), QStringLiteral("#str10000"), QStringLiteral("#str10001"),
                                  QStringLiteral("#str10003"), QStringLiteral("#str10004"), QStringLiteral("#str10005")}));
    EXPECT_TRUE(outlook.allesFreigegeben());
}

// The fake refuses the call named by fehlerBei. The refusal becomes a status text starting with
// Fehler:, the result is 1, Send is never called, and every object is still released.
TEST_F(OutlookTest, ARefusedAttachmentIsReportedAndTheItemIsNotSent)
{
    outlook.fehlerBei = QStringLiteral("Attachments.Add(/fehlt.pdf,1,1,/fehlt.pdf)");
    TEmailSettings s = settings();
    QStringList liste{QStringLiteral("/fehlt.pdf")};

    EXPECT_EQ(SendMailOutlook(s, QStringLiteral("a@example.org"), {}, {}, &liste), 1) << "a reported failure";

    EXPECT_EQ(outlook.protokoll.filter(QStringLiteral("#")),
              (QStringList{QStringLiteral("#str10200"), QStringLiteral("#str10000"), QStringLiteral("#str10001"),
                           QStringLiteral("#str10002"),
                           QStringLiteral("#Fehler: Outlook lehnt ab: Attachments.Add(/fehlt.pdf,1,1,/fehlt.pdf)")}));
    EXPECT_FALSE(outlook.protokoll.contains(QStringLiteral("MailItem.Send()")));
    EXPECT_TRUE(outlook.allesFreigegeben());

    s.OnStatus = nullptr;
    // Without a callback the same refusal is thrown as EFehler, and the objects are released on
    // that path too.
    EXPECT_THROW(SendMailOutlook(s, QStringLiteral("a@example.org"), {}, {}, &liste), EFehler);
    EXPECT_TRUE(outlook.allesFreigegeben());
}

// This failure is thrown even though a status callback is set. Only texts 200 and 0 are reported
// before the attempt to get the object.
TEST(OutlookLinux, GettingHoldOfOutlookFailsWithAGermanMessageEvenWithACallback)
{
    const t_StatusTexte texte;
    TEmailSettings s;
    s.TextBase = 10000;
    t_StatusAufzeichnung status(s);
    try {
        SendMailOutlook(s, QStringLiteral("a@example.org"), QStringLiteral("Betreff"), QStringLiteral("Text"), nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const EFehler &e) {
        EXPECT_EQ(e.text(), QStringLiteral("Das Automatisierungsobjekt \"Outlook.Application\" ist nicht verfügbar: "
                                           "Outlook kann unter Linux nicht verwendet werden."));
    }
    EXPECT_EQ(status.nummern(), (QList<int>{200, 0}));
}
