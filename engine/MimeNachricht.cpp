/*
 * Builds a mail message as MIME bytes and splits recipient text into addresses. MimeNachrichtBauen
 * writes the header fields through helpers that strip CR and LF and encode non-ASCII text as RFC
 * 2047 words, then writes the text as quoted-printable UTF-8. With attachments, the text and each
 * file become parts of a multipart/mixed body under a random boundary, and each file is read by
 * dateiLesen, which throws EFehler. The line ending is chosen once and passed to every helper, so
 * all breaks match. MailAdressenTeilen splits on separators while tracking quotes and angle
 * brackets, and eintragLesen parses each entry.
 */
#include "MimeNachricht.h"

#include "Fehler.h"
#include "KR_Text.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

QString OhneZeilenumbruch(QString text)
{
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

namespace {

// "name" may stand in quotes, with backslash escapes inside.
QString ohneAnfuehrung(const QString &name)
{
    // Returns the text unchanged when it is shorter than 2 or not quoted at both ends, so a lone
    // `"` stays as it is.
    if (name.size() < 2 || !name.startsWith(u'"') || !name.endsWith(u'"'))
        return name;
    QString aus;
    const QString innen = name.mid(1, name.size() - 2);
    for (qsizetype i = 0; i < innen.size(); ++i) {
        // A backslash makes the next character literal, so `"a\"b"` gives a"b; a backslash at the
        // very end is kept itself.
        if (innen[i] == u'\\' && i + 1 < innen.size())
            ++i;
        aus += innen[i];
    }
    return aus;
}

std::optional<t_MailAdresse> eintragLesen(const QString &eintrag)
{
    const QString e = eintrag.trimmed();
    // Uses the last bracket pair, so `Ann <a@x>` gives name "Ann" and address "a@x". Without a '>'
    // after the '<', the whole trimmed entry is the address.
    const qsizetype auf = e.lastIndexOf(u'<');
    const qsizetype zu = e.lastIndexOf(u'>');
    t_MailAdresse a;
    if (auf >= 0 && zu > auf) {
        a.adresse = e.mid(auf + 1, zu - auf - 1).trimmed();
        a.name = ohneAnfuehrung(e.left(auf).trimmed());
    } else {
        a.adresse = e;
    }
    // An entry such as `Ann <>` or blanks only yields no address and is dropped.
    if (a.adresse.isEmpty())
        return std::nullopt;
    return a;
}

bool istAscii(const QString &text)
{
    // Only 0x20 to 0x7E count, so tab and DEL send the text down the encoded path.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    }
    return true;
}

// RFC 2047 words of at most 45 UTF-8 bytes each (75 characters encoded), never split
// inside a character; joined by a folding line break.
QByteArray kodierteWorte(const QString &text, const QByteArray &eol)
{
    QList<QByteArray> worte;
    QByteArray stueck;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Takes a surrogate pair whole so that its four UTF-8 bytes stay in one word.
        qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray zeichen = text.mid(i, n).toUtf8();
        i += n - 1;
        // Starts a new word before the character that would pass 45 bytes. For example, with "ä"
        // (2 bytes each), 22 characters make 44 bytes, and the 23rd begins the next word.
        if (stueck.size() + zeichen.size() > 45) {
            worte.append(stueck);
            stueck.clear();
        }
        stueck += zeichen;
    }
    worte.append(stueck);
    QByteArray aus;
    for (const QByteArray &w : worte) {
        if (!aus.isEmpty())
            aus += eol + ' ';
        aus += "=?UTF-8?B?" + w.toBase64() + "?=";
    }
    return aus;
}

QByteArray kopfText(const QString &text, const QByteArray &eol)
{
    const QString t = OhneZeilenumbruch(text);
    return istAscii(t) ? t.toLatin1() : kodierteWorte(t, eol);
}

QByteArray anzeigeName(const QString &name, const QByteArray &eol)
{
    const QString n = OhneZeilenumbruch(name);
    if (!istAscii(n))
        return kodierteWorte(n, eol);
    static const QString kSonderzeichen = QStringLiteral("()<>[]:;@\\,.\"");
    // A name without specials goes bare. Otherwise it is quoted with backslash and quote escaped,
    // so Doe, John becomes "Doe, John".
    if (std::none_of(n.begin(), n.end(), [](QChar c) { return kSonderzeichen.contains(c); }))
        return n.toLatin1();
    QString zitiert = n;
    zitiert.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return '"' + zitiert.toLatin1() + '"';
}

QByteArray adressKopf(const t_MailAdresse &a, const QByteArray &eol)
{
    // The address itself is never encoded; its UTF-8 bytes go as they are.
    const QByteArray adresse = OhneZeilenumbruch(a.adresse).toUtf8();
    if (a.name.isEmpty())
        return adresse;
    return anzeigeName(a.name, eol) + " <" + adresse + '>';
}

// "<random.time@domain>": the domain of the from address when it is a plain host name,
// else "localhost".
QByteArray nachrichtenKennung(const QString &von, const QDateTime &datum)
{
    // section takes what follows the last '@'. The contains check is needed because without an '@'
    // the section would be the whole string.
    QByteArray domain = OhneZeilenumbruch(von).section(u'@', -1).toLatin1();
    const bool einfach =
        von.contains(u'@') && !domain.isEmpty() && std::all_of(domain.begin(), domain.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        });
    if (!einfach)
        domain = "localhost";
    QRandomGenerator *zufall = QRandomGenerator::system();
    const QByteArray zufallsTeil =
        QByteArray::number(zufall->generate64(), 16) + QByteArray::number(zufall->generate64(), 16);
    return '<' + zufallsTeil + '.' + QByteArray::number(datum.toMSecsSinceEpoch(), 16) + '@' + domain + '>';
}

