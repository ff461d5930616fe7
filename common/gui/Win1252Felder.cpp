#include "Win1252Felder.h"

#include "Bediener.h"
#include "Win1252.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <QWidget>

#include <optional>

namespace {

// Refuses every text with a character outside Windows-1252. A refused edit leaves the
// field as it was (QLineEdit undoes it); a text set by the program is kept as it is and
// left to Win1252FelderPruefen.
class TWin1252Validator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &text, int & /*pos*/) const override
    {
        return win1252::isRepresentable(text) ? Acceptable : Invalid;
    }
};

// The characters of the text that Windows-1252 does not hold, each once, in their order;
// a character outside the basic plane stays whole.
QString FremdeZeichen(const QString &text)
{
    QString fremd;
    for (const char32_t zeichen : text.toUcs4()) {
        const QString z = QString::fromUcs4(&zeichen, 1);
        if (!win1252::isRepresentable(z) && !fremd.contains(z)) {
            if (!fremd.isEmpty())
                fremd += u' ';
            fremd += z;
        }
    }
    return fremd;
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
        edit->setValidator(new TWin1252Validator(edit));
    }
}

bool Win1252FelderPruefen(QWidget *form)
{
    for (QWidget *feld : form->findChildren<QWidget *>()) {
        const std::optional<QString> text = AenderbarerText(feld);
        if (!text || win1252::isRepresentable(*text))
            continue;
        const QString meldung = QStringLiteral("Der Text enthält Zeichen, die nicht gespeichert werden können: %1")
                                    .arg(FremdeZeichen(*text));
        t_Bediener::Instanz().Nachricht({meldung, {}, t_Symbol::Warnung, kn_Ok, kn_Ok});
        feld->setFocus();
        return false;
    }
    return true;
}
