/*
 * Checks TNumEdit, a line edit for numbers, and FestkommaText, which writes a value rounded to a
 * number of significant digits with a fixed number of decimals and the locale's separator.
 * Formatting is checked directly under a German and an English locale set by LocaleGuard. Typing,
 * pasting and leaving the field go through Fenster, a shown and activated window whose second edit
 * takes the focus away, with keys sent by QTest. t_BedienerAufzeichnung counts the beeps for
 * refused keys and a QSignalSpy counts OnExit; each case builds a fresh window, so no focus or
 * text carries over.
 */
#include "NumEdit.h"

#include "BedienerAufzeichnung.h"
#include "LocaleGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// German writes the decimal separator as a comma, US English as a point; the tests rely on each
// locale refusing the other's separator.
const QLocale kDeutsch(QLocale::German, QLocale::Germany);
const QLocale kEnglisch(QLocale::English, QLocale::UnitedStates);

// A window with the numeric edit and a plain edit that the focus can move to.
class Fenster {
public:
    Fenster()
    {
        auto *layout = new QVBoxLayout(&fenster);
        edit = new TNumEdit(&fenster);
        anderes = new QLineEdit(&fenster);
        layout->addWidget(edit);
        layout->addWidget(anderes);
        fenster.show();
        QApplication::setActiveWindow(&fenster);
        // Focus and hasFocus depend on the window being active, so the constructor waits until it
        // is.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
    }

    // Puts the focus into the edit with the text and the caret at the position (-1: the end).
    void betreten(const QString &text, int caret = -1)
    {
        // Mouse focus, because entering by keyboard selects the whole text and the first typed key
        // would replace it.
        edit->setFocus(Qt::MouseFocusReason);
        edit->setText(text);
        // A caret of -1 stands for the end of the text.
        edit->setCursorPosition(caret < 0 ? int(text.size()) : caret);
    }

    // Moves the focus on and lets a focus that comes back arrive.
    void verlassen()
    {
        anderes->setFocus(Qt::TabFocusReason);
        // The edit handles leaving in events and may take the focus back; processing them lets
        // hasFocus show the result.
        QApplication::processEvents();
    }

    QWidget fenster;
    TNumEdit *edit = nullptr;
    QLineEdit *anderes = nullptr;
};

// Types the keys: "\b" is Backspace, "\r" Enter, every other character itself.
void tippen(QWidget *w, const QString &tasten)
{
    for (QChar c : tasten) {
        // Backspace and Enter need their key codes; every other character is sent alone, so each
        // one passes the key filter by itself.
        if (c == u'\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == u'\r')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClicks(w, QString(c));
    }
}

} // namespace

TEST(FestkommaText, RoundsToPrecisionAndWritesTheDecimals)
{
    // Precision counts significant digits, digits the decimals written. 123.456 at precision 4
    // rounds to 123.5 and is written with two decimals as 123,50; 9.96 at precision 2 becomes 10
    // and is written 10,0. When the rounded integer part has more digits than the precision
    // allows, exponent form follows: -99.9 at precision 2 rounds to -100, three digits, giving
    // -1,0E+02.
    const struct {
        double wert;
        int precision;
        int digits;
        const char *deutsch;
        const char *englisch;
    } kFaelle[] = {
        {2, 10, 0, "2", "2"},
        {2.5, 10, 2, "2,50", "2.50"},
        {0, 5, 2, "0,00", "0.00"},
        {-12.345, 10, 1, "-12,3", "-12.3"},
        {123.456, 4, 2, "123,50", "123.50"},
        {9.96, 2, 1, "10,0", "10.0"},
        {65535, 10, 0, "65535", "65535"},
        {1234567.5, 10, 1, "1234567,5", "1234567.5"},
        {1234.5, 0, 1, "1234,5", "1234.5"},      // precision 0: all digits of the double
        {123456, 3, 0, "1,23E+05", "1.23E+05"},  // the integer part does not fit
        {-99.9, 2, 0, "-1,0E+02", "-1.0E+02"},
    };
    for (const auto &f : kFaelle) {
        {
            // The inner block ends the German guard before the English one is set.
            const LocaleGuard locale(kDeutsch);
            EXPECT_EQ(FestkommaText(f.wert, f.precision, f.digits), QString::fromLatin1(f.deutsch)) << f.wert;
        }
        const LocaleGuard locale(kEnglisch);
        EXPECT_EQ(FestkommaText(f.wert, f.precision, f.digits), QString::fromLatin1(f.englisch)) << f.wert;
    }
}

