#include "Win1252Felder.h"

#include "Bediener.h"
#include "KR_Text.h"
#include "Win1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QValidator>
#include <QWidget>

#include <optional>
#include <utility>

namespace {

// Refuses every text with a character outside Windows-1252. A refused edit leaves the
// field as it was (QLineEdit undoes it); a text set by the program is kept as it is and
// left to Win1252FelderPruefen. The text refused last is kept for the field's sign.
class TWin1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int & /*pos*/) const override
    {
        if (win1252::isRepresentable(text)) {
            m_abgelehnt.clear();
            return Acceptable;
        }
        m_abgelehnt = text;
        return Invalid;
    }
    // The text refused last, once: a later refusal for another reason (the maximum
    // length) finds none.
    [[nodiscard]] QString AbgelehntNehmen() { return std::exchange(m_abgelehnt, QString()); }

private:
    mutable QString m_abgelehnt;
};

// A typed or pasted text that the field refused: a beep, and a tool tip at the field
// says why. A masked field names no character, so that the tip shows nothing of a
// password.
void EingabeAbgelehnt(QLineEdit *edit, TWin1252Validator &validator)
{
    // The field also refuses text beyond its maximum length; that is not this refusal.
    const QString fremd = win1252::unrepresentableCharacters(validator.AbgelehntNehmen());
    if (fremd.isEmpty())
        return;
    t_Bediener::Instanz().Piepen();
    QString hinweis = QStringLiteral("Zeichen, die nicht gespeichert werden können, werden nicht angenommen");
    hinweis += edit->echoMode() == QLineEdit::Normal ? QStringLiteral(": ") + fremd : QStringLiteral(".");
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), hinweis, edit);
}

// The text of a field the operator can change (enabled, not read-only), else none.
std::optional<QString> AenderbarerText(const QWidget *feld)
{
    if (!feld->isEnabled())
        return std::nullopt;
    if (const auto *edit = qobject_cast<const QLineEdit *>(feld); edit && !edit->isReadOnly())
        return edit->text();
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(feld); memo && !memo->isReadOnly())
        return memo->toPlainText();
    return std::nullopt;
}

} // namespace

void Win1252FelderBegrenzen(QWidget *form)
{
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (edit->validator() || !edit->inputMask().isEmpty())
            continue;
        auto *validator = new TWin1252Validator(edit);
        edit->setValidator(validator);
        QObject::connect(edit, &QLineEdit::inputRejected, edit,
                         [edit, validator] { EingabeAbgelehnt(edit, *validator); });
    }
}

bool Win1252FelderPruefen(QWidget *form)
{
    for (QWidget *feld : form->findChildren<QWidget *>()) {
        const std::optional<QString> text = AenderbarerText(feld);
        if (!text || win1252::isRepresentable(*text))
            continue;
        const QString meldung = QStringLiteral("Der Text enthält ") + NichtSpeicherbareZeichen(*text);
        t_Bediener::Instanz().Nachricht({meldung, {}, t_Symbol::Warnung, kn_Ok, kn_Ok});
        feld->setFocus();
        return false;
    }
    return true;
}
