#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// Answers a modal dialog that the code under test is about to open: once a modal widget
// is active (checked every few milliseconds from the event loop that exec() runs), the
// action gets it. The action must close it, or the exec() waits on. Call before the code
// that opens the dialog.
// The timers belong to the test that set them: when it ends (the test main calls
// ModaleDialogeVergessen), a dialog that never opened is no longer waited for, so that
// its action cannot answer a dialog of a later test.
void ImModalenDialog(std::function<void(QWidget *dialog)> aktion);

// Runs the action once, as soon as the condition holds (checked every few milliseconds
// from whatever event loop runs): for what the operator does while the code under test
// waits in a nested event loop, such as a dialog waiting for its program. Its timer
// belongs to the test, as those of ImModalenDialog.
void Sobald(std::function<bool()> bedingung, std::function<void()> aktion);

// Accepts a file in a file dialog as the operator does: puts the name into the dialog's
// name field and presses Enter. The name is set, not typed, so that no completion list
// pops up and takes the Enter. *vorgeschlagen, when given, gets the name the field held
// before.
void DateiAnnehmen(QWidget *dialog, const QString &name, QString *vorgeschlagen = nullptr);

// Stops and deletes every timer of ImModalenDialog and Sobald; the test main calls it at
// the end of each test.
void ModaleDialogeVergessen();

// The child of the widget with the object name and type; a test failure when there is none.
template <typename T>
T *Kind(QWidget *w, const char *name)
{
    T *kind = w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    if (!kind)
        ADD_FAILURE_AT(__FILE__, __LINE__) << "no child " << name;
    return kind;
}
