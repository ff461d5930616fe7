#pragma once

#include "Bediener.h"

// The operator interface on Qt's message boxes and the (non-native) file dialogs, each
// above the window that opens it (DialogEltern).
class TQtBediener final : public t_Bediener {
public:
    t_Knopf Nachricht(const t_Nachricht &nachricht) override;
    void Piepen() override;
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &anfrage) override;
    void NachVorne() override;
};
