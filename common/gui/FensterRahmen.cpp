#include "FensterRahmen.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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
    const QMargins raender = RahmenRaender(fenster);
    if (raender.isNull()) {
        // Not framed after all: wait on.
        RahmenBewegen(fenster, ort);
        return;
    }
    const QRect platz = fenster.screen()->availableGeometry();
    const QSize groesse = fenster.size().boundedTo(platz.size().shrunkBy(raender));
    Platzieren(fenster, RahmenImBildschirm(QRect(ort, groesse.grownBy(raender)), platz), groesse, raender);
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
