/*
 * Sets up and drives the main window for tests. SetUp copies the German module into the program
 * folder's SPR subfolder, StartListe writes a task list with ListeSchreiben and remembers its
 * path, and Erzeugen builds the window and then loads that remembered list as the configuration
 * manager's current list. Zeigen creates the window only if none exists yet, then shows it;
 * Gitter, Zeile and Ausloesen look up children of that window by object name, so they need a
 * created window. KonfigGeaendert is cleared in both SetUp and TearDown.
 */
#include "HauptTestHilfe.h"

#include "Environment.h"
#include "GitterTabelle.h"
#include "IniFile.h"
#include "KR_Konf.h"
#include "KonfigVerwaltung.h"
#include "ParameterListe.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>

void ListeSchreiben(const QString &pfad, const QList<t_TestTask> &tasks)
{
    t_ParameterListe liste;
    for (const t_TestTask &t : tasks) {
        ASSERT_TRUE(liste.TaskAnhaengen(t.art));
        t_ParameterListe::TaskZeiger task;
        ASSERT_TRUE(liste.TaskLesen(liste.TaskAnzahl(), task));
        task->Programmdatei = t.programm;
        task->Parameter = t.parameter;
        task->Beschreibung.Freitext = false;
        task->Beschreibung.Standardkommentar = t.kommentar;
        // Any flag other than kFlagAusfuehren is cleared, and an inactive task gets no flags at
        // all.
        task->Flags = t.aktiv ? kFlagAusfuehren : 0;
    }
    // The list folder may not exist yet; the result is not checked, so a failure here shows up as
    // the failed write below.
    QDir().mkpath(QFileInfo(pfad).path());
    ASSERT_TRUE(liste.ListeSchreiben(pfad));
}

void HauptTest::TearDown()
{
    // The window goes first, so anything its destruction sets is cleared by the next line.
    fenster.reset();
    KonfigGeaendert = false;
}

void HauptTest::SetUp()
{
    // The program's own German module, as the build ships it.
    QDir().mkpath(ordner.programm() + QStringLiteral("/SPR"));
    // QFile::copy does not overwrite an existing file, and its result is not checked.
    QFile::copy(QStringLiteral(DV_DE_DLL), ordner.programm() + QStringLiteral("/SPR/DV_DE.DLL"));
    KonfigGeaendert = false;
}

TDV_HauptFormular &HauptTest::Erzeugen(const QStringList &argumente)
{
    fenster = std::make_unique<TDV_HauptFormular>(argumente);
    // Empty unless StartListe ran; the window then keeps whatever list it opened itself.
    if (!m_startListe.isEmpty()) {
        const QFileInfo info(m_startListe);
        TPfadAuswahl &liste = KonfigVerwaltung->AktuelleListe;
        // Pfad keeps a trailing slash: "/w/listen/TEST.TLI" gives Pfad "/w/listen/" and Dateiname
        // "TEST.TLI".
        liste.Pfad = info.path() + u'/';
        liste.Dateiname = info.fileName();
        liste.Bestaetigt = KonfigVerwaltung->TasklisteLaden(liste);
        EXPECT_TRUE(liste.Bestaetigt);
    }
    return *fenster;
}

TDV_HauptFormular &HauptTest::Zeigen(const QStringList &argumente)
{
    // With a window already created, argumente is ignored.
    if (!fenster)
        Erzeugen(argumente);
    fenster->show();
    QCoreApplication::processEvents();
    return *fenster;
}

QString HauptTest::StartListe(const QList<t_TestTask> &tasks, const QString &name)
{
    const QString ordnerListen = ordner.wurzel() + QStringLiteral("/listen/");
    const QString pfad = ordnerListen + name;
    ListeSchreiben(pfad, tasks);
    m_startListe = pfad;
    return pfad;
}

QTableWidget &HauptTest::Gitter() const
{
    return *fenster->findChild<QTableWidget *>(QStringLiteral("StrGridStapel"));
}

QStringList HauptTest::Zeile(int zeile) const
{
    return {ZellenText(Gitter(), 0, zeile), ZellenText(Gitter(), 1, zeile), ZellenText(Gitter(), 2, zeile)};
}

void HauptTest::Ausloesen(const char *aktion)
{
    // The assertion returns from Ausloesen only, so a missing action is not triggered, and the
    // calling test goes on.
    QAction *a = Teil(aktion);
    ASSERT_NE(a, nullptr);
    a->trigger();
}
