/*
 * Each operator call is appended to eintraege, and replies are taken from the front of the
 * scripted queues. A message box therefore consumes one entry of antworten. Each of the three file
 * dialogs consumes one entry of dateiAntworten, shared between them in call order.
 */
#include "BedienerAufzeichnung.h"

t_BedienerAufzeichnung::t_BedienerAufzeichnung() = default;

t_BedienerAufzeichnung::~t_BedienerAufzeichnung() = default;

t_Knopf t_BedienerAufzeichnung::Nachricht(const t_Nachricht &n)
{
    // takeFirst uses each scripted answer once. StandardAntwort supplies the reply once the queue
    // is empty.
    const t_Knopf antwort = antworten.isEmpty() ? StandardAntwort(n) : antworten.takeFirst();
    eintraege.append({Art::Nachricht, n, {}, antwort});
    return antwort;
}

void t_BedienerAufzeichnung::Piepen()
{
    // A beep has no answer, so its entry holds kn_Keiner.
    eintraege.append({Art::Piepen, {}, {}, kn_Keiner});
}

t_DateiAntwort t_BedienerAufzeichnung::dialog(Art art, const t_DateiAnfrage &anfrage)
{
    // The request is recorded even when no scripted answer is left. In that case a default
    // t_DateiAntwort is returned.
    eintraege.append({art, {}, anfrage, kn_Keiner});
    return dateiAntworten.isEmpty() ? t_DateiAntwort{} : dateiAntworten.takeFirst();
}

t_DateiAntwort t_BedienerAufzeichnung::DateiOeffnen(const t_DateiAnfrage &anfrage)
{
    return dialog(Art::DateiOeffnen, anfrage);
}

t_DateiAntwort t_BedienerAufzeichnung::DateiSpeichern(const t_DateiAnfrage &anfrage)
{
    return dialog(Art::DateiSpeichern, anfrage);
}

t_DateiAntwort t_BedienerAufzeichnung::OrdnerWaehlen(const t_DateiAnfrage &anfrage)
{
    return dialog(Art::OrdnerWaehlen, anfrage);
}

void t_BedienerAufzeichnung::NachVorne()
{
    eintraege.append({Art::NachVorne, {}, {}, kn_Keiner});
}

// Only Nachricht entries hold a text; beeps and dialogs are left out.
QStringList t_BedienerAufzeichnung::texte() const
{
    QStringList out;
    for (const Eintrag &e : eintraege) {
        if (e.art == Art::Nachricht)
            out.append(e.nachricht.text);
    }
    return out;
}

int t_BedienerAufzeichnung::anzahl(Art art) const
{
    int n = 0;
    for (const Eintrag &e : eintraege)
        n += e.art == art ? 1 : 0;
    return n;
}
