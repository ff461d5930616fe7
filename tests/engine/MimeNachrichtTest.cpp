/*
 * Table-driven test of MailAdressenTeilen: each recipient text must split into exactly the listed
 * name and address pairs. The cases cover ';' and ',' separators with spaces around them, quoted
 * names that contain separators or escaped quotes, CRLF breaks, and inputs that yield no address.
 */
#include "MimeNachricht.h"

#include <gtest/gtest.h>

TEST(MimeNachricht, RecipientTextsSplitIntoAddresses)
{
    using A = t_MailAdresse;
    // An entry with empty angle brackets yields nothing, its display name included.
    struct {
        const char *text;
        QList<t_MailAdresse> erwartet;
    } const kCases[] = {
        {"a@x.de", {A{{}, QStringLiteral("a@x.de")}}},
        {" a@x.de ; b@y.de,c@z.de ", {A{{}, QStringLiteral("a@x.de")}, A{{}, QStringLiteral("b@y.de")}, A{{}, QStringLiteral("c@z.de")}}},
        {"Bert Bauer <b@y.de>", {A{QStringLiteral("Bert Bauer"), QStringLiteral("b@y.de")}}},
        {"\"Bauer, Bert; Dr.\" <b@y.de>, a@x.de",
         {A{QStringLiteral("Bauer, Bert; Dr."), QStringLiteral("b@y.de")}, A{{}, QStringLiteral("a@x.de")}}},
        {"\"Zitat \\\" drin\" <q@x.de>", {A{QStringLiteral("Zitat \" drin"), QStringLiteral("q@x.de")}}},
        {"a@x.de\r\n;\r\nb@y.de", {A{{}, QStringLiteral("a@x.de")}, A{{}, QStringLiteral("b@y.de")}}},
        {";; ,", {}},
        {"Leer <>", {}},
        {"", {}},
    };
    // The raw text is added to each failure so the case can be identified.
    for (const auto &c : kCases)
        EXPECT_EQ(MailAdressenTeilen(QString::fromUtf8(c.text)), c.erwartet) << c.text;
}
