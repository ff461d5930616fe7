/*
 * Parses a module's UTF-8 source line by line into a t_SprachQuelle. Each line is classified by
 * the text before its first tab: "!Translation", another "!" key, or a decimal text number.
 * Version keys are collected first and are only attached after the last line, to a table named
 * after the first translation, so they may come before the "!Translation" line. On every error,
 * *fehler is written, so it must point to a string, and the result is empty.
 */
#include "SprachQuelle.h"

#include <QStringDecoder>

namespace {

// Texts in a string table carry a 16-bit length.
constexpr qsizetype kMaxTextLaenge = 65535;

// Both parts must be exactly four hexadecimal digits. For example, "0409" and "04B0" give
// 0x04B00409.
std::optional<quint32> uebersetzung(const QString &sprache, const QString &codeseite)
{
    bool ok1 = false;
    bool ok2 = false;
    const uint s = sprache.toUInt(&ok1, 16);
    const uint c = codeseite.toUInt(&ok2, 16);
    if (!ok1 || !ok2 || sprache.size() != 4 || codeseite.size() != 4)
        return std::nullopt;
    return quint32(s) | (quint32(c) << 16);
}

QString blockName(quint32 u)
{
    // Writes the low word first, then the high word, zero-padded and in capitals, so 0x04B00409
    // becomes "040904B0".
    return QStringLiteral("%1%2").arg(u & 0xFFFF, 4, 16, QLatin1Char('0')).arg(u >> 16, 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

std::optional<t_SprachQuelle> SprachQuelleLesen(QByteArrayView utf8, QString *fehler)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(utf8);
    if (decoder.hasError()) {
        *fehler = QStringLiteral("no valid UTF-8");
        return std::nullopt;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    t_SprachQuelle quelle;
    QList<QPair<QString, QString>> versionsWerte;
    const QStringList zeilen = text.split(u'\n');
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        QString zeile = zeilen[i];
        // Dropping the "\r" makes CRLF files read the same as LF files.
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
        if (zeile.isEmpty() || zeile.startsWith(u'#'))
            continue;
        auto fehlerIn = [&](const QString &was) {
            *fehler = QStringLiteral("line %1: %2").arg(i + 1).arg(was);
            return std::nullopt;
        };
        const qsizetype tab = zeile.indexOf(u'\t');
        if (tab < 0)
            return fehlerIn(QStringLiteral("no tab"));
        const QString kopf = zeile.left(tab);
        const QString wert = zeile.mid(tab + 1);

        if (kopf == QLatin1String("!Translation")) {
            // Several blanks between the parts are allowed.
            const QStringList teile = wert.split(u' ', Qt::SkipEmptyParts);
            if (teile.isEmpty() || teile.size() % 2 != 0)
                return fehlerIn(QStringLiteral("translation needs pairs of language and code page"));
            QList<quint32> liste;
            for (qsizetype k = 0; k < teile.size(); k += 2) {
                const auto u = uebersetzung(teile[k], teile[k + 1]);
                if (!u)
                    return fehlerIn(QStringLiteral("bad translation ") + teile[k] + u' ' + teile[k + 1]);
                liste.append(*u);
            }
            if (!quelle.version)
                quelle.version.emplace();
            // A later "!Translation" line replaces the list set by an earlier one.
            quelle.version->uebersetzungen = liste;
        } else if (kopf.startsWith(u'!') && kopf.size() > 1) {
            versionsWerte.append({kopf.mid(1), wert});
        } else {
            bool ok = false;
            const uint nummer = kopf.toUInt(&ok, 10);
            if (!ok || nummer > 65535)
                return fehlerIn(QStringLiteral("bad text number ") + kopf);
            if (quelle.texte.contains(quint16(nummer)))
                return fehlerIn(QStringLiteral("text number %1 given twice").arg(nummer));
            if (wert.size() > kMaxTextLaenge)
                return fehlerIn(QStringLiteral("text too long"));
            quelle.texte.insert(quint16(nummer), wert);
        }
    }
    if (!versionsWerte.isEmpty()) {
        if (!quelle.version || quelle.version->uebersetzungen.isEmpty()) {
            *fehler = QStringLiteral("version keys need a !Translation line");
            return std::nullopt;
        }
        // All version keys go into one table, for the first translation only.
        quelle.version->tabellen.append({blockName(quelle.version->uebersetzungen.first()), versionsWerte});
    }
    return quelle;
}
