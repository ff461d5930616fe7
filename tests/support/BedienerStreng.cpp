#include "BedienerStreng.h"

#include <gtest/gtest.h>

namespace {

// ADD_FAILURE is non-fatal, so the test goes on with an empty answer. The message names the dialog
// kind and title.
t_DateiAntwort unerwarteterDialog(const char *art, const t_DateiAnfrage &anfrage)
{
    ADD_FAILURE() << "unexpected " << art << " dialog \"" << anfrage.titel.toStdString() << "\"";
    return {};
}

} // namespace

t_Knopf t_BedienerStreng::Nachricht(const t_Nachricht &n)
{
    ADD_FAILURE() << "unexpected message box \"" << n.text.toStdString() << "\"";
    // Still answers with the standard button, so the code under test can continue past the box.
    return StandardAntwort(n);
}

void t_BedienerStreng::Piepen()
{
    ADD_FAILURE() << "unexpected beep";
}

t_DateiAntwort t_BedienerStreng::DateiOeffnen(const t_DateiAnfrage &anfrage)
{
    return unerwarteterDialog("open", anfrage);
}

t_DateiAntwort t_BedienerStreng::DateiSpeichern(const t_DateiAnfrage &anfrage)
{
    return unerwarteterDialog("save", anfrage);
}

t_DateiAntwort t_BedienerStreng::OrdnerWaehlen(const t_DateiAnfrage &anfrage)
{
    return unerwarteterDialog("folder", anfrage);
}
