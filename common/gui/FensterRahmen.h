#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The frame that the window manager puts around a window, and where it stands. Positions
// of windows are the frame's (what the operator sees): its top left corner.
//
// The window manager frames a window only once it is on the screen. Until then its
// margins are not known, and Qt places the client area of a window that exists in the
// window system at the point it is moved to, so that the frame would land above and left
// of it. While a window is being framed, the widget's own idea of its frame can lag behind
// the window system's: these functions take the margins from the window system's window,
// and place the client area by them.

// The margins of the window's frame around its client area: those of the window system's
// window, or, while it has none (hidden, or made anew), the ones it had last; none before
// the window manager has framed the window once (and none on a platform without frames).
[[nodiscard]] QMargins RahmenRaender(QWidget &fenster);

// The top left corner of the window's frame.
[[nodiscard]] QPoint RahmenOrt(QWidget &fenster);

// The top left corner for a window's frame on a screen area: a frame that reaches beyond
// the right or the bottom edge moves back by as much, but never past the left or the top
// edge, so that its title bar stays on the screen.
[[nodiscard]] QPoint RahmenImBildschirm(const QRect &rahmen, const QRect &bildschirm);

// The top left corner for a dialog's frame on a screen area, so that the frame lies wholly
// within it: a frame beyond any edge moves back onto the area by as much; one wider or
// higher than the area stands at its left or top edge.
[[nodiscard]] QPoint RahmenGanzImBildschirm(const QRect &rahmen, const QRect &bildschirm);

// How much of a window's frame is kept on a screen area.
enum class t_ImBildschirm {
    // The title bar: the frame moves back from the right and the bottom edge, never past
    // the left or the top one (RahmenImBildschirm).
    Titelleiste,
    // The whole frame (RahmenGanzImBildschirm).
    GanzerRahmen,
};

// Fits a window onto the available area of its screen, from the point where its frame
// would stand: its client area gets the size, no larger than the area leaves within the
// frame and never smaller than `mindestens`, and its frame moves onto the area as `teil`
// says. A framed window is placed in one step; one not framed yet is resized and, when
// its place changes, moved by RahmenBewegen. Returns whether the frame's place changed.
// A window without a screen is left alone.
bool RahmenEinpassen(QWidget &fenster, QPoint ort, QSize groesse, t_ImBildschirm teil,
                     QSize mindestens = QSize());

// Moves the window so that the top left corner of its frame is at the point. A window
// that exists in the window system but is not framed yet is moved once more when it is
// framed: its frame to the point, and then onto the screen (RahmenImBildschirm) with a
// size no larger than the screen's.
void RahmenBewegen(QWidget &fenster, QPoint ort);

// Keeps every dialog of the program (every window of the dialog type: the forms, the
// message boxes, the file, print and input dialogs, the page preview) wholly within the
// available area of its screen, when it is shown and whenever it grows: one larger than
// the area is made as large as the area, one reaching beyond an edge moves back onto it
// (RahmenGanzImBildschirm). A dialog that the window manager has not framed yet is placed
// once more when it is (RahmenBewegen). Where a dialog first comes up is left to its own
// placement (a dialog centred over the window that opened it), and the next show places it
// anew as the first did. A maximized or full-screen window is the window manager's.
// The application object installs one on the application, for every window.
class t_DialogeImBildschirm final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The dialog whose show event goes to its own handling now.
    QWidget *m_zeigt = nullptr;
};
