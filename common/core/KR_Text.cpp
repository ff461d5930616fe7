/*
 * Short-string helpers for text and paths. Most results are cut to kTextKapazitaet through kurz.
 * They cover case folding limited to a..z, padding, trimming, token splitting, case-insensitive
 * replacement, path parts for either separator style, a numeric picture formatter, file masks as
 * regular expressions and raw memory blocks. All path functions find their split point with
 * letzteTrennstelle, so a Windows path also splits at ":".
 */
#include "KR_Text.h"

#include "Bytes.h"
#include "Win1252.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Most public functions pass their input through here first, so their results never exceed
// kTextKapazitaet.
QString kurz(QStringView text)
{
    return shortstr::cut(text, kTextKapazitaet);
}

// a..z to A..Z, nothing else, and no cut.
QString grossAZ(QStringView text)
{
    QString out = text.toString();
    for (QChar &c : out) {
        // Only a..z change; ä, ß and every other letter stay as they are.
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 0x20);
    }
    return out;
}

QChar trennerVon(t_PfadArt art)
{
    return art == t_PfadArt::Linux ? QChar(u'/') : QChar(u'\\');
}

// The index of the last separator, in Windows mode also of the last ":"; -1 when none.
qsizetype letzteTrennstelle(QStringView pfad, t_PfadArt art)
{
    const QChar trenner = trennerVon(art);
    for (qsizetype i = pfad.size() - 1; i >= 0; --i) {
        // Example: "C:\A\B" in Windows mode gives 4, and "C:x" gives 1, at the colon.
        if (pfad[i] == trenner || (art == t_PfadArt::Windows && pfad[i] == u':'))
            return i;
    }
    return -1;
}

// --- the numeric picture ---------------------------------------------------------

bool istBildZeichen(QChar c)
{
    return QStringView(u"#@*$-+,.").contains(c);
}

bool istZiffernPlatz(QChar c)
{
    return c == u'#' || c == u'@' || c == u'*' || c == u'$';
}

bool hatZiffer(QStringView text)
{
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            return true;
    }
    return false;
}

} // namespace

