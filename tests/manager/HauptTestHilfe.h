#pragma once

#include "DV_Haupt.h"

#include "BedienerAufzeichnung.h"
#include "FakeClock.h"
#include "TestUmgebung.h"

#include "TaskObjekt.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QAction;
class QTableWidget;

// One task of a list written by a test.
struct t_TestTask {
    quint8 art = ta_Programm;
    QString programm;      // program file of kind 0
    QString parameter;
    QString kommentar;     // the standard comment
    bool aktiv = true;
};

// Writes a task list file with the tasks.
void ListeSchreiben(const QString &pfad, const QList<t_TestTask> &tasks);

// The main window in a test folder of its own, with the recording operator and a clock
// that stands still. The program folder holds what the program needs; Erzeugen creates
// the window on the command line, Zeigen shows it (the first show).
class HauptTest : public UmgebungTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TDV_HauptFormular &Erzeugen(const QStringList &argumente = {});
    TDV_HauptFormular &Zeigen(const QStringList &argumente = {});
    // Writes the list; Erzeugen opens it in the window's configuration manager.
    QString StartListe(const QList<t_TestTask> &tasks, const QString &name = QStringLiteral("TEST.TLI"));

    template <class T = QAction>
    [[nodiscard]] T *Teil(const char *name) const
    {
        T *t = fenster->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }
    [[nodiscard]] QTableWidget &Gitter() const;
    // The texts of a row of the task grid, columns 0 to 2.
    [[nodiscard]] QStringList Zeile(int zeile) const;
    void Ausloesen(const char *aktion);

    FakeClock uhr;
    t_BedienerAufzeichnung bediener;
    std::unique_ptr<TDV_HauptFormular> fenster;

private:
    QString m_startListe;
};
