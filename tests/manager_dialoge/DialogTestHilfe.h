#pragma once

#include "BedienerAufzeichnung.h"
#include "EnvGuard.h"
#include "KonfigVerwaltung.h"
#include "TestUmgebung.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDV_TaskDialog;
class t_TaskObjekt;
class QWidget;

// A test folder with the configuration manager (its program folder is the test's) and a
// recording operator. Started programs are copies of the start helper, which records its
// arguments into one file.
class DialogTest : public UmgebungTest {
protected:
    DialogTest();
    ~DialogTest() override;

    // The program folder with a separator at the end ("[&TASK_PROG]").
    [[nodiscard]] QString programmOrdner() const;
    // A copy of the start helper at the path (folders are made); returns the path.
    QString helferKopie(const QString &pfad) const;
    // The arguments the helper received (its working folder dropped); empty when it did
    // not run.
    [[nodiscard]] QStringList helferArgumente() const;
    [[nodiscard]] bool helferLief() const;

    // Edits the task in the dialog: the action runs while the dialog is shown and must
    // close it. Returns TaskBearbeiten's result.
    static bool bearbeiten(TDV_TaskDialog &form, t_TaskObjekt &task, const std::function<void(QWidget *)> &aktion);

    t_BedienerAufzeichnung bediener;
    const QString ausgabe = ordner.wurzel() + QStringLiteral("/helfer_ausgabe.txt");
    EnvGuard ausgabeSetzen{"MARVIK_HELFER_AUSGABE", QFile::encodeName(ausgabe)};
    std::unique_ptr<t_KonfigVerwaltung> verwaltung;
};

// Clicks the button of the widget with that object name.
void Klick(QWidget *w, const char *knopf);
// Types the text over the edit's text (an empty text deletes it) and leaves the field
// with Tab, as the operator does.
void Tippen(QWidget *w, const char *edit, const QString &text);

// The task's stored bytes, so that "unchanged" covers every field.
[[nodiscard]] QByteArray TaskBytes(const t_TaskObjekt &task);
