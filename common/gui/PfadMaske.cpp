#include "PfadMaske.h"

#include "ui_PfadMaske.h"

TPfadMaske *PfadMaske = nullptr;

TPfadMaske::TPfadMaske(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TPfadMaske>()), m_globaleForm(PfadMaske, this)
{
    ui->setupUi(this);
}

TPfadMaske::~TPfadMaske() = default;
