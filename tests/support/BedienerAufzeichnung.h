#pragma once

#include "Bediener.h"

#include <QList>

// A recording operator: installed for its lifetime (the operator before it comes back at
// its end), it notes every message box, beep and dialog request and answers from the
// scripted answers, in order. Without a scripted answer a message box gets its standard
// button (or its first one) and a file dialog counts as cancelled.
class t_BedienerAufzeichnung final : public t_Bediener {
public:
    enum class Art { Nachricht, Piepen, DateiOeffnen, DateiSpeichern, OrdnerWaehlen, NachVorne };

    struct Eintrag {
        Art art;
        t_Nachricht nachricht;   // for Nachricht
        t_DateiAnfrage anfrage;  // for the dialogs
        t_Knopf antwort = kn_Keiner;
    };

    t_BedienerAufzeichnung();
    ~t_BedienerAufzeichnung() override;
    t_BedienerAufzeichnung(const t_BedienerAufzeichnung &) = delete;
    t_BedienerAufzeichnung &operator=(const t_BedienerAufzeichnung &) = delete;

    t_Knopf Nachricht(const t_Nachricht &nachricht) override;
    void Piepen() override;
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &anfrage) override;
    void NachVorne() override;

    QList<t_Knopf> antworten;            // for message boxes
    QList<t_DateiAntwort> dateiAntworten; // for the three dialogs
    QList<Eintrag> eintraege;

    // The texts of all message boxes shown, in order.
    [[nodiscard]] QStringList texte() const;
    [[nodiscard]] int anzahl(Art art) const;

private:
    DienstGuard<t_Bediener> m_installiert{*this};
    t_DateiAntwort dialog(Art art, const t_DateiAnfrage &anfrage);
};
