#include "PfadMaske.h"

#include "ui_PfadMaske.h"

TPfadMaske *PfadMaske = nullptr;

TPfadMaske::TPfadMaske(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPfadMaske>())
{
    ui->setupUi(this);
    if (!PfadMaske)
        PfadMaske = this;
}

TPfadMaske::~TPfadMaske()
{
    if (PfadMaske == this)
        PfadMaske = nullptr;
}
