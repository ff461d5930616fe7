#include "FensterRahmen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

// The dynamic property in which a window keeps the margins its frame had last.
constexpr char kRaender[] = "rahmenRaender";

// The margins of the frame as the window system's window has them, none while it has no
// frame. While the window manager frames a window, the window system may report margins
// taken from a frame that is not laid out yet (negative ones): they count as none.
QMargins Raender(const QWindow &handle)
{
    const QMargins raender = handle.frameMargins();
    const bool gueltig = raender.left() >= 0 && raender.top() >= 0 && raender.right() >= 0 && raender.bottom() >= 0;
    return gueltig ? raender : QMargins();
}

// Places the window's client area so that its frame, of the margins, stands at the point.
void Platzieren(QWidget &fenster, QPoint ort, QSize groesse, const QMargins &raender)
{
    const QRect innen(ort + QPoint(raender.left(), raender.top()), groesse);
    if (innen != fenster.geometry())
        fenster.setGeometry(innen);
}

// Places the frame of a window that has just been framed at the point, on the screen and
// no larger than the screen.
void Einpassen(QWidget &fenster, QPoint ort)
{
    // A window hidden meanwhile is placed at its next show.
    if (!fenster.isVisible())
        return;
    if (RahmenRaender(fenster).isNull()) {
        // Not framed after all: wait on.
        RahmenBewegen(fenster, ort);
        return;
    }
    RahmenEinpassen(fenster, ort, fenster.size(), t_ImBildschirm::Titelleiste);
}

// Waits for the window manager to frame a window, and then has its frame placed at the
// point (once the events of the framing are through). Only an exposed window is surely
// framed: before, the window system may report margins of a frame not laid out yet. One
// for each window system window, as its child.
class t_RahmenOrt final : public QObject {
public:
    t_RahmenOrt(QWidget &fenster, QWindow &handle)
        : QObject(&handle)
        , m_fenster(fenster)
    {
    }

    void Warten(QPoint ort)
    {
        m_ort = ort;
        parent()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !Raender(*static_cast<QWindow *>(objekt)).isNull()) {
            objekt->removeEventFilter(this);
            QTimer::singleShot(0, &m_fenster, [fenster = &m_fenster, ort = m_ort] { Einpassen(*fenster, ort); });
        }
        return false;
    }

private:
    QWidget &m_fenster;
    QPoint m_ort;
};

// The dynamic property in which a dialog keeps, while it is shown, whether it had been
// placed by the program (Qt::WA_Moved) before the show.
constexpr char kBewegtVorher[] = "bewegtVorDemZeigen";

// A dialog that is kept within the screen: a window of the dialog type that is neither
// maximized, full screen nor minimized.
bool ImBildschirmZuHalten(const QWidget &w)
{
    return w.isWindow() && w.windowType() == Qt::Dialog
           && !(w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized));
}

// Makes the dialog no larger than the available area of its screen and moves its frame
// wholly onto it. A dialog just shown that is not framed yet is placed once more when it
// is.
void ImBildschirmHalten(QWidget &dialog, bool gezeigt)
{
    if (!dialog.screen())
        return;
    const QPoint ort = RahmenOrt(dialog);
    if (!RahmenEinpassen(dialog, ort, dialog.size(), t_ImBildschirm::GanzerRahmen) && gezeigt
        && RahmenRaender(dialog).isNull())
        RahmenBewegen(dialog, ort);
}

} // namespace

QMargins RahmenRaender(QWidget &fenster)
{
    if (const QWindow *handle = fenster.windowHandle()) {
        const QMargins raender = Raender(*handle);
        if (!raender.isNull()) {
            fenster.setProperty(kRaender, QVariant::fromValue(raender));
            return raender;
        }
    }
    return fenster.property(kRaender).value<QMargins>();
}

QPoint RahmenOrt(QWidget &fenster)
{
    const QMargins raender = RahmenRaender(fenster);
    if (raender.isNull())
        return fenster.pos();
    return fenster.geometry().topLeft() - QPoint(raender.left(), raender.top());
}

