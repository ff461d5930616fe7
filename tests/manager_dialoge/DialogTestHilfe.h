#pragma once

#include "BedienerAufzeichnung.h"
#include "EnvGuard.h"
#include "KonfigVerwaltung.h"
#include "TestUmgebung.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <span>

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
    // A copy of the start helper at the path (folders are made, a file there is replaced);
    // returns the path.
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
// Gives the field the focus as the operator's click would: its window is made active and
// waited for first, since a field of an inactive window gets no focus events (and so
// never emits editingFinished when it is left).
void Fokussieren(QWidget *feld);
// Types the text over the edit's text (an empty text deletes it) and leaves the field
// with Tab, as the operator does.
void Tippen(QWidget *w, const char *edit, const QString &text);

// A control as a form's table of components lists it: its object name, its Tag, its
// caption (a group's title, a button's or a label's text; empty for a tool button, which
// shows a picture, and for anything else) and its hint.
struct t_Teil {
    const char *name;
    int tag;
    const char *text;
    const char *hinweis;
};
// Checks each control of the list on the form against its row.
void TeilePruefen(QWidget *form, std::span<const t_Teil> teile);

// The task's stored bytes, so that "unchanged" covers every field.
[[nodiscard]] QByteArray TaskBytes(const t_TaskObjekt &task);

// The language module of the e-mail dialogs' tests: SPR/DV_DE.DLL in the program folder
// with the German texts the dialogs and the sending build at run time (sending status
// 10000 to 10202, the test e-mail texts 11000 to 11107, the options' mail groups 6240 to
// 6247, the e-mail task caption 6820 and the attachment dialog 21080/21081), loaded for
// the object's lifetime.
class t_MailTexte {
public:
    t_MailTexte();
    ~t_MailTexte();
    t_MailTexte(const t_MailTexte &) = delete;
    t_MailTexte &operator=(const t_MailTexte &) = delete;
};

// Renders the widget offscreen into <folder>/<name>.png when the environment names a
// folder in MARVIK_BILDER_ORDNER, for a look at the form; otherwise only checks that it renders.
void Abbilden(QWidget *w, const QString &name);
