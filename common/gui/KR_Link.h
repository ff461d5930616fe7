#pragma once

#include "KR_Start.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPoint;
class QToolButton;
class QWidget;

// Places and sizes of the link bar, taken from the main window's controls.
struct t_LinkMasse {
    int KnopfLinks = 0;   // left edge of the first button in row layout
    int KnopfOben = 0;    // top edge of the first button in column layout
    int KnopfBreite = 0;  // size of each button
    int KnopfHoehe = 0;
    int SymbolBreite = 0; // size of a button's glyph
    int SymbolHoehe = 0;
    int LabelLinks = 0;   // left edge of every label
    int LabelOben = 0;    // top of the label line before the first link label
    int LabelAbstand = 0; // vertical step between label lines
};

// Starts a program or opens a document as ProgrammAufrufen does.
using t_LinkStarter = std::function<bool(const QString &programm, const QString &parameter, const QString &ordner,
                                         const t_StartFehler &fehler)>;

// The operator's link bar: up to 36 links (see KR_LinkListe.h), each shown as an icon
// button and as a label with the link's name; a click on either starts the link, the
// popup menu of either removes it. Button i and label i stand for list line i - 1: that
// binding, not the shown texts, finds the link to start or remove.
//
// The links are read from the section "Anwender" of the program INI file on creation and
// written back on destruction; dropping and removing change only the list until then.
// The buttons and labels stay unseen until Einrichten gives them their parents (which
// then own them as Qt parents do; the bar deletes those that are left).
class t_AnwenderLink : public QObject {
    Q_OBJECT
public:
    explicit t_AnwenderLink(t_LinkStarter starter = ProgrammAufrufen);
    ~t_AnwenderLink() override;
    t_AnwenderLink(const t_AnwenderLink &) = delete;
    t_AnwenderLink &operator=(const t_AnwenderLink &) = delete;

    // Stores the parents and places and lays the bar out; the popup item gets the text
    // (cut to 255 characters).
    void Einrichten(QWidget *knopfParent, QWidget *labelParent, const t_LinkMasse &masse, const QString &popupText);
    // Takes dropped files (full paths, in the drop's order) as links and lays the bar
    // out; nothing happens when there is no file or the bar is full. Files that the INI
    // file cannot hold as links (LinksAufnehmen) are named in one message.
    void DateienAufnehmen(const QStringList &dateien);
    // Shows button and label i exactly for i up to the number of links. The labels stand
    // under each other, and the label parent grows to hold them; the buttons form a column
    // while the label parent is not hidden, else a row; the button parent is sized to hold
    // them.
    void Anordnen();
    // The click of a button or label: starts its link; a link without value does nothing.
    // A failure beeps (after StartFehler's message for a program).
    void LinkStarten(QObject *sender);
    // The popup item's click: removes the link of the control the popup was opened on.
    void EintragEntfernen();
    void Lesen();
    // Writes the links; a failure is shown to the operator.
    void Schreiben();
    // The starter's error routine: shows "Start: "<program>" - Errorcode#<code>".
    void StartFehler(const QString &programm, quint32 fehlerCode);

    // Resolve dropped shortcuts (VerknuepfungAufloesen); set by the owner from its options.
    bool LinksAufloesen = false;

    [[nodiscard]] const QStringList &Liste() const { return m_liste; }
    // Button and label i, 1 to 36.
    [[nodiscard]] QToolButton *Knopf(int i) const;
    [[nodiscard]] QLabel *Beschriftung(int i) const;
    [[nodiscard]] QMenu *Popup() const { return m_popup.get(); }
    [[nodiscard]] QAction *EntfernenItem() const { return m_entfernenItem; }

protected:
    bool eventFilter(QObject *beobachtet, QEvent *ereignis) override;

private:
    void Erzeugen(int i);
    void PopupZeigen(QWidget *quelle, const QPoint &position);
    // 1 to 36 for a button or label of the bar, else 0.
    [[nodiscard]] int Nummer(const QObject *control) const;

    t_LinkStarter m_starter;
    QStringList m_liste;
    std::array<QPointer<QToolButton>, 36> m_knoepfe;
    std::array<QPointer<QLabel>, 36> m_beschriftungen;
    std::unique_ptr<QMenu> m_popup;
    QAction *m_entfernenItem = nullptr;
    QPointer<QWidget> m_popupQuelle;
    QPointer<QWidget> m_knopfParent;
    QPointer<QWidget> m_labelParent;
    t_LinkMasse m_masse;
};
