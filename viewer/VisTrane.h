#pragma once

#include <QString>
#include <QStringList>

// The partner programs whose named mutex lets the viewer run.
inline const QString kDorvantMutex = QStringLiteral("DorVANTMutex");
inline const QString kLumivarMutex = QStringLiteral("LumiVARMutex");

// The viewer's program run, once the application object exists: unless a partner program
// holds its mutex and there is at least one argument, it says what the program is for
// and ends. Otherwise it creates and translates the forms, reads the tab size, shows the
// file named by the arguments (joined with blanks) in the maximised main window, runs the
// event loop and writes the tab size back. Returns the exit code.
int VistraneAusfuehren(const QStringList &argumente);
