#include "PfadMaske.h"

#include "ui_PfadMaske.h"

TPfadMaske *PfadMaske = nullptr;

TPfadMaske::TPfadMaske(QWidget *parent)
    : TKrForm(this, PfadMaske, 0, parent) // no tags: the text base is never used
{
}

TPfadMaske::~TPfadMaske() = default;
