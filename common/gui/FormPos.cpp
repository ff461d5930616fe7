/*
 * Keeps a form's bounds between runs by filtering the events of its parent form. A Show the
 * program itself causes applies the stored bounds, and a queued call then takes the bounds the
 * window actually has as the unchanged state. A Close is handed to the form first; only when the
 * form accepts it, and the bounds differ from the ones remembered in SavedLeft to SavedHeight, are
 * they written. Destruction writes once more on the same test. The four integers live either in an
 * INI section or under a current-user registry key.
 */
#include "FormPos.h"

#include "Environment.h"
#include "FensterRahmen.h"
#include "IniFile.h"
#include "Registry.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The names of left, top, width and height.
constexpr const char *kNamen[] = {"XPos", "YPos", "XSize", "YSize"};

} // namespace

QRect SichtbarHalten(const QRect &gespeichert, const QRect &bildschirm)
{
    // Worked example: stored (100,100) 2000×900 on a screen (0,0) 1920×1040 gives 1920×900; the
    // width shrank, so the rectangle moves to x 0. The result is (0,100) 1920×900.
    QRect r(gespeichert.topLeft(), gespeichert.size().boundedTo(bildschirm.size()));
    if (r.width() < gespeichert.width())
        r.moveLeft(bildschirm.left());
    if (r.height() < gespeichert.height())
        r.moveTop(bildschirm.top());
    // QRect::right() is left + width - 1. On that 1920 screen a rectangle whose left edge is 1910
    // meets 1919 < 1930 and is moved so that its right edge lies on 1919.
    if (bildschirm.right() < r.left() + 20)
        r.moveRight(bildschirm.right());
    if (bildschirm.bottom() < r.top() + 50)
        r.moveBottom(bildschirm.bottom());
    if (r.right() < bildschirm.left() + 20)
        r.moveLeft(bildschirm.left());
    if (r.top() < bildschirm.top())
        r.moveTop(bildschirm.top());
    return r;
}

TFormPosition::TFormPosition(QWidget *owner)
    : QObject(owner)
{
    Q_ASSERT(owner);
    // As an event filter this object sees the form's events before the form's own handlers do.
    owner->installEventFilter(this);
}

TFormPosition::~TFormPosition()
{
    // The filter is removed and the final save done only while the parent is still reachable as a
    // widget.
    if (QWidget *form = Form()) {
        form->removeEventFilter(this);
        OwnerDestroy();
    }
}

QWidget *TFormPosition::Form() const
{
    return qobject_cast<QWidget *>(parent());
}

QString TFormPosition::GetIniFileName() const
{
    return IniFileName.isEmpty() ? platform::programIniPath() : IniFileName;
}

QString TFormPosition::Abschnitt() const
{
    // Forms with the same objectName share one section, so they share stored bounds.
    return QStringLiteral("Form_") + Form()->objectName();
}

QString TFormPosition::RegistryPfad() const
{
    return QStringLiteral("\\Software\\FormPos\\") + QFileInfo(platform::programFile()).fileName() + u'\\'
           + Abschnitt();
}

bool TFormPosition::BoundsChanged() const
{
    QWidget *form = Form();
    const QPoint ort = RahmenOrt(*form);
    // Compares the frame corner and the client size with the values last set by Merken,
    // RestorePosition or SavePosition.
    return ort.x() != SavedLeft || ort.y() != SavedTop || form->width() != SavedWidth
           || form->height() != SavedHeight;
}

void TFormPosition::Merken()
{
    QWidget *form = Form();
    const QPoint ort = RahmenOrt(*form);
    SavedLeft = ort.x();
    SavedTop = ort.y();
    SavedWidth = form->width();
    SavedHeight = form->height();
}