QString ZahlFormatieren(QStringView maskeText, double wert)
{
    constexpr int kMaskenKapazitaet = 21;
    QString maske = shortstr::cut(maskeText, kMaskenKapazitaet);

    qsizetype anfang = 0;
    // Text before the first picture character is kept as it stands. The picture is the first run
    // of characters from #@*$-+,. and anything after that run is copied unchanged.
    while (anfang < maske.size() && !istBildZeichen(maske[anfang]))
        ++anfang;
    if (anfang == maske.size())
        return maske; // empty, or no picture at all
    qsizetype ende = anfang;
    while (ende < maske.size() && istBildZeichen(maske[ende]))
        ++ende;

    bool dollar = false;
    bool festesVorzeichen = false;
    QChar fuell = u' ';
    qsizetype dezimalStelle = ende; // behind the picture when it has no separator
    for (qsizetype i = anfang; i < ende; ++i) {
        switch (maske[i].unicode()) {
        case u'$': dollar = true; break;
        case u'*': fuell = u'*'; break;
        case u'@': fuell = u'0'; break;
        case u'+':
        case u'-': festesVorzeichen = true; break;
        case u',':
        // Both "," and "." count as the decimal point, and with several separators the last one
        // wins.
        case u'.': dezimalStelle = i; break;
        default: break;
        }
    }
    // Zero fill leaves no leading blanks for a dollar sign, so @ overrides $.
    if (fuell == u'0')
        dollar = false;

    int ziffernPlaetze = 0;
    int dezimalen = 0;
    for (qsizetype i = anfang; i < ende; ++i) {
        if (istZiffernPlatz(maske[i])) {
            ++ziffernPlaetze;
            if (i > dezimalStelle)
                ++dezimalen;
        }
    }
    // The width includes a point only when there are decimals. Example: "###.##" has five digit
    // places, two after the point, so breite is 6.
    const int breite = ziffernPlaetze + (dezimalen > 0 ? 1 : 0);

    const bool negativ = wert < 0;
    // A minus floats left of the number only with blank fill and no + or - in the picture. With *
    // or @ fill and no sign character, a negative value shows no sign.
    const bool schwebendesMinus = negativ && !festesVorzeichen && fuell == u' ';
    const int platzBedarf = (dollar ? 1 : 0) + (schwebendesMinus ? 1 : 0);

    QString zahl;
    qsizetype fuehrendeLeer = 0;
    bool ueberlauf = !std::isfinite(wert);
    if (!ueberlauf) {
        // The absolute value is printed right-aligned; the blanks in front of it are the room left
        // for fill, dollar and floating minus.
        zahl = QString::asprintf("%*.*f", breite, dezimalen, std::fabs(wert));
        while (fuehrendeLeer < zahl.size() && zahl[fuehrendeLeer] == u' ')
            ++fuehrendeLeer;
        // Example: 1234.5 with "###.##" prints "1234.50", seven characters for a width of 6, so it
        // overflows.
        ueberlauf = zahl.size() > breite || fuehrendeLeer < platzBedarf;
    }

    if (ueberlauf) {
        // On overflow, every digit place shows *, the sign characters still follow the value and
        // the separators stay.
        for (qsizetype i = anfang; i < ende; ++i) {
            const QChar c = maske[i];
            if (istZiffernPlatz(c))
                maske[i] = u'*';
            else if (c == u'+')
                maske[i] = negativ ? u'-' : u'+';
            else if (c == u'-')
                maske[i] = negativ ? u'-' : u' ';
        }
        return maske;
    }

    for (qsizetype i = 0; i < fuehrendeLeer; ++i)
        zahl[i] = fuell;
    qsizetype frei = fuehrendeLeer;
    // The dollar takes the blank next to the digits and the minus the one before it, giving
    // "-$12".
    if (dollar)
        zahl[--frei] = u'$';
    if (schwebendesMinus)
        zahl[--frei] = u'-';

    // From the right end of the picture leftwards, taking the number from its right end.
    qsizetype j = zahl.size() - 1;
    // Example: "##.##" with 3.5 gives zahl " 3.50". From the right, 0 and 5 are placed, the
    // printed point is skipped, the picture's "." is kept, and then 3 and a blank follow.
    for (qsizetype i = ende - 1; i >= anfang; --i) {
        const QChar c = maske[i];
        bool platz = istZiffernPlatz(c);
        // A separator in the integer part carries fill and sign on once no digit is left.
        if ((c == u',' || c == u'.') && i < dezimalStelle && !hatZiffer(QStringView(zahl).first(j + 1)))
            platz = true;
        if (platz) {
            if (j >= 0) {
                maske[i] = zahl[j--];
                // The picture's own separator stands for the number's decimal point.
                if (j >= 0 && zahl[j] == u'.')
                    --j;
            } else {
                // Digit places beyond the left end of the printed number take the fill character.
                maske[i] = fuell;
            }
        } else if (c == u'+') {
            maske[i] = negativ ? u'-' : u'+';
        } else if (c == u'-') {
            maske[i] = negativ ? u'-' : u' ';
        }
    }
    return maske;
}

QString ZahlText(qint32 wert)
{
    // The decimal text is cut to 8 characters: -123456789 gives "-1234567".
    return QString::number(wert).left(8);
}

QString RechtsAuffuellen(QStringView text, QChar fuellZeichen, int laenge)
{
    QString out = kurz(text);
    // The length is clamped to 0..kTextKapazitaet, so a negative length pads nothing and a longer
    // text keeps its cut length.
    laenge = qBound(0, laenge, kTextKapazitaet);
    if (out.size() < laenge)
        out.append(QString(laenge - out.size(), fuellZeichen));
    return out;
}

QString LeerzeichenAuffuellen(QStringView text, int laenge)
{
    return RechtsAuffuellen(text, u' ', laenge);
}

QString LeerzeichenEntfernen(QStringView text)
{
    QStringView t = text.first(qMin<qsizetype>(text.size(), kTextKapazitaet));
    // Every code unit up to 32, control characters included, counts as blank at both ends.
    while (!t.isEmpty() && t.front().unicode() <= 32)
        t = t.sliced(1);
    while (!t.isEmpty() && t.back().unicode() <= 32)
        t.chop(1);
    return t.toString();
}