QPoint RahmenImBildschirm(const QRect &rahmen, const QRect &bildschirm)
{
    QPoint ort = rahmen.topLeft();
    if (rahmen.right() > bildschirm.right())
        ort.setX(std::max(bildschirm.right() + 1 - rahmen.width(), bildschirm.left()));
    if (rahmen.bottom() > bildschirm.bottom())
        ort.setY(std::max(bildschirm.bottom() + 1 - rahmen.height(), bildschirm.top()));
    return ort;
}

QPoint RahmenGanzImBildschirm(const QRect &rahmen, const QRect &bildschirm)
{
    // Back from the right and the bottom edge first; a frame still beyond the left or the
    // top edge (one left of the area, or one larger than it) stands at that edge.
    const QPoint ort = RahmenImBildschirm(rahmen, bildschirm);
    return {std::max(ort.x(), bildschirm.left()), std::max(ort.y(), bildschirm.top())};
}

bool RahmenEinpassen(QWidget &fenster, QPoint ort, QSize groesse, t_ImBildschirm teil, QSize mindestens)
{
    const QScreen *bildschirm = fenster.screen();
    if (!bildschirm)
        return false;
    const QRect platz = bildschirm->availableGeometry();
    const QMargins raender = RahmenRaender(fenster);
    groesse = groesse.boundedTo(platz.size().shrunkBy(raender)).expandedTo(mindestens);
    const QRect rahmen(ort, groesse.grownBy(raender));
    const QPoint ziel = teil == t_ImBildschirm::GanzerRahmen ? RahmenGanzImBildschirm(rahmen, platz)
                                                              : RahmenImBildschirm(rahmen, platz);
    const bool bewegt = ziel != RahmenOrt(fenster);
    if (!raender.isNull()) {
        Platzieren(fenster, ziel, groesse, raender);
        return bewegt;
    }
    if (groesse != fenster.size())
        fenster.resize(groesse);
    if (bewegt)
        RahmenBewegen(fenster, ziel);
    return bewegt;
}

void RahmenBewegen(QWidget &fenster, QPoint ort)
{
    const QMargins raender = RahmenRaender(fenster);
    QWindow *handle = fenster.windowHandle();
    if (!raender.isNull()) {
        Platzieren(fenster, ort, fenster.size(), raender);
        return;
    }
    // Not in the window system yet, Qt takes the point for the frame's; else it places the
    // client area there until the frame is known.
    fenster.move(ort);
    if (!handle)
        return;
    auto *warten = handle->findChild<t_RahmenOrt *>(QString(), Qt::FindDirectChildrenOnly);
    if (!warten)
        warten = new t_RahmenOrt(fenster, *handle);
    warten->Warten(ort);
}

bool t_DialogeImBildschirm::eventFilter(QObject *objekt, QEvent *ereignis)
{
    const QEvent::Type typ = ereignis->type();
    if ((typ != QEvent::Show && typ != QEvent::Hide && typ != QEvent::Resize) || !objekt->isWidgetType())
        return false;
    auto &dialog = *static_cast<QWidget *>(objekt);
    if (!ImBildschirmZuHalten(dialog))
        return false;
    // The window system's own show and hide (a window minimized and restored) leave the
    // place to the window manager.
    if (typ == QEvent::Show && !ereignis->spontaneous()) {
        if (m_zeigt == &dialog)
            return false;
        // The dialog places itself in its own show handling (Qt centres a dialog over its
        // parent there): that goes first, from here, and the show is handled then.
        dialog.setProperty(kBewegtVorher, dialog.testAttribute(Qt::WA_Moved));
        QWidget *vorher = std::exchange(m_zeigt, &dialog);
        QCoreApplication::sendEvent(&dialog, ereignis);
        m_zeigt = vorher;
        if (dialog.isVisible())
            ImBildschirmHalten(dialog, true);
        return true;
    }
    if (typ == QEvent::Hide && !ereignis->spontaneous()) {
        // Being kept on the screen is no placement by the program: the next show places
        // the dialog as the first one did.
        const QVariant bewegt = dialog.property(kBewegtVorher);
        if (bewegt.isValid()) {
            dialog.setAttribute(Qt::WA_Moved, bewegt.toBool());
            dialog.setProperty(kBewegtVorher, QVariant());
        }
    } else if (typ == QEvent::Resize && dialog.isVisible()) {
        ImBildschirmHalten(dialog, false);
    }
    return false;
}
