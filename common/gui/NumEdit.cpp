/*
 * Implements the numeric line edit. A typed character must first pass IsValidChar and then the
 * length rules (MaxLaenge and the number of decimals). The decimal separator is inserted on its
 * own once the integer part is full. A paste is cut to the free room. Leaving the field parses the
 * text with the locale and stores it in m_value. When the value lies within Min..Max, or both are
 * 0, the text is reformatted and OnExit is emitted. FestkommaText builds the text from m_precision
 * significant digits and m_digits decimals.
 */
#include "NumEdit.h"

#include "Bediener.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Character codes that key events deliver as text for Backspace and Enter.
constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);
// A double holds no more significant decimal digits than these.
constexpr int kDoubleStellen = 15;

// Numbers are written and parsed without group separators, so a thousands separator is neither
// produced nor accepted.
QLocale zahlLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

QString FestkommaText(double wert, int precision, int digits)
{
    const QLocale locale = zahlLocale();
    // A precision of 0 or above 15 means the full 15 significant digits. digits is kept within 0
    // to 18.
    const int stellen = (precision <= 0 || precision > kDoubleStellen) ? kDoubleStellen : precision;
    digits = std::clamp(digits, 0, 18);
    // Infinity and NaN are written as the locale spells them.
    if (!std::isfinite(wert))
        return locale.toString(wert);
    // Rounded to the significant digits first, so that the exponent tells how many digits
    // the integer part has after rounding (9.99 with two digits is 10).
    const QString wissenschaftlich = QString::number(wert, 'e', stellen - 1);
    const double gerundet = wissenschaftlich.toDouble();
    const int exponent = wissenschaftlich.mid(wissenschaftlich.indexOf(u'e') + 1).toInt();
    // When the integer part is wider than the significant digits, the number is written in E
    // notation. For example, 123456 with precision 3 gives 1.23e+05, exponent 5, and 6 > 3, so the
    // mantissa gets 2 decimals. Zero is always written in fixed notation.
    if (gerundet != 0 && exponent + 1 > stellen)
        return locale.toString(gerundet, 'E', stellen - 1);
    // Otherwise the number is written in fixed notation. For example, 3.14159 with precision 3
    // rounds to 3.14 and with digits 4 prints 3.1400 with the locale's separator.
    return locale.toString(gerundet, 'f', digits);
}

TNumEdit::TNumEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void TNumEdit::SetPrecision(int precision)
{
    // Clamped to 0..255. Setting the same value again does not reformat the text.
    precision = std::clamp(precision, 0, 255);
    if (precision == m_precision)
        return;
    m_precision = precision;
    Formatieren();
}

void TNumEdit::SetDigits(int digits)
{
    digits = std::clamp(digits, 0, 255);
    if (digits == m_digits)
        return;
    m_digits = digits;
    Formatieren();
}

// An unchanged value leaves the text, and any typing in it, alone.
void TNumEdit::SetValue(double value)
{
    if (value == m_value)
        return;
    m_value = value;
    Formatieren();
}

void TNumEdit::Formatieren()
{
    setText(FestkommaText(m_value, m_precision, m_digits));
}

QChar TNumEdit::Komma() const
{
    // The decimal separator of the default locale, the same locale zahlLocale parses with.
    return QLocale().decimalPoint().front();
}

int TNumEdit::MaxLaenge() const
{
    // With decimals, the text may hold precision characters plus the separator, and 0 means no
    // limit. For example, precision 5 with digits 2 allows 6 characters, such as 123,45.
    return m_digits > 0 ? m_precision + 1 : m_precision;
}