TEST(NumEdit, PropertiesFormatTheTextAndLimitItsLength)
{
    const LocaleGuard locale(kDeutsch);
    TNumEdit edit;
    edit.SetPrecision(10);
    // A fresh edit holds 0, written without decimals.
    EXPECT_EQ(edit.text(), QStringLiteral("0"));
    edit.SetValue(2);
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    edit.SetDigits(2);
    // Setting the decimals rewrites the current value at once.
    EXPECT_EQ(edit.text(), QStringLiteral("2,00"));
    edit.setText(QStringLiteral("x"));
    // Only a change of value rewrites the text, so setting the same value keeps "x".
    edit.SetValue(2); // unchanged: the text stays
    EXPECT_EQ(edit.text(), QStringLiteral("x"));
    // A text longer than the typing limit (4) is set whole.
    edit.SetPrecision(3);
    // Rounded to three significant digits, -123.25 becomes -123 and gets two decimals, seven
    // characters in all.
    edit.SetValue(-123.25);
    EXPECT_EQ(edit.text(), QStringLiteral("-123,00"));
}

TEST(NumEdit, KeyFilter)
{
    // Each case sets precision and decimals, enters a start text with the caret placed, types and
    // checks text and beeps. Precision 5 with 2 decimals leaves three integer places: typing 12345
    // gives 123,45, the separator put in after the third digit, and a sixth digit is refused with
    // a beep. Letters and Enter beep and change nothing; a separator needs a digit before it and
    // comes only once; precision 0 sets no length limit.
    const struct {
        const char *name;
        QLocale locale;
        int precision;
        int digits;
        const char16_t *start;
        int caret; // -1: at the end
        const char16_t *tasten;
        const char16_t *text;
        int piepser;
    } kFaelle[] = {
        {"letter and Enter", kDeutsch, 10, 0, u"12", -1, u"a\rx", u"12", 3},
        {"digits and signs", kDeutsch, 10, 0, u"", -1, u"+-*09", u"+-*09", 0},
        {"no separator without digits", kDeutsch, 10, 0, u"1", -1, u",", u"1", 1},
        {"separator only once", kDeutsch, 10, 2, u"", -1, u"1,2,", u"1,2", 1},
        {"decimal places full", kDeutsch, 10, 2, u"12,5", -1, u"78", u"12,57", 1},
        {"backspace when full", kDeutsch, 10, 2, u"12,57", -1, u"\b", u"12,5", 0},
        {"before the separator", kDeutsch, 10, 2, u"12,57", 0, u"99", u"9912,57", 0},
        {"separator inserted", kDeutsch, 5, 2, u"", -1, u"12345", u"123,45", 0},
        {"nothing after the last place", kDeutsch, 5, 2, u"", -1, u"123456", u"123,45", 1},
        {"typed separator not doubled", kDeutsch, 5, 2, u"", -1, u"123,4", u"123,4", 0},
        {"integer length limit", kDeutsch, 3, 0, u"", -1, u"1234", u"123", 1},
        {"precision 0 has no limit", kDeutsch, 0, 0, u"", -1, u"123456789012345678901234567890",
         u"123456789012345678901234567890", 0},
        {"point in an English locale", kEnglisch, 10, 2, u"", -1, u"1.5,", u"1.5", 1},
        {"comma refused in English", kEnglisch, 10, 2, u"1", -1, u",", u"1", 1},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        const LocaleGuard locale(f.locale);
        // Built before the window, so it records the beeps of this case only.
        t_BedienerAufzeichnung bediener;
        Fenster w;
        // Precision and decimals are set before the text is entered, so the filter works under
        // them.
        w.edit->SetPrecision(f.precision);
        w.edit->SetDigits(f.digits);
        w.betreten(QString::fromUtf16(f.start), f.caret);
        tippen(w.edit, QString::fromUtf16(f.tasten));
        EXPECT_EQ(w.edit->text(), QString::fromUtf16(f.text));
        EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), f.piepser);
    }
}

TEST(NumEdit, SelectedTextIsReplacedWhateverThePlaces)
{
    const LocaleGuard locale(kDeutsch);
    t_BedienerAufzeichnung bediener;
    Fenster w;
    w.edit->SetPrecision(10);
    w.edit->SetDigits(2);
    w.betreten(QStringLiteral("12,57"));
    // Selects "57", the two decimals after "12,".
    w.edit->setSelection(3, 2);
    tippen(w.edit, QStringLiteral("9"));
    // The selection is replaced although both decimal places were full, and no beep sounds.
    EXPECT_EQ(w.edit->text(), QStringLiteral("12,9"));
    EXPECT_EQ(bediener.anzahl(t_BedienerAufzeichnung::Art::Piepen), 0);
}

