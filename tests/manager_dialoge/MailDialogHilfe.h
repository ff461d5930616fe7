#pragma once

#include <QString>

class QWidget;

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
// folder in MARVIK_FORMBILDER, for a look at the form; otherwise only checks that it renders.
void Abbilden(QWidget *w, const QString &name);