QString GrossSchreiben(QStringView text)
{
    return grossAZ(kurz(text));
}

QString OemUmlauteNachAnsi(QStringView text)
{
    static constexpr struct {
        unsigned char oem;
        unsigned char ansi;
    } kUmlaute[] = {
        {0x8E, 0xC4}, {0x99, 0xD6}, {0x9A, 0xDC}, {0x84, 0xE4},
        {0x94, 0xF6}, {0x81, 0xFC}, {0xE1, 0xDF}, {0xE6, 0xB5},
    };
    QString out = kurz(text);
    for (QChar &c : out) {
        // A character that matches an entry's first byte, read as Windows-1252, becomes the
        // character of its second byte. The break keeps a replaced character from being matched
        // again.
        for (const auto &u : kUmlaute) {
            if (c == win1252::toUnicode(u.oem)) {
                c = win1252::toUnicode(u.ansi);
                break;
            }
        }
    }
    return out;
}

QString SteuerzeichenMaskiert(QStringView text, qsizetype laenge)
{
    static constexpr char kZiffern[] = "0123456789ABCDEF";
    QString aus;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        const bool steuerzeichen = code < 0x20 || code == 0x7F;
        const qsizetype breite = steuerzeichen ? 4 : 1;
        // A negative laenge means no limit. A character that would not fit ends the output, so no
        // four-place marker such as <0A> is cut in half.
        if (laenge >= 0 && aus.size() + breite > laenge)
            break;
        if (!steuerzeichen) {
            aus += c;
            continue;
        }
        aus += u'<';
        aus += QChar(kZiffern[code >> 4]);
        aus += QChar(kZiffern[code & 0xF]);
        aus += u'>';
    }
    return aus;
}

bool TextErsetzen(QString &text, int kapazitaet, QStringView suche, QStringView ersatz)
{
    if (suche.isEmpty())
        return false;
    // The position is found in copies folded to upper case for a..z only. That folding keeps every
    // length, so the position is valid in the original text. Only the first occurrence is
    // replaced, and the result is cut to kapazitaet.
    const qsizetype stelle = grossAZ(text).indexOf(grossAZ(suche));
    if (stelle < 0)
        return false;
    text.replace(stelle, suche.size(), ersatz.toString());
    text = shortstr::cut(text, kapazitaet);
    return true;
}

void TrenneToken(QString &text, int kapazitaet, QChar trenner, QString &kopf)
{
    const qsizetype stelle = text.indexOf(trenner);
    // Without the separator, the whole text becomes the head and the rest is empty. With it, the
    // separator belongs to neither part.
    if (stelle < 0) {
        kopf = kurz(text);
        text.clear();
        return;
    }
    kopf = kurz(QStringView(text).first(stelle));
    text = shortstr::cut(QStringView(text).sliced(stelle + 1), kapazitaet);
}

DateiPfadType VerzeichnisTeil(QStringView pfadText, t_PfadArt art)
{
    const QString pfad = kurz(pfadText);
    const qsizetype i = letzteTrennstelle(pfad, art);
    if (i < 0)
        return {};
    // Index 0 is a root such as "\x": the separator itself is kept.
    if (i == 0)
        return pfad.left(1);
    // A drive keeps its colon: "C:x" gives "C:" and "C:\x" gives "C:\".
    if (pfad[i] == u':' || (art == t_PfadArt::Windows && pfad[i - 1] == u':'))
        return pfad.left(i + 1);
    return pfad.left(i);
}

DateiPfadType DateinameTeil(QStringView pfadText, t_PfadArt art)
{
    const QString pfad = kurz(pfadText);
    return pfad.mid(letzteTrennstelle(pfad, art) + 1);
}

DateiPfadType DateinameOhneEndung(QStringView pfad, t_PfadArt art)
{
    QString name = DateinameTeil(pfad, art);
    // The first dot ends the name, so "a.tar.gz" gives "a".
    const qsizetype punkt = name.indexOf(u'.');
    if (punkt >= 0)
        name.truncate(punkt);
    return name;
}

