#pragma once

#include "GlobaleForm.h"
#include "KR_SPR_Auswerten.h"

#include <QWidget>
#include <QtGlobal>

#include <memory>
#include <optional>

// What every form of the programs repeats: its Designer form `ui` (set up before the
// form's own constructor body runs), its global form variable (GlobaleForm.h) and its
// text base for the translation by tag. A form derives from
//   TKrForm<TMeinForm, QDialog, Ui::TMeinForm>
// passes itself, its global variable and its text base, and holds only its own behaviour:
//
//   TMeinForm::TMeinForm(QWidget *parent) : TKrForm(this, MeinForm, 6300, parent) { ... }
//
// A form without a global variable (a program's main window) leaves it out:
//
//   TMeinFenster::TMeinFenster(QWidget *parent) : TKrForm(20600, parent) { ... }
//
// The form must declare its destructor and define it where the generated ui_ header is
// included, so that the Designer class is complete where it is destroyed. setupUi runs
// while only the base is built, so its connection of slots by name ("on_Knopf_clicked")
// cannot see the form's own slots: forms connect their handlers explicitly.
template <class Form, class Basis, class UiForm>
class TKrForm : public Basis {
public:
    TKrForm(const TKrForm &) = delete;
    TKrForm &operator=(const TKrForm &) = delete;

    // The number the form's tags are added to when it is translated.
    [[nodiscard]] quint16 TextBasis() const { return m_textBasis; }

    // Applies the module's texts to this form and everything it owns (base + tag). Does
    // nothing unless the module object has a module loaded.
    void Uebersetzen(const t_KR_SPR_Auswerten &modul) { modul.FormUebersetzen(this, m_textBasis); }

protected:
    // `selbst` is the form being built (its `this`); it is only stored here.
    TKrForm(Form *selbst, Form *&globaleVariable, quint16 textBasis, QWidget *parent,
            Qt::WindowFlags flags = {})
        : Basis(parent, flags), ui(std::make_unique<UiForm>()), m_globaleForm(std::in_place, globaleVariable, selbst),
          m_textBasis(textBasis)
    {
        ui->setupUi(this);
    }
    TKrForm(quint16 textBasis, QWidget *parent, Qt::WindowFlags flags = {})
        : Basis(parent, flags), ui(std::make_unique<UiForm>()), m_textBasis(textBasis)
    {
        ui->setupUi(this);
    }
    ~TKrForm() override = default;

    std::unique_ptr<UiForm> ui;

private:
    std::optional<t_GlobaleForm<Form>> m_globaleForm; // empty for a form without one
    quint16 m_textBasis;
};
