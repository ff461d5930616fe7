/*
 * Fills a form's captions and tool tips from a language module, choosing objects by their dynamic
 * "tag" property. FormUebersetzen builds one Uebersetzer holding the base number and the module,
 * then passes it the form and each of its descendants. Uebersetzer::objekt decides by the object's
 * type which texts to fetch and where to set them. Text numbers come from base plus tag in 16-bit
 * arithmetic.
 */
#include "FormUebersetzen.h"

#include "KR_SPR_Auswerten.h"
#include "KR_Text.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>

namespace {

struct Teile {
    QString titel;
    QString hinweis;
};

class Uebersetzer {
public:
    Uebersetzer(quint16 basis, const t_KR_SPR_Auswerten &modul) : m_basis(basis), m_modul(modul) {}

    void objekt(QObject *o, bool istForm) const;

private:
    // The sum wraps in quint16: base 65000 with tag 600 gives 65600, stored as 64.
    quint16 nummer(int tag, int plus = 0) const { return quint16(m_basis + tag + plus); }

    // The object's current text is passed to HoleText as vorgabe.
    QString text(int tag, int plus, const QString &vorgabe) const { return m_modul.HoleText(nummer(tag, plus), vorgabe); }

    // The text cut at its first "|" into caption and hint.
    Teile teilen(int tag, const QString &vorgabe) const
    {
        Teile t;
        // The whole text is first loaded into hinweis, and TrenneToken then separates the caption
        // into titel at the "|".
        t.hinweis = text(tag, 0, vorgabe);
        TrenneToken(t.hinweis, kTextKapazitaet, u'|', t.titel);
        return t;
    }

    // Caption and hint of a label-like object: the caption always, the hint if given.
    template <typename Lesen, typename Setzen>
    void wieLabel(QWidget *w, int tag, Lesen lesen, Setzen setzen) const
    {
        const Teile t = teilen(tag, lesen());
        setzen(t.titel);
        if (!t.hinweis.isEmpty())
            w->setToolTip(t.hinweis);
    }

    quint16 m_basis;
    const t_KR_SPR_Auswerten &m_modul;
};

// The radio buttons of a group box that form one button group, in the group's order.
QList<QAbstractButton *> radioKnoepfe(QGroupBox *box)
{
    // The first radio button in the box that belongs to a button group decides which group is
    // used.
    for (QRadioButton *r : box->findChildren<QRadioButton *>()) {
        if (QButtonGroup *gruppe = r->group()) {
            QList<QAbstractButton *> knoepfe;
            for (QAbstractButton *k : gruppe->buttons()) {
                // A group may also hold buttons outside this box; those are skipped, and the rest
                // keep the group's order.
                if (box->isAncestorOf(k))
                    knoepfe.append(k);
            }
            return knoepfe;
        }
    }
    return {};
}

// The tab widget whose page the widget is, with the page's index.
QTabWidget *reiterVon(QWidget *w, int *index)
{
    // In Qt the pages of a QTabWidget are children of its internal QStackedWidget, so a page's
    // grandparent is the tab widget.
    auto *stapel = qobject_cast<QStackedWidget *>(w->parentWidget());
    auto *reiter = stapel ? qobject_cast<QTabWidget *>(stapel->parentWidget()) : nullptr;
    if (reiter)
        *index = reiter->indexOf(w);
    // A page the tab widget does not list (index -1) is not treated as a tab page.
    return reiter && *index >= 0 ? reiter : nullptr;
}

void Uebersetzer::objekt(QObject *o, bool istForm) const
{
    // Objects without the property read as 0 and are skipped.
    const int tag = o->property("tag").toInt();
    if (tag <= 0)
        return;

    if (auto *a = qobject_cast<QAction *>(o)) {
        const Teile t = teilen(tag, a->text());
        a->setText(t.titel);
        if (!t.hinweis.isEmpty())
            a->setToolTip(t.hinweis);
        return;
    }
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return;

    int seite = -1;
    // Checked first, so the form itself always gets a window title, even when it is also a label
    // or button.
    if (istForm) {
        wieLabel(w, tag, [w] { return w->windowTitle(); }, [w](const QString &s) { w->setWindowTitle(s); });
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        wieLabel(w, tag, [l] { return l->text(); }, [l](const QString &s) { l->setText(s); });
    } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w) || qobject_cast<QPushButton *>(w)) {
        // Each of the three classes tested above derives from QAbstractButton.
        auto *k = static_cast<QAbstractButton *>(w);
        wieLabel(w, tag, [k] { return k->text(); }, [k](const QString &s) { k->setText(s); });
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        wieLabel(w, tag, [box] { return box->title(); }, [box](const QString &s) { box->setTitle(s); });
        const QList<QAbstractButton *> knoepfe = radioKnoepfe(box);
        for (int i = 0; i < knoepfe.size(); ++i)
            knoepfe[i]->setText(text(tag, 1 + i, QStringLiteral("S#") + QString::number(nummer(tag, 1 + i))));
    } else if (auto *m = qobject_cast<QMenu *>(w)) {
        wieLabel(w, tag, [m] { return m->title(); }, [m](const QString &s) { m->setTitle(s); });
    } else if (auto *k = qobject_cast<QToolButton *>(w)) {
        // With the default "|" plus the tool tip, the caption part is empty and the hint part is
        // the current tool tip.
        const Teile t = teilen(tag, u'|' + k->toolTip());
        k->setText(t.titel);
        k->setToolTip(t.hinweis);
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setToolTip(teilen(tag, u'|' + e->toolTip()).hinweis);
    } else if (QTabWidget *reiter = reiterVon(w, &seite)) {
        const Teile t = teilen(tag, reiter->tabText(seite));
        reiter->setTabText(seite, t.titel);
        if (!t.hinweis.isEmpty())
            reiter->setTabToolTip(seite, t.hinweis);
    } else if (auto *r = qobject_cast<QTabWidget *>(w)) {
        for (int i = 0; i < r->count(); ++i)
            r->setTabText(i, text(tag, i, r->tabText(i)));
    } else if (auto *liste = qobject_cast<QListWidget *>(w)) {
        for (int i = 0; i < liste->count(); ++i) {
            QListWidgetItem *eintrag = liste->item(i);
            eintrag->setText(teilen(tag + 1 + i, eintrag->text()).titel);
        }
    }
}

} // namespace

void FormUebersetzen(QObject *form, quint16 basis, const t_KR_SPR_Auswerten &modul)
{
    if (!form || modul.Zustand() != t_KR_SPR_Auswerten::zs_Geladen)
        return;
    const Uebersetzer u(basis, modul);
    u.objekt(form, true);
    // findChildren searches recursively, so nested objects are reached too, after the form itself.
    for (QObject *o : form->findChildren<QObject *>())
        u.objekt(o, false);
}