TEST(NumEdit, PasteIsCutToTheLimit)
{
    const LocaleGuard locale(kDeutsch);
    Fenster w;
    w.edit->SetPrecision(4);
    w.betreten(QStringLiteral("1"));
    QApplication::clipboard()->setText(QStringLiteral("23456"));
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    // The pasted text is cut after the fourth digit, not refused whole.
    EXPECT_EQ(w.edit->text(), QStringLiteral("1234"));
}

TEST(NumEdit, LeavingTheField)
{
    // Each case starts from the value 42 and leaves the field with the typed text. Text that is no
    // number under the locale, such as two separators or a lone sign, keeps 42, sends no OnExit
    // and takes the focus back. A number outside Min and Max becomes the value but sends no
    // OnExit; one inside is rewritten with the decimals and sends it. Min and Max both 0 set no
    // range; "*" and an empty text give 0 and send OnExit.
    const struct {
        const char *name;
        QLocale locale;
        int digits;
        double min;
        double max;
        const char16_t *getippt;
        const char16_t *text;
        double wert;
        bool onExit;
        bool fokusZurueck;
    } kFaelle[] = {
        {"star", kDeutsch, 0, 1, 65535, u"*", u"*", 0, true, false},
        {"empty", kDeutsch, 0, 1, 65535, u"", u"", 0, true, false},
        {"in range", kDeutsch, 0, 1, 65535, u"7", u"7", 7, true, false},
        {"in range with places", kDeutsch, 2, 1, 65535, u"7,5", u"7,50", 7.5, true, false},
        {"below the range", kDeutsch, 0, 1, 65535, u"0", u"0", 0, false, false},
        {"above the range", kDeutsch, 2, 1, 99, u"100,5", u"100,5", 100.5, false, false},
        {"no range", kDeutsch, 2, 0, 0, u"-3", u"-3,00", -3, true, false},
        {"two separators", kDeutsch, 2, 0, 0, u"1,2,3", u"1,2,3", 42, false, true},
        {"point is no separator in German", kDeutsch, 2, 0, 0, u"2.5", u"2.5", 42, false, true},
        {"only a sign", kDeutsch, 0, 0, 0, u"-", u"-", 42, false, true},
        {"point in English", kEnglisch, 2, 1, 10, u"2.5", u"2.50", 2.5, true, false},
        {"comma is no separator in English", kEnglisch, 2, 0, 0, u"2,5", u"2,5", 42, false, true},
    };
    for (const auto &f : kFaelle) {
        SCOPED_TRACE(f.name);
        const LocaleGuard locale(f.locale);
        Fenster w;
        w.edit->SetPrecision(10);
        w.edit->SetDigits(f.digits);
        w.edit->SetValue(42);
        w.edit->Min = f.min;
        w.edit->Max = f.max;
        // Counts OnExit from before the edit is entered.
        QSignalSpy exits(w.edit, &TNumEdit::OnExit);
        w.betreten(QString::fromUtf16(f.getippt));
        w.verlassen();
        EXPECT_EQ(w.edit->text(), QString::fromUtf16(f.text));
        EXPECT_DOUBLE_EQ(w.edit->Value(), f.wert);
        EXPECT_EQ(exits.count(), f.onExit ? 1 : 0);
        // Only unreadable text keeps the focus in the edit.
        EXPECT_EQ(w.edit->hasFocus(), f.fokusZurueck);
    }
}

TEST(NumEdit, EnteringByKeyboardSelectsAllButNotByMouse)
{
    Fenster w;
    w.edit->setText(QStringLiteral("123"));
    // The focus moves away first, so each setFocus is a real entry into the edit.
    w.anderes->setFocus();
    w.edit->setFocus(Qt::OtherFocusReason);
    // OtherFocusReason selects the whole text like a keyboard entry; only mouse focus does not.
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("123"));
    w.anderes->setFocus();
    w.edit->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(w.edit->hasSelectedText());
    w.anderes->setFocus();
    w.edit->AutoSelect = false;
    w.edit->setFocus(Qt::TabFocusReason);
    // With AutoSelect off, even entering by Tab selects nothing.
    EXPECT_FALSE(w.edit->hasSelectedText());
}