bool HatEndung(QStringView pfadText, qsizetype &position, t_PfadArt art)
{
    const QString pfad = kurz(pfadText);
    position = pfad.lastIndexOf(u'.');
    if (position < 0)
        return false;
    // A separator within the 64 characters after the last dot means the dot belongs to a folder:
    // "a.b\c" has no extension in Windows mode, though position is still set.
    return !QStringView(pfad).mid(position + 1, 64).contains(trennerVon(art));
}

QString DateiEndung(QStringView pfad, t_PfadArt art)
{
    qsizetype punkt = -1;
    if (!HatEndung(pfad, punkt, art))
        return {};
    // At most three characters follow the dot: "x.html" gives "htm".
    return pfad.mid(punkt + 1, 3).toString();
}

DateiPfadType BackslashAnhaengen(QStringView pfadText, t_PfadArt art)
{
    const QString pfad = kurz(pfadText);
    // An empty path stays empty rather than becoming a root.
    if (pfad.isEmpty() || pfad.endsWith(trennerVon(art)) || (art == t_PfadArt::Windows && pfad.endsWith(u':')))
        return pfad;
    return kurz(pfad + trennerVon(art));
}

bool LaufwerkBenutzbar(QChar)
{
    return false;
}

DateiPfadType VerzeichnisPruefen(QStringView pfadText)
{
    QString pfad = kurz(pfadText);
    // A trailing "/" is dropped before the folder test only from paths of four or more characters.
    if (pfad.size() >= 4 && pfad.endsWith(u'/'))
        pfad.chop(1);
    if (!pfad.isEmpty() && QFileInfo(pfad).isDir())
        return BackslashAnhaengen(pfad);
    // Any path that is not an existing folder is replaced by the current folder.
    return BackslashAnhaengen(QDir::currentPath());
}

bool SpeicherHolen(void *&adresse, t_SpeicherHandle &handle, qint64 groesse)
{
    adresse = nullptr;
    handle = {};
    // Negative sizes and sizes beyond size_t fail, with both outputs already reset.
    if (groesse < 0 || static_cast<quint64>(groesse) > SIZE_MAX)
        return false;
    // malloc(0) may give null; a block of one byte keeps "true" meaning "an address".
    void *block = std::malloc(groesse > 0 ? static_cast<std::size_t>(groesse) : 1);
    if (!block)
        return false;
    handle.block = block;
    adresse = block;
    return true;
}

void SpeicherFreigeben(t_SpeicherHandle handle)
{
    // std::free does nothing for a null block.
    std::free(handle.block);
}

QRegularExpression DateiMaskenAusdruck(QStringView muster, Qt::CaseSensitivity gross)
{
    QString ausdruck;
    for (const QChar c : muster) {
        // * becomes any run and ? one character; every other character is escaped to match
        // literally.
        if (c == u'*')
            ausdruck += QStringLiteral(".*");
        else if (c == u'?')
            ausdruck += u'.';
        else
            ausdruck += QRegularExpression::escape(QString(c));
    }
    // Chopping four characters removes the escaped dot and the ".*" of the final star. A mask
    // ending in ".*" then also matches names without an extension: "*.*" matches "README".
    if (muster.endsWith(u".*"))
        ausdruck = ausdruck.chopped(4) + QStringLiteral("(?:\\..*)?");
    QRegularExpression::PatternOptions optionen = QRegularExpression::DotMatchesEverythingOption;
    if (gross == Qt::CaseInsensitive)
        optionen |= QRegularExpression::CaseInsensitiveOption;
    // The pattern is anchored, so the whole name must match, and DotMatchesEverything lets * span
    // line breaks as well.
    return QRegularExpression(QRegularExpression::anchoredPattern(ausdruck), optionen);
}

QString NichtSpeicherbareZeichen(const QString &text)
{
    const QString fremd = win1252::unrepresentableCharacters(text);
    // Empty when every character fits Windows-1252; otherwise the message lists the characters
    // that do not.
    if (fremd.isEmpty())
        return {};
    return QStringLiteral("Zeichen, die nicht gespeichert werden können: ") + fremd;
}
