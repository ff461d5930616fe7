/*
 * Reads and writes small text files as Windows-1252 lines. Reading loads the whole regular file,
 * decodes it and splits it with TextZeilen. Writing encodes each line, ends it with CR LF and
 * replaces the file in one step.
 */
#include "TextDatei.h"

#include "AtomicFile.h"
#include "RegularFile.h"
#include "Win1252.h"

#include <limits>

namespace {

// These files have no largest size; only what is not a regular file is refused.
constexpr qint64 kMaxGroesse = std::numeric_limits<qint64>::max();

} // namespace

QStringList TextZeilen(const QString &text)
{
    QStringList zeilen;
    qsizetype anfang = 0;
    const qsizetype n = text.size();
    // For example, "a\r\nb\n\nc" gives "a", "b", "", "c": a CR followed by LF counts as one break,
    // and an empty text gives no lines.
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
    QByteArray inhalt;
    if (platform::readRegularFile(pfad, kMaxGroesse, &inhalt) != platform::ReadResult::Ok)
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
