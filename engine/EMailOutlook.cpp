/*
 * Drives Outlook's object model through the late-bound automation service. outlookHolen finds or
 * starts the application, and then a mail item is filled and sent inside EmailBerichtet. objekt
 * turns a null answer into an EFehler naming the call, so each step either yields an object or
 * throws.
 */
#include "EMailOutlook.h"

#include "Automatisierung.h"
#include "EmailStatus.h"

namespace {

const QString kOutlook = QStringLiteral("Outlook.Application");
constexpr int kMailItem = 0;
constexpr int kAnhangAlsWert = 1;
constexpr int kAnhangPosition = 1;

t_AutomatisierungsZeiger outlookHolen()
{
    t_Automatisierung &automatisierung = t_Automatisierung::Instanz();
    try {
        // An EFehler from AktivesObjekt, or a null answer, falls through to starting a new
        // instance; only a failure of NeuesObjekt reaches the caller.
        if (t_AutomatisierungsZeiger laufend = automatisierung.AktivesObjekt(kOutlook))
            return laufend;
    } catch (const EFehler &) {
        // No running instance: a new one is started below.
    }
    t_AutomatisierungsZeiger neu = automatisierung.NeuesObjekt(kOutlook);
    if (!neu)
        throw EFehler(QStringLiteral("Das Automatisierungsobjekt \"%1\" ist nicht verfügbar.").arg(kOutlook));
    return neu;
}

t_AutomatisierungsZeiger objekt(t_AutomatisierungsZeiger zeiger, const QString &was)
{
    if (!zeiger)
        throw EFehler(QStringLiteral("Outlook liefert kein Objekt für \"%1\".").arg(was));
    return zeiger;
}

} // namespace

qint32 SendMailOutlook(TEmailSettings &settings, const QString &recipients, const QString &subject,
                       const QString &body, QStringList *attachments)
{
    EmailStatusMelden(settings, 200);
    EmailStatusMelden(settings, 0);
    t_AutomatisierungsZeiger outlook = outlookHolen();
    EmailStatusMelden(settings, 1);

    // Declared outside the lambda, so the item and the attachment collection stay referenced after
    // EmailBerichtet returns, until the function ends.
    t_AutomatisierungsZeiger nachricht;
    t_AutomatisierungsZeiger anhaenge;
    const bool gesendet = EmailBerichtet(settings, [&] {
        nachricht = objekt(outlook->Methode(QStringLiteral("CreateItem"), {kMailItem}), QStringLiteral("CreateItem"));
        objekt(nachricht->Lesen(QStringLiteral("Recipients")), QStringLiteral("Recipients"))
            ->Methode(QStringLiteral("Add"), {recipients});
        nachricht->Schreiben(QStringLiteral("Subject"), subject);
        nachricht->Schreiben(QStringLiteral("Body"), body);
        if (attachments && !attachments->isEmpty()) {
            EmailStatusMelden(settings, 2);
            anhaenge = objekt(nachricht->Lesen(QStringLiteral("Attachments")), QStringLiteral("Attachments"));
            for (const QString &eintrag : *attachments)
                anhaenge->Methode(QStringLiteral("Add"), {eintrag, kAnhangAlsWert, kAnhangPosition, eintrag});
        }
        EmailStatusMelden(settings, 3);
        nachricht->Methode(QStringLiteral("Send"));
        EmailStatusMelden(settings, 4);
        // Dropping the application reference before text 5 ends this function's hold on Outlook;
        // after a failure it is released only when the function returns.
        outlook.reset();
        EmailStatusMelden(settings, 5);
    });
    return gesendet ? 0 : 1;
}