QByteArray hex(unsigned char b)
{
    static const char kZiffern[] = "0123456789ABCDEF";
    // Writes the high nibble, then the low one, so 0xC3 gives "=C3".
    const char zeichen[] = {'=', kZiffern[b >> 4], kZiffern[b & 15]};
    return QByteArray(zeichen, 3);
}

// Quoted-printable with lines of at most 76 characters.
QByteArray quotedPrintable(const QString &text, const QByteArray &eol)
{
    QString t = text;
    // Turns CRLF into one LF first, so it does not become two breaks, and then turns any lone CR
    // into a break.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QByteArray aus;
    const QList<QStringView> zeilen = QStringView(t).split(u'\n');
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        const QByteArray bytes = zeilen[z].toUtf8();
        qsizetype laenge = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            const bool letztes = i + 1 == bytes.size();
            QByteArray zeichen;
            // A space or tab that ends a line is hex-encoded, as quoted-printable requires for
            // trailing whitespace; '=' is always encoded.
            if ((b >= 33 && b <= 126 && b != '=') || ((b == ' ' || b == '\t') && !letztes))
                zeichen = QByteArray(1, static_cast<char>(b));
            else
                zeichen = hex(b);
            // Room for a soft break "=" at the end of the 76 characters.
            if (laenge + zeichen.size() > 75) {
                // The count is per output line. At 74 characters, an escape "=C3" would make 77,
                // so the soft break comes before it.
                aus += '=' + eol;
                laenge = 0;
            }
            aus += zeichen;
            laenge += zeichen.size();
        }
        // Adds a break only between lines, so "a\n" splits into "a" and "" and ends with exactly
        // one break.
        if (z + 1 < zeilen.size())
            aus += eol;
    }
    return aus;
}

QByteArray base64Zeilen(const QByteArray &daten, const QByteArray &eol)
{
    const QByteArray b64 = daten.toBase64();
    QByteArray aus;
    // Writes lines of 76 characters, each ending with a line break including the last; empty data
    // gives nothing.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        aus += b64.mid(i, 76) + eol;
    return aus;
}

// The file name parameter: plain when it is simple ASCII, else RFC 2231 UTF-8.
QByteArray dateinameParameter(const QString &name)
{
    const QString n = OhneZeilenumbruch(name);
    // A quote or backslash would need escaping, so such names go percent-encoded, for example
    // ä.txt becomes filename*=UTF-8''%C3%A4.txt.
    if (istAscii(n) && !n.contains(u'"') && !n.contains(u'\\'))
        return "filename=\"" + n.toLatin1() + '"';
    return "filename*=UTF-8''" + n.toUtf8().toPercentEncoding();
}

QByteArray dateiLesen(const QString &pfad)
{
    const QFileInfo info(pfad);
    if (!info.exists())
        throw EFehler(QStringLiteral("Die Datei \"%1\" wurde nicht gefunden.").arg(pfad));
    QFile f(pfad);
    // Refuses a folder or other non-regular file before opening, with the same message as a failed
    // open.
    if (!info.isFile() || !f.open(QIODevice::ReadOnly))
        throw EFehler(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(pfad));
    QByteArray daten = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EFehler(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(pfad));
    return daten;
}

QByteArray anhangTeil(const t_MimeAnhang &anhang, const QByteArray &eol)
{
    static const QMimeDatabase kTypen;
    const QByteArray daten = dateiLesen(anhang.pfad);
    // Chooses the type only by the visible name's extension, not by the content; an unknown
    // extension gives application/octet-stream.
    const QByteArray typ = kTypen.mimeTypeForFile(anhang.name, QMimeDatabase::MatchExtension).name().toLatin1();
    const QByteArray dateiname = dateinameParameter(anhang.name);
    return "Content-Type: " + typ + eol +
           "Content-Transfer-Encoding: base64" + eol +
           "Content-Disposition: attachment;" + eol + ' ' + dateiname + eol +
           eol + base64Zeilen(daten, eol);
}

} // namespace

