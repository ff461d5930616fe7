/*
 * Prepares a message and picks its sender. SendMail cuts recipients and subject, expands an
 * attachment list in place, then runs the sender chosen by SendVia through ImHintergrundSenden on
 * a copy of that list. ExpandAttachments replaces mask entries by the matching files that
 * AddMatchingFiles finds. AddMatchingFiles reads an optional hour limit with stundenZahl.
 */
#include "DV_SendMail.h"

#include "Clock.h"
#include "EMailMapi.h"
#include "EMailOutlook.h"
#include "EMailSmtp.h"
#include "EmailHintergrund.h"
#include "EmailStatus.h"
#include "Fehler.h"
#include "KR_Text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <limits>
#include <utility>

namespace {

constexpr qsizetype kKurzText = 255;

// Reads leading digits only: "24]" gives 24, and "]" or an empty text gives 0, which means no age
// limit. The sum is kept in 64 bits, so the check against the qint32 maximum catches the overflow
// before it wraps.
qint32 stundenZahl(const QString &stundenText)
{
    qint64 stunden = 0;
    for (const QChar c : stundenText) {
        if (c < u'0' || c > u'9')
            break;
        stunden = stunden * 10 + (c.unicode() - u'0');
        if (stunden > std::numeric_limits<qint32>::max())
            throw EFehler(QStringLiteral("Integer-Überlauf"));
    }
    return static_cast<qint32>(stunden);
}

} // namespace

qint32 SendMail(TEmailSettings &settings, const QString &recipients, const QString &subject,
                const QString &body, QStringList *attachments)
{
    settings.TextBase = 10000;
    if (attachments)
        ExpandAttachments(*attachments);
    const QString an = recipients.left(kKurzText);
    const QString betreff = subject.left(kKurzText);
    // The body goes whole, however long: the message shows what the task holds.
    const QString text = body;
    // The sender works on its own copy of the expanded list; the caller's list is not
    // touched while the sender runs.
    QStringList anhaenge = attachments ? *attachments : QStringList{};
    QStringList *liste = attachments ? &anhaenge : nullptr;
    return ImHintergrundSenden(settings, [&](TEmailSettings &s) -> qint32 {
        switch (s.SendVia) {
        case 0: return SendMailOutlook(s, an, betreff, text, liste);
        case 1: return SendMailSmtp(s, an, betreff, text, liste);
        case 2: return SendMailMapi(s, an, betreff, text, liste);
        default: {
            // No method sends: a failure like any other, so that it is never taken for sent.
            const bool gemeldet = !EmailBerichtet(s, [&] {
                throw EFehler(QStringLiteral("Die Versandart %1 gibt es nicht.").arg(s.SendVia));
            });
            return gemeldet ? 1 : 0;
        }
        }
    });
}

void ExpandAttachments(QStringList &liste)
{
    const QStringList eintraege = std::exchange(liste, {});
    for (const QString &eintrag : eintraege) {
        const QString e = eintrag.left(kKurzText);
        qsizetype p = e.indexOf(QStringLiteral(";[H"), 0, Qt::CaseInsensitive);
        if (p < 0 && !e.contains(u'*')) {
            liste.append(e);
            continue;
        }
        if (p < 0)
            p = e.size();
        AddMatchingFiles(e.left(p), e.mid(p + 3, 10), liste);
    }
}

void AddMatchingFiles(const QString &maske, const QString &stundenText, QStringList &liste)
{
    const qint32 stunden = stundenZahl(stundenText);
    QDateTime fruehestens;
    if (stunden > 0)
        fruehestens = Clock::Instanz().now().addSecs(-qint64(stunden) * 3600);

    // The folder keeps its trailing slash, so folder + name is a full path. A mask without any
    // slash searches the current directory and yields bare names.
    const QString ordner = maske.left(maske.lastIndexOf(u'/') + 1);
    const QRegularExpression muster = DateiMaskenAusdruck(maske.mid(ordner.size()), Qt::CaseInsensitive);
    const QDir dir(ordner.isEmpty() ? QStringLiteral(".") : ordner);
    const QFileInfoList dateien = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &datei : dateien) {
        if (!muster.match(datei.fileName()).hasMatch())
            continue;
        if (fruehestens.isValid() && datei.lastModified() < fruehestens)
            continue;
        liste.append(ordner + datei.fileName());
    }
}
