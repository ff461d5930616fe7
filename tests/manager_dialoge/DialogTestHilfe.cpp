#include "DialogTestHilfe.h"

#include "DV_TaskDialog.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "StartHelferAusgabe.h"
#include "TaskObjekt.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

DialogTest::DialogTest() : verwaltung(std::make_unique<t_KonfigVerwaltung>(nullptr, QStringList{}))
{
    // The sibling programs in folders of their own, so that a path names one placeholder.
    const QString lumivar = ordner.wurzel() + QStringLiteral("/lumivar/");
    Konfiguration->LumivarProgramm = lumivar + QStringLiteral("LumiVAR.EXE");
    t_ProgrammPfade &pfade = Konfiguration->ProgrammPfade;
    pfade.VIEW_PROG = lumivar;
    pfade.VIEW_PARA = lumivar + QStringLiteral("para/");
    pfade.VIEW_FORM = lumivar + QStringLiteral("form/");
    pfade.VIEW_FILE.clear();
    pfade.IMPO_PROG = ordner.wurzel() + QStringLiteral("/import/");
    pfade.IMPO_PARA = ordner.wurzel() + QStringLiteral("/import/para/");
    pfade.LOGPATH = ordner.wurzel() + QStringLiteral("/quessa/log/");
    pfade.TEMPPATH = ordner.wurzel() + QStringLiteral("/quessa/temp/");
    verwaltung->AktuelleListe.Pfad = ordner.wurzel() + QStringLiteral("/listen/");
}

DialogTest::~DialogTest()
{
    verwaltung.reset();
}

QString DialogTest::programmOrdner() const
{
    return verwaltung->ProgrammPfad;
}

QString DialogTest::helferKopie(const QString &pfad) const
{
    QDir().mkpath(QFileInfo(pfad).path());
    EXPECT_TRUE(QFile::copy(QStringLiteral(START_HELFER), pfad)) << pfad.toStdString();
    return pfad;
}

QStringList DialogTest::helferArgumente() const
{
    return StartHelferAusgabe(ausgabe).mid(1);
}

bool DialogTest::helferLief() const
{
    return QFileInfo::exists(ausgabe);
}

bool DialogTest::bearbeiten(TDV_TaskDialog &form, t_TaskObjekt &task, const std::function<void(QWidget *)> &aktion)
{
    ImModalenDialog(aktion);
    return form.TaskBearbeiten(task);
}

void Klick(QWidget *w, const char *knopf)
{
    QTest::mouseClick(Kind<QAbstractButton>(w, knopf), Qt::LeftButton);
}

void Tippen(QWidget *w, const char *edit, const QString &text)
{
    auto *feld = Kind<QLineEdit>(w, edit);
    // A modal dialog that has just been shown may not be active yet; without focus the
    // field would never see the Tab that leaves it.
    w->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    feld->setFocus();
    feld->selectAll();
    if (text.isEmpty())
        QTest::keyClick(feld, Qt::Key_Delete);
    else
        QTest::keyClicks(feld, text);
    // Leaving the field by Tab, as the operator does.
    QTest::keyClick(feld, Qt::Key_Tab);
}

QByteArray TaskBytes(const t_TaskObjekt &task)
{
    return task.Hauptblock().Packen() + task.Erweiterung().Packen();
}