void TFormPosition::RestorePosition()
{
    if (!Active)
        return;
    emit OnRestore();
    // Zero-initialised, so a missing file entry or a registry key that fails to open ends in the
    // "no saved bounds" branch below.
    int werte[4] = {};
    if (Depot == dpIniFile) {
        const IniFile ini(GetIniFileName());
        const QString abschnitt = Abschnitt();
        for (int i = 0; i < 4; ++i)
            werte[i] = ini.readInteger(abschnitt, QLatin1String(kNamen[i]), 0);
    } else if (const auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, RegistryPfad(),
                                                            platform::RegistryKey::Access::Read)) {
        for (int i = 0; i < 4; ++i)
            werte[i] = key->readInteger(QLatin1String(kNamen[i]), 0);
    }
    QRect r(werte[0], werte[1], werte[2], werte[3]);
    QWidget *form = Form();
    // Only width and height both 0 count as nothing stored; any other stored size is applied.
    if (r.width() == 0 && r.height() == 0) {
        Merken();
        return;
    }
    // Without a primary screen the stored rectangle is applied unclamped.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        r = SichtbarHalten(r, screen->availableGeometry());
    if (form->width() != r.width())
        form->resize(r.width(), form->height());
    if (form->height() != r.height())
        form->resize(form->width(), r.height());
    RahmenBewegen(*form, r.topLeft());
    // The clamped values are remembered even if the window system places the window differently;
    // OwnerShow's queued Merken replaces them once the window is on screen.
    SavedLeft = r.x();
    SavedTop = r.y();
    SavedWidth = r.width();
    SavedHeight = r.height();
}

void TFormPosition::SavePosition()
{
    // Emitted before the bounds are read, so whatever a receiver changes on the form is what gets
    // written.
    emit OnSave();
    QWidget *form = Form();
    const QPoint ort = RahmenOrt(*form);
    const int werte[] = {ort.x(), ort.y(), form->width(), form->height()};
    if (Depot == dpIniFile) {
        QList<QPair<QString, QString>> eintraege;
        for (int i = 0; i < 4; ++i)
            eintraege.append({QLatin1String(kNamen[i]), QString::number(werte[i])});
        // The four entries go out as one section; the write result is discarded.
        IniFile ini(GetIniFileName());
        (void)ini.writeSection(Abschnitt(), eintraege);
    } else if (auto key = platform::RegistryKey::open(platform::RegistryRoot::CurrentUser, RegistryPfad(),
                                                      platform::RegistryKey::Access::Write)) {
        for (int i = 0; i < 4; ++i)
            key->writeInteger(QLatin1String(kNamen[i]), werte[i]);
    }
    // Remembering after writing makes BoundsChanged false, so the destroy path does not write
    // again after an accepted close.
    Merken();
}

void TFormPosition::OwnerShow()
{
    if (!Active)
        return;
    RestorePosition();
    // The window's position includes its frame, which is known only once the window is
    // on the screen; the bounds it then has count as unchanged.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (Active)
                Merken();
        },
        Qt::QueuedConnection);
}

void TFormPosition::OwnerCloseQuery(bool kannSchliessen)
{
    if (kannSchliessen && Active && BoundsChanged())
        SavePosition();
}

void TFormPosition::OwnerDestroy()
{
    if (BoundsChanged() && Active)
        SavePosition();
}

bool TFormPosition::eventFilter(QObject *objekt, QEvent *event)
{
    if (objekt != parent())
        return false;
    // A spontaneous Show comes from the window system, for example when the window is restored
    // after being minimised; it leaves the bounds alone.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        OwnerShow();
        return false;
    }
    if (event->type() == QEvent::Close && !m_imSchliessen) {
        // The form's own close handling decides first: the event goes to the form from
        // here (past this filter), and its answer stays in the event for the caller.
        m_imSchliessen = true;
        QCoreApplication::sendEvent(objekt, event);
        m_imSchliessen = false;
        OwnerCloseQuery(event->isAccepted());
        // The form has already handled the event, so the outer delivery stops here; the accepted
        // flag the form set remains in the event.
        return true;
    }
    return false;
}