bool TNumEdit::IsValidChar(QChar c)
{
    // OhneKomma is recomputed only when decimals are allowed. With digits 0 it keeps its current
    // value, and that value decides whether a separator may be typed.
    if (m_digits > 0)
        OhneKomma = !text().contains(Komma());
    // Only ASCII digits pass; digits of other scripts are refused.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    // Signs and '*' pass. A '*' standing alone is read as 0 when the field is left.
    if (c == u'+' || c == u'-' || c == u'*')
        return true;
    if (c == Komma())
        return OhneKomma;
    // Other control characters, such as Backspace, pass. Enter does not, and neither does any
    // other printable character.
    return c.unicode() < 32 && c != kEnter;
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    // A paste goes through Einfuegen, so it is cut to the free room.
    if (event->matches(QKeySequence::Paste)) {
        Einfuegen(QApplication::clipboard()->text());
        return;
    }
    // Keys without a character (arrows, Home, Delete) and shortcuts are the line edit's
    // own; only typed characters pass the filter.
    const QString zeichen = event->text();
    const bool kuerzel = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Character 127 (DEL) also goes to the line edit unfiltered.
    if (zeichen.isEmpty() || kuerzel || zeichen.front().unicode() == 127) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    KeyPress(event, zeichen.front());
}

void TNumEdit::KeyPress(QKeyEvent *event, QChar c)
{
    event->accept();
    if (!IsValidChar(c)) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    const qsizetype komma = text().indexOf(Komma());
    // Replacing a selection or typing before the separator skips the decimals check and the
    // automatic separator.
    if (hasSelectedText() || (komma >= 0 && cursorPosition() <= komma)) {
        Einlassen(event, c);
        return;
    }
    // When the decimals are full, only Backspace is accepted. For example, with digits 2 and the
    // text 12,34, index 2 gives 5 - 2 - 1 = 2 decimals, so any other character is refused.
    const bool stellenVoll = m_digits > 0 && komma >= 0 && text().size() - komma - 1 == m_digits;
    if (stellenVoll && c != kBackspace) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    // A digit or sign typed when the integer part is full gets the separator first.
    if (c != kBackspace && c != Komma())
        KommaEinfuegen();
    Einlassen(event, c);
}

void TNumEdit::KommaEinfuegen()
{
    // The separator is added only when the text holds exactly precision minus digits characters.
    // For example, with precision 5 and digits 2, the text 123 becomes 123, before the next digit
    // is let in.
    if (m_digits <= 0 || text().contains(Komma()) || text().size() != m_precision - m_digits)
        return;
    setText(text() + Komma());
    OhneKomma = false;
    // The cursor moves to the end, so the typed character follows the separator.
    end(false);
}

void TNumEdit::Einlassen(QKeyEvent *event, QChar c)
{
    const int max = MaxLaenge();
    // Printable characters are refused at the length limit unless they replace a selection.
    // Control characters such as Backspace always reach the line edit here.
    if (c.unicode() >= 32 && max > 0 && !hasSelectedText() && text().size() >= max) {
        t_Bediener::Instanz().Piepen();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNumEdit::Einfuegen(const QString &neu)
{
    const int max = MaxLaenge();
    if (max == 0) {
        insert(neu);
        return;
    }
    // The room left once the selection is replaced. For example, max 6 with the text 1234 and 12
    // selected leaves 6 - (4 - 2) = 4 characters of the pasted text.
    const qsizetype platz = max - (text().size() - selectedText().size());
    insert(neu.left(std::max<qsizetype>(platz, 0)));
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A mouse click keeps the cursor where it was clicked. Focus gained any other way selects all
    // or deselects, depending on AutoSelect.
    if (event->reason() == Qt::MouseFocusReason)
        return;
    if (AutoSelect)
        selectAll();
    else
        deselect();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Only a move of the focus to another control counts as leaving the field; another
    // window coming to the front or a popup menu does not.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    CMExit();
}

void TNumEdit::CMExit()
{
    const QString t = text();
    // An empty text or a '*' alone stores 0 and emits OnExit without a range check or
    // reformatting.
    if (t.isEmpty() || t == u"*") {
        m_value = 0;
        emit OnExit();
        return;
    }
    bool ok = false;
    const double wert = zahlLocale().toDouble(t.trimmed(), &ok);
    if (!ok) {
        // The focus comes back once the move that took it away is complete.
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        return;
    }
    m_value = wert;
    // Min and Max both 0 mean no limits. A value outside the limits is still stored in m_value,
    // but the text is not reformatted and OnExit is not emitted.
    if ((Min == 0 && Max == 0) || (Min <= wert && wert <= Max)) {
        Formatieren();
        emit OnExit();
    }
}
