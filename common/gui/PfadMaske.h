#pragma once

#include "KrForm.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TPfadMaske;
}

// The folder form with drive box, folder list and current path. The program creates it
// with the other shared forms but never shows it; folders are picked with
// BrowseForFolder. It has no tags and no event handlers.
class TPfadMaske : public TKrForm<TPfadMaske, QDialog, Ui::TPfadMaske> {
    Q_OBJECT
public:
    // The first form created becomes PfadMaske.
    explicit TPfadMaske(QWidget *parent = nullptr);
    ~TPfadMaske() override;

private:
};

// The program's folder form (null while there is none).
extern TPfadMaske *PfadMaske;
