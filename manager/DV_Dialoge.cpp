#include "DV_Dialoge.h"

#include "KR_SPR_Auswerten.h"
#include "KonfigSatz.h"

#include <QWidget>

// The dialogs join here as they come: each is created, translated, given its help
// context, chosen for its kinds and freed below, in the orders of the class comment.

t_DV_Dialoge::t_DV_Dialoge(QWidget *besitzer) : m_besitzer(besitzer) {}

t_DV_Dialoge::~t_DV_Dialoge() = default;

void t_DV_Dialoge::Uebersetzen(const t_KR_SPR_Auswerten &) {}

void t_DV_Dialoge::HilfeKontexteSetzen() {}

bool t_DV_Dialoge::TaskBearbeiten(t_TaskObjekt &task, t_Neu)
{
    switch (task.Art) {
    default:
        return false;
    }
}

bool t_DV_Dialoge::OptionenBearbeiten()
{
    return false;
}

bool t_DV_Dialoge::AutomatikBearbeiten(t_AutoStartSatz &)
{
    return false;
}

t_LaufFenster::t_AbfrageErgebnis t_DV_Dialoge::Abfrage(t_TaskObjekt &)
{
    return {};
}

void t_DV_Dialoge::AbfrageBestaetigen() {}
