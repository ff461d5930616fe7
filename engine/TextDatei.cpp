#include "TextDatei.h"

#include "AtomicFile.h"
#include "Win1252.h"

#include <QFile>

QStringList TextZeilen(const QString &text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        zeilen.append(text.mid(anfang, i - anfang));
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        zeilen.append(text.mid(anfang));
    return zeilen;
}

bool TextZeilenLesen(const QString &pfad, QStringList &zeilen)
{
    zeilen.clear();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return false;
    zeilen = TextZeilen(win1252::toUnicode(inhalt));
    return true;
}

bool TextZeilenSchreiben(const QString &pfad, const QStringList &zeilen)
{
    QByteArray inhalt;
    for (const QString &zeile : zeilen) {
        inhalt += win1252::fromUnicode(zeile);
        inhalt += "\r\n";
    }
    return platform::replaceFile(pfad, inhalt);
}
