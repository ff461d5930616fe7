#pragma once

#include <QLineEdit>
#include <QString>

// The text of a number in fixed-point notation as the numeric edit shows it: rounded to
// `precision` significant digits (0: as many as a double holds), then written with
// `digits` decimal places, the locale's decimal separator (QLocale()) and no group
// separators: 2.5 with precision 10 and digits 2 gives "2,50" in a German locale. A
// number whose integer part has more digits than `precision` is written in exponent
// notation with `precision` significant digits ("1,23E+05").
QString FestkommaText(double wert, int precision, int digits);

// A single-line edit for numbers. It lets only digits, "+", "-", "*", control keys and
// one decimal separator (the locale's, while `Digits` > 0) through, refuses more than
// `Digits` decimal places, inserts the separator itself when the integer part is full,
// and formats its text as a fixed-point number when the focus leaves it. Refused keys
// beep through the operator interface.
//
// Leaving the field: an empty text or "*" counts as 0. A text that is no number keeps the
// focus in the field, without a message. A number in the range `Min`..`Max` (or any
// number while both are 0) is formatted and OnExit is emitted; a number outside the range
// stays as typed, becomes `Value`, and OnExit is not emitted.
//
// In a Designer form set the own properties with stdset="0", as the setters keep their
// own names: <property name="Precision" stdset="0"><number>10</number></property>.
class TNumEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(int Digits READ Digits WRITE SetDigits)
    Q_PROPERTY(double Min MEMBER Min)
    Q_PROPERTY(double Max MEMBER Max)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(bool AutoSelect MEMBER AutoSelect)

public:
    explicit TNumEdit(QWidget *parent = nullptr);

    [[nodiscard]] int Precision() const { return m_precision; }
    [[nodiscard]] int Digits() const { return m_digits; }
    [[nodiscard]] double Value() const { return m_value; }

    // Significant digits (0 to 255) of the formatted text and, with Digits, the longest
    // text that can be typed: Precision + 1 while Digits > 0, else Precision (0: no
    // limit). Changing it formats the text.
    void SetPrecision(int precision);
    // Decimal places (0 to 255); 0 is integer input. Changing it formats the text.
    void SetDigits(int digits);
    // Changing the value formats the text.
    void SetValue(double value);

    // The range checked when the focus leaves; Min = Max = 0 is no range.
    double Min = 0;
    double Max = 0;
    // Entering the field by keyboard or program (not by mouse) selects its text.
    bool AutoSelect = true;

signals:
    // The focus left the field with an accepted text (see above).
    void OnExit();

protected:
    // Whether a typed character may enter the field at all.
    virtual bool IsValidChar(QChar c);

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void KeyPress(QKeyEvent *event, QChar c);
    void KommaEinfuegen();
    void CMExit();
    // Lets the key into the field unless the text is at its longest.
    void Einlassen(QKeyEvent *event, QChar c);
    void Einfuegen(const QString &text);
    void Formatieren();
    [[nodiscard]] QChar Komma() const;
    [[nodiscard]] int MaxLaenge() const;

    int m_precision = 0;
    int m_digits = 0;
    double m_value = 0;
    // While Digits > 0: the text holds no decimal separator.
    bool OhneKomma = false;
};