QList<t_MailAdresse> MailAdressenTeilen(const QString &text)
{
    // Removes CR and LF first, so a line break never splits or joins entries.
    const QString t = OhneZeilenumbruch(text);
    QList<t_MailAdresse> liste;
    QString eintrag;
    bool inAnfuehrung = false;
    bool inKlammer = false;
    auto abschliessen = [&] {
        if (auto a = eintragLesen(eintrag))
            liste.append(*a);
        eintrag.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Copies an escaped character with its backslash, so `\"` does not end the quote.
        if (inAnfuehrung && c == u'\\' && i + 1 < t.size()) {
            eintrag += c;
            eintrag += t[++i];
            continue;
        }
        // A quote inside angle brackets does not toggle the quote state and is just a character.
        if (c == u'"' && !inKlammer)
            inAnfuehrung = !inAnfuehrung;
        else if (c == u'<' && !inAnfuehrung)
            inKlammer = true;
        else if (c == u'>' && !inAnfuehrung)
            inKlammer = false;
        else if ((c == u',' || c == u';') && !inAnfuehrung && !inKlammer) {
            // The separator itself is not copied into any entry.
            abschliessen();
            continue;
        }
        eintrag += c;
    }
    // Closes the entry after the last separator. A trailing separator leaves an empty entry, which
    // eintragLesen drops.
    abschliessen();
    return liste;
}

QString AdressFehler(const QString &adresse)
{
    // Tab is below 0x20, so it is caught here. An empty address passes and gives the empty text.
    const bool ungueltig = std::any_of(adresse.begin(), adresse.end(), [](QChar c) {
        return c == u'<' || c == u'>' || c == u' ' || c.unicode() < 0x20 || c.unicode() == 0x7F;
    });
    if (!ungueltig)
        return {};
    return QStringLiteral("Die E-Mail-Adresse \"%1\" ist ungültig.").arg(SteuerzeichenMaskiert(adresse));
}

QByteArray MimeNachrichtBauen(const t_MimeNachricht &n, const QDateTime &datum, t_Zeilenende zeilenende)
{
    const QByteArray eol = zeilenende == t_Zeilenende::CrLf ? "\r\n" : "\n";
    QByteArray kopf;
    if (!n.von.isEmpty())
        kopf += "From: " + adressKopf({n.vonName, n.von}, eol) + eol;
    if (!n.an.isEmpty()) {
        QByteArray an;
        for (const t_MailAdresse &a : n.an)
            an += (an.isEmpty() ? QByteArray() : ',' + eol + ' ') + adressKopf(a, eol);
        kopf += "To: " + an + eol;
    }
    // Writes the Subject field always, even for an empty subject.
    kopf += "Subject: " + kopfText(n.betreff, eol) + eol;
    kopf += "Date: " + datum.toString(Qt::RFC2822Date).toLatin1() + eol;
    kopf += "Message-ID: " + nachrichtenKennung(n.von, datum) + eol;
    kopf += "MIME-Version: 1.0" + eol;

    const QByteArray textKopf = "Content-Type: text/plain; charset=UTF-8" + eol +
                                "Content-Transfer-Encoding: quoted-printable" + eol;
    QByteArray text = quotedPrintable(n.text, eol);
    if (n.anhaenge.isEmpty()) {
        // The message ends with the text's last line. A text that does not end with a
        // line break gets a soft line break there, which the decoding drops, so that the
        // text arrives as written; a line break of its own would add one.
        if (!text.isEmpty() && !text.endsWith(eol))
            text += '=' + eol;
        return kopf + textKopf + eol + text;
    }
    // The line break in front of the boundary belongs to the boundary.
    text += eol;

    // "=_" never occurs in quoted-printable or base64 text, so the boundary cannot
    // appear inside a part.
    const QByteArray grenze = "=_Dorvant_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    // The boundary parameter goes on a folded continuation line, and a blank line ends the
    // headers.
    QByteArray aus = kopf + "Content-Type: multipart/mixed;" + eol + " boundary=\"" + grenze + '"' + eol + eol;
    aus += "--" + grenze + eol + textKopf + eol + text;
    for (const t_MimeAnhang &anhang : n.anhaenge)
        aus += "--" + grenze + eol + anhangTeil(anhang, eol);
    // The trailing "--" marks the closing delimiter after the last part.
    aus += "--" + grenze + "--" + eol;
    return aus;
}
