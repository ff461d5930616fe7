#pragma once

#include "Bediener.h"

// The operator every test program runs with unless a test installs another: a message box,
// beep or dialog that reaches it was not expected, so it fails the running test (or the
// program, outside a test) with what was asked, and answers as the silent operator does.
// A test that expects messages installs the recording operator t_BedienerAufzeichnung.
// Among the things that arrive here is an exception that escaped a slot or event handler:
// the application object shows it as an error box.
class t_BedienerStreng final : public t_Bediener {
public:
    t_Knopf Nachricht(const t_Nachricht &nachricht) override;
    void Piepen() override;
    t_DateiAntwort DateiOeffnen(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort DateiSpeichern(const t_DateiAnfrage &anfrage) override;
    t_DateiAntwort OrdnerWaehlen(const t_DateiAnfrage &anfrage) override;
    // Bringing the window to the front asks nothing of the operator and is let pass.
    void NachVorne() override {}
};
