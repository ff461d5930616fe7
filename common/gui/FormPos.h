#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QWidget;

// Where TFormPosition keeps the bounds.
enum TDepot : quint8 {
    dpIniFile = 0,  // section "Form_" + form name of an INI file
    dpRegistry = 1, // key "\Software\FormPos\<program file>\Form_<form name>" of the current user
};

// The bounds of a window (the top left corner of its frame, and its size) kept reachable
// on a screen of the given area: a window wider or higher than the screen is made as wide
// or high as the screen and placed at its left or top edge; one whose left edge lies
// within 20 pixels of the right screen edge (or beyond) moves to the right edge, one whose
// top lies within 50 pixels of the bottom moves to the bottom; one that shows less than 20
// pixels at the left moves to the left edge, and one whose title bar lies above the screen
// moves to its top.
QRect SichtbarHalten(const QRect &gespeichert, const QRect &bildschirm);

// Remembers a window's position and size between runs. Created with its form as parent,
// it hooks itself in front of the form's own event handling:
// - each time the form is shown (not when the window system shows it again after it was
//   minimized), the saved bounds are applied before the form's own show handling runs;
//   the bounds the window has once it is on the screen (its frame then known) count as
//   unchanged;
// - when the form is asked to close, its own close handling decides first; when the close
//   is accepted and the bounds changed since they were last applied or saved, they are
//   saved;
// - when the form is destroyed (this component goes with it), the bounds are saved once
//   more if they changed since.
// Nothing is saved or applied while Active is false; the form's own handling always runs.
// The saved values are the top left corner of the form's frame (what the operator sees,
// RahmenOrt) and the size of its client area, as "XPos", "YPos", "XSize" and "YSize", and
// they are applied the same way (RahmenBewegen and resize), so that a window that was not
// moved comes back where it was. OnSave is also emitted while the form is being
// destroyed, so its receivers must not be the form or anything the form's destructor has
// freed.
class TFormPosition : public QObject {
    Q_OBJECT
public:
    explicit TFormPosition(QWidget *owner);
    ~TFormPosition() override;

    bool Active = true;
    TDepot Depot = dpIniFile;
    // The INI file of dpIniFile; empty: the program INI file.
    QString IniFileName;

    [[nodiscard]] QString GetIniFileName() const;
    // Writes the form's bounds (errors are ignored) and remembers them. Does not look at
    // Active: its callers do.
    virtual void SavePosition();
    // Applies the saved bounds, kept reachable on the primary screen's available area
    // (SichtbarHalten), and remembers them. The frame goes where it was saved also at the
    // window's first show (RahmenBewegen).
    // Without saved bounds (width and height 0) the form keeps its bounds, which are
    // remembered instead.
    virtual void RestorePosition();
    // The form's bounds differ from the ones last applied, saved or found.
    [[nodiscard]] bool BoundsChanged() const;

    void OwnerShow();
    // After the form's own close handling, with its decision.
    void OwnerCloseQuery(bool kannSchliessen);
    void OwnerDestroy();

signals:
    void OnRestore();
    void OnSave();

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    [[nodiscard]] QWidget *Form() const;
    [[nodiscard]] QString Abschnitt() const;
    [[nodiscard]] QString RegistryPfad() const;
    void Merken();

    qint32 SavedHeight = 0;
    qint32 SavedLeft = 0;
    qint32 SavedTop = 0;
    qint32 SavedWidth = 0;
    bool m_imSchliessen = false;
};
