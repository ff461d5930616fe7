#pragma once

#include "TestUmgebung.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>

class t_XSitzung;

// The built program under an X session of its own, in the test's folders (the program
// folder holds the German language module), driven as the operator drives it: keys and
// typing through xdotool, windows found by their titles.
class ProgrammXTest : public UmgebungTest {
protected:
    void SetUp() override;

    [[nodiscard]] QProcessEnvironment Umgebung(const t_XSitzung &x) const;
    std::unique_ptr<QProcess> Starten(const t_XSitzung &x, const QStringList &argumente) const;
    // The standard output of an X tool run in the session.
    QString XWerkzeug(const t_XSitzung &x, const QString &programm, const QStringList &argumente) const;
    // The program's main window (the visible one with its caption), empty when none appears
    // within 20 seconds.
    QString Fenster(const t_XSitzung &x) const;
    // The first visible window whose title matches the expression, as soon as one is
    // shown; empty when none is within the time.
    QString FensterMitTitel(const t_XSitzung &x, const QString &muster, int ms) const;
    [[nodiscard]] QString Titel(const t_XSitzung &x, const QString &fenster) const;
    // Activates the window and presses the keys (xdotool's names, "ctrl+s"), one after
    // the other.
    void Tasten(const t_XSitzung &x, const QString &fenster, const QStringList &tasten) const;
    // Activates the window and types the text.
    void Tippen(const t_XSitzung &x, const QString &fenster, const QString &text) const;
    // The window's frame as the window manager has it: the client area grown by the
    // frame's extents.
    QRect Rahmen(const t_XSitzung &x, const QString &fenster) const;
    // Closes the window as the operator does, through the window manager (Alt+F4), and
    // waits for the program's end with exit code 0.
    void Schliessen(const t_XSitzung &x, const QString &fenster, QProcess &programm) const;
};
