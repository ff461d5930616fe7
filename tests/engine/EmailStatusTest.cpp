/*
 * Checks EmailFormat and the reports that EmailStatusMelden and EmailFehlerMelden send through the
 * settings' status callback.
 */
#include "EmailStatus.h"

#include "MailTestHilfe.h"
#include "TestUmgebung.h"

#include <gtest/gtest.h>

// Only the first placeholder, with any index, flag or width, is replaced; a doubled percent sign
// before it becomes one, and later placeholders stay as written.
TEST(EmailStatus, EmailFormatFillsTheFirstPlaceholder)
{
    struct {
        const char *format;
        const char *erwartet;
    } const kCases[] = {
        {"Fehler: %s", "Fehler: ARG"},
        {"Code %d.", "Code ARG."},
        {"%0:s und %s", "ARG und %s"},
        {"%-5d|", "ARG|"},
        {"100%% sicher: %s", "100% sicher: ARG"},
        {"ohne Angabe", "ohne Angabe"},
        {"", ""},
    };
    for (const auto &c : kCases)
        EXPECT_EQ(EmailFormat(QString::fromUtf8(c.format), QStringLiteral("ARG")), QString::fromUtf8(c.erwartet)) << c.format;
}

using EmailStatusTest = UmgebungTest;

TEST_F(EmailStatusTest, StatusTextsComeFromTheTextBaseAndAreCutTo255)
{
    const t_StatusTexte texte;
    TEmailSettings s;
    EmailStatusMelden(s, 3); // no callback: nothing happens
    t_StatusAufzeichnung status(s);
    s.TextBase = 10000;
    EmailStatusMelden(s, 201);
    s.TextBase = 0;
    EmailStatusMelden(s, 5);
    s.TextBase = 10000;
    // The error text is cut as a whole: the eight characters of "Fehler: " plus 247 of the 300
    // give 255.
    EmailFehlerMelden(s, QString(300, u'x'));

    ASSERT_EQ(status.texte.size(), 3);
    EXPECT_EQ(status.texte[0], QStringLiteral("str10201"));
    EXPECT_EQ(status.texte[1], QStringLiteral("str5"));
    EXPECT_EQ(status.texte[2], QStringLiteral("Fehler: ") + QString(247, u'x'));
}
