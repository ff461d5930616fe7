// The real program under the test's X server and window manager, driven with xdotool as
// an operator would: an automatic start held back by a dialog.

#include "AutoStart.h"
#include "AutomatikProgramm.h"
#include "ProtokollZeilen.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace {

bool Warten(const std::function<bool()> &bedingung, qint64 ms)
{
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QString Xdotool(const QStringList &argumente)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), argumente);
    if (!xdotool.waitForFinished(10000)) {
        xdotool.kill();
        xdotool.waitForFinished();
        return {};
    }
    return QString::fromLatin1(xdotool.readAllStandardOutput());
}

// The visible windows of the process (found by their _NET_WM_PID).
QStringList Fenster(qint64 pid)
{
    return Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                    QString::number(pid)})
        .split(u'\n', Qt::SkipEmptyParts);
}

// Activates the window and presses the keys in it.
void Tasten(const QString &fenster, const QString &tasten)
{
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster, QStringLiteral("key"),
             QStringLiteral("--clearmodifiers"), tasten});
}

class AutomatikXTest : public UmgebungTest {
protected:
    void SetUp() override
    {
        QDir().mkpath(ordner.programm() + QStringLiteral("/SPR"));
        QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"));
    }
    void TearDown() override
    {
        if (dorvant.state() == QProcess::NotRunning)
            return;
        dorvant.terminate();
        if (!dorvant.waitForFinished(20000))
            dorvant.kill();
        dorvant.waitForFinished(20000);
    }

    const QString ausgabe = ordner.wurzel() + QStringLiteral("/ausgabe.txt");
    QProcess dorvant;
};

} // namespace

// An hourly start falls due while the operator's close question ("Der Automatikmodus ist
// noch aktiv...") stands open, and the question stays open past the catch-up window of
// one minute. The start was held back, not missed: it runs once as soon as the question
// is answered No.
TEST_F(AutomatikXTest, AStartHeldBackByADialogPastTheCatchUpWindowRunsWhenItCloses)
{
    const QDateTime slot = AutomatikEinrichten(ordner.programm(), 20, 1, ze_Stunden);
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    umgebung.insert(QStringLiteral("MARVIK_HELFER_AUSGABE"), ausgabe);
    dorvant.setProcessEnvironment(umgebung);
    dorvant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dorvant.start(QStringLiteral(DORVANT), QStringList{});
    ASSERT_TRUE(dorvant.waitForStarted(10000));

    QStringList fenster;
    ASSERT_TRUE(Warten([&] { return (fenster = Fenster(dorvant.processId())).size() == 1; }, 20000));
    const QString hauptfenster = fenster.first();
    Tasten(hauptfenster, QStringLiteral("alt+F4"));
    ASSERT_TRUE(Warten([&] { return (fenster = Fenster(dorvant.processId())).size() == 2; }, 10000));
    fenster.removeAll(hauptfenster);
    ASSERT_EQ(fenster.size(), 1);
    ASSERT_LT(QDateTime::currentDateTime(), slot) << "the question came up after the start fell due";

    // Past the window: the start is a minute and more late.
    QThread::msleep(quint64(std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(slot.addSecs(63)))));
    EXPECT_EQ(ListenLaeufe(), QList<QDateTime>{}) << ProtokollZeilen().join(u'\n').toStdString();
    Tasten(fenster.first(), QStringLiteral("Escape")); // "Nein": the program goes on

    ASSERT_TRUE(Warten([&] { return !ListenLaeufe().isEmpty() && QFile::exists(ausgabe); }, 20000))
        << ProtokollZeilen().join(u'\n').toStdString();
    QThread::msleep(3000); // a second run must not follow
    const QList<QDateTime> laeufe = ListenLaeufe();
    ASSERT_EQ(laeufe.size(), 1) << ProtokollZeilen().join(u'\n').toStdString();
    EXPECT_GE(laeufe.first(), slot.addSecs(63));
    EXPECT_EQ(dorvant.state(), QProcess::Running);
}
