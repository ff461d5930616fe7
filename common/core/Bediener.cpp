/*
 * Supplies the fallback operator that Dienst<t_Bediener>::Standard hands out, the rule by which an
 * unasked box is answered, the conversion of Windows dialog filters to Qt filters, and the
 * shorthand boxes. The silent operator answers every message through StandardAntwort, so the
 * shorthands decide its answers through the buttons and standard button they pass.
 */
#include "Bediener.h"

namespace {

// Answers without asking anybody: used before the windows install theirs, so that work
// without an operator never blocks on a dialog.
class StillerBediener final : public t_Bediener {
public:
    t_Knopf Nachricht(const t_Nachricht &n) override { return StandardAntwort(n); }
    void Piepen() override {}
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &) override { return {}; }
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &) override { return {}; }
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &) override { return {}; }
    void NachVorne() override {}
    [[nodiscard]] bool Anwesend() const override { return false; }
};

} // namespace

template <>
t_Bediener &Dienst<t_Bediener>::Standard()
{
    // A function-local static, built on the first call; every call returns this same object.
    static StillerBediener still;
    return still;
}

t_Knopf StandardAntwort(const t_Nachricht &n)
{
    if (n.standard != kn_Keiner)
        return n.standard;
    // Tests the button bits from the lowest upward, so for kn_Ja|kn_Nein (4|8) bits 1 and 2 fail
    // and 4 gives kn_Ja; with no buttons the loop never runs.
    for (unsigned bit = 1; bit != 0 && bit <= n.knoepfe; bit <<= 1) {
        if (n.knoepfe & bit)
            return static_cast<t_Knopf>(bit);
    }
    return kn_Abbrechen;
}

QStringList DialogFilter(const QString &windowsFilter)
{
    const QStringList teile = windowsFilter.split(u'|');
    QStringList filter;
    // Walks description/pattern pairs; a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString text = teile[i].trimmed();
        // "Tasklisten (*.TLI)" loses its bracket here and gets it back from the patterns below.
        if (text.endsWith(u')') && text.contains(u'('))
            text = text.left(text.lastIndexOf(u'(')).trimmed();
        QStringList muster = teile[i + 1].split(u';', Qt::SkipEmptyParts);
        // On Windows "*.*" lists every file; here it would leave out names without a dot.
        for (QString &m : muster) {
            if (m == u"*.*")
                m = QStringLiteral("*");
        }
        filter.append(text + QStringLiteral(" (") + muster.join(u' ') + u')');
    }
    return filter;
}

t_Knopf t_Bediener::Frage(const QString &text, const QString &titel, t_Knoepfe knoepfe)
{
    // kn_Keiner as standard lets the silent operator pick the lowest button, kn_Ja for the default
    // Ja|Nein.
    return Nachricht({text, titel, t_Symbol::Frage, knoepfe, kn_Keiner});
}

void t_Bediener::Information(const QString &text, const QString &titel)
{
    Nachricht({text, titel, t_Symbol::Information, kn_Ok, kn_Ok});
}

void t_Bediener::Fehlermeldung(const QString &text, const QString &titel)
{
    Nachricht({text, titel, t_Symbol::Fehler, kn_Ok, kn_Ok});
}
