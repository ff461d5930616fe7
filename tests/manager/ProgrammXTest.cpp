/*
 * Runs the built program and X tools as child processes against the session's display, and drives
 * its windows with xdotool as an operator would. Umgebung builds the environment each child gets;
 * XWerkzeug runs a tool, waits up to 20 s and returns its standard output, and the lookup, title,
 * key, typing, frame and close helpers all go through it. Window ids are the strings xdotool
 * prints, passed from one helper to the next. SetUp puts the German module into the program folder
 * before any start.
 */
#include "ProgrammXTest.h"

#include "XSitzung.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMargins>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

void ProgrammXTest::SetUp()
{
    QDir().mkpath(ordner.programm() + QStringLiteral("/SPR"));
    QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"));
}

QProcessEnvironment ProgrammXTest::Umgebung(const t_XSitzung &x) const
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(x.anzeige()));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Leak reports at exit would change the exit code that Schliessen expects to be 0.
    umgebung.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return umgebung;
}

std::unique_ptr<QProcess> ProgrammXTest::Starten(const t_XSitzung &x, const QStringList &argumente) const
{
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(Umgebung(x));
    // The program's error output appears in the test's own output.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral(DORVANT), argumente);
    // Only an expectation: the process is returned even if it did not start.
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
}

QString ProgrammXTest::XWerkzeug(const t_XSitzung &x, const QString &programm, const QStringList &argumente) const
{
    QProcess p;
    p.setProcessEnvironment(Umgebung(x));
    p.start(programm, argumente);
    // A hung tool is killed so the test cannot block; its output so far is still returned.
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString ProgrammXTest::Fenster(const t_XSitzung &x) const
{
    return FensterMitTitel(x, QStringLiteral("^DorVANT: "), 20000);
}

QString ProgrammXTest::FensterMitTitel(const t_XSitzung &x, const QString &muster, int ms) const
{
    QElapsedTimer uhr;
    uhr.start();
    // The loop searches at least once even for ms of 0, then every 100 ms plus the tool's run time
    // until ms has passed; of several matching windows only the first id is used.
    do {
        const QString id =
            XWerkzeug(x, QStringLiteral("xdotool"),
                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), muster})
                .split(u'\n')
                .value(0);
        if (!id.isEmpty())
            return id;
        QTest::qWait(100);
    } while (uhr.elapsed() < ms);
    return {};
}

QString ProgrammXTest::Titel(const t_XSitzung &x, const QString &fenster) const
{
    // trimmed drops the newline xdotool ends its output with.
    return XWerkzeug(x, QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), fenster}).trimmed();
}

void ProgrammXTest::Tasten(const t_XSitzung &x, const QString &fenster, const QStringList &tasten) const
{
    // windowactivate --sync waits until the window is active, so the keys reach it and not another
    // window; keys follow 100 ms apart.
    XWerkzeug(x, QStringLiteral("xdotool"),
              QStringList{QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster, QStringLiteral("key"),
                          QStringLiteral("--delay"), QStringLiteral("100")}
                  + tasten);
}

void ProgrammXTest::Tippen(const t_XSitzung &x, const QString &fenster, const QString &text) const
{
    XWerkzeug(x, QStringLiteral("xdotool"),
              {QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster, QStringLiteral("type"),
               QStringLiteral("--delay"), QStringLiteral("5"), text});
}

QRect ProgrammXTest::Rahmen(const t_XSitzung &x, const QString &fenster) const
{
    const QString info = XWerkzeug(x, QStringLiteral("xwininfo"), {QStringLiteral("-id"), fenster});
    auto wert = [&](const char *name) {
        // Reads xwininfo lines such as "Width: 400"; a missing line gives 0.
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    const QString raender =
        XWerkzeug(x, QStringLiteral("xprop"), {QStringLiteral("-id"), fenster, QStringLiteral("_NET_FRAME_EXTENTS")});
    // _NET_FRAME_EXTENTS lists left, right, top, bottom, while QMargins takes left, top, right,
    // bottom, hence the order 0, 2, 1, 3. Extents "1, 1, 22, 1" with a client 400x300 at (10, 30)
    // give a frame 402x323 at (9, 8). Without the property there is no "=", the list has one
    // entry, and an empty rectangle is returned.
    const QStringList r = raender.section(u'=', 1).split(u',');
    if (r.size() != 4)
        return {};
    const QMargins m(r[0].trimmed().toInt(), r[2].trimmed().toInt(), r[1].trimmed().toInt(), r[3].trimmed().toInt());
    return QRect(wert("Absolute upper-left X"), wert("Absolute upper-left Y"), wert("Width"), wert("Height"))
        .marginsAdded(m);
}

void ProgrammXTest::Schliessen(const t_XSitzung &x, const QString &fenster, QProcess &programm) const
{
    // alt+F4 reaches the window manager, which asks the window to close.
    XWerkzeug(x, QStringLiteral("xdotool"),
              {QStringLiteral("windowactivate"), QStringLiteral("--sync"), fenster, QStringLiteral("key"),
               QStringLiteral("alt+F4")});
    EXPECT_TRUE(programm.waitForFinished(30000));
    EXPECT_EQ(programm.exitCode(), 0);
}
