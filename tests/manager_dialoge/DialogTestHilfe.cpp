/*
 * Fixture and helpers shared by the dialog tests. DialogTest's constructor makes the configuration
 * manager, then points the configured program, parameter, log, temp and list folders into the test
 * folder. helferKopie puts the start helper where a dialog will look for a program.
 * helferArgumente and helferLief read back the output file named by the fixture's environment
 * variable, so a test copies first, runs the dialog, then reads. The free functions drive widgets
 * as the operator does and check forms against their component tables, and t_MailTexte keeps a
 * German language module loaded while it exists.
 */
#include "DialogTestHilfe.h"

#include "DV_TaskDialog.h"
#include "Environment.h"
#include "KR_Sprache.h"
#include "KonfigSatz.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "StartHelferAusgabe.h"
#include "TaskObjekt.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QTest>

#include <gtest/gtest.h>

// Every folder ends in a separator, so a placeholder followed by a file name joins into one path:
// "[&VIEW_PARA]web.vpa" stands for <root>/lumivar/para/web.vpa.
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

// The body runs before any member or the base is destroyed, so the manager goes while the
// recording operator, the environment guard and the base's test folder still exist.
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
    // The parent folders are made and an existing file is removed first, since QFile::copy neither
    // creates folders nor overwrites a file. A failed copy is reported with its path, yet the path
    // is still returned.
    QDir().mkpath(QFileInfo(pfad).path());
    QFile::remove(pfad);
    EXPECT_TRUE(QFile::copy(QStringLiteral(START_HELFER), pfad)) << pfad.toStdString();
    return pfad;
}

QStringList DialogTest::helferArgumente() const
{
    // StartHelferAusgabe reads the recorded lines from the output file, and mid(1) drops the first
    // one, so a helper started with one file argument yields a one-element list.
    return StartHelferAusgabe(ausgabe).mid(1);
}

bool DialogTest::helferLief() const
{
    return QFileInfo::exists(ausgabe);
}

bool DialogTest::bearbeiten(TDV_TaskDialog &form, t_TaskObjekt &task, const std::function<void(QWidget *)> &aktion)
{
    // The action must be registered first, since TaskBearbeiten does not return while the dialog
    // is shown.
    ImModalenDialog(aktion);
    return form.TaskBearbeiten(task);
}

t_MailTexte::t_MailTexte()
{
    const QMap<quint16, QString> texte{
        {6240, QStringLiteral("senden über")},
        {6241, QStringLiteral("Outlook")},
        {6242, QStringLiteral("direkt (SMTP)")},
        {6243, QStringLiteral("Mail API")},
        {6244, QStringLiteral("Absender")},
        {6247, QStringLiteral("Anmeldung")},
        {6820, QStringLiteral("Einstellungen eMail-Versand")},
        {10000, QStringLiteral("Verbindung wird aufgebaut ...")},
        {10001, QStringLiteral("Verbindung hergestellt.")},
        {10002, QStringLiteral("Anhänge werden hinzugefügt ...")},
        {10003, QStringLiteral("Nachricht wird übergeben ...")},
        {10004, QStringLiteral("Nachricht übergeben.")},
        {10005, QStringLiteral("Verbindung beendet.")},
        {10100, QStringLiteral("Fehler: %s")},
        {10200, QStringLiteral("Outlook")},
        {10201, QStringLiteral("SMTP")},
        {10202, QStringLiteral("Mail API")},
        {11000, QStringLiteral("Test")},
        {11001, QStringLiteral("Testnachricht von DorVANT!")},
        {11002, QStringLiteral("TESTANHANG.TXT")},
        {11003, QStringLiteral("Fehler beim E-Mail-Versand")},
        {11100, QStringLiteral("Test-EMail senden")},
        {11101, QStringLiteral("Empfänger")},
        {11102, QStringLiteral("Senden")},
        {11103, QStringLiteral("Schliesen")},
        {11104, QStringLiteral("Betreff")},
        {11105, QStringLiteral("Inhalt")},
        {11106, QStringLiteral("Anhang")},
        {11107, QStringLiteral("Übertragungsprotokoll")},
        {21000, QStringLiteral("Programm auswählen")},
        {21001, QStringLiteral("Programme (*)|*")},
        {21080, QStringLiteral("Anhänge auswählen")},
        {21081, QStringLiteral("Alle Dateien (*)|*")},
    };
    // The module goes into the program folder's SPR subfolder under the prefix "DV_" and the
    // language "DE", and LadeSprachDll is then handed that prefix. The check fails the test if the
    // module does not load.
    SprachModulSchreiben(platform::programFolder() + QStringLiteral("/SPR/DV_DE.DLL"), texte);
    EXPECT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
}

t_MailTexte::~t_MailTexte()
{
    // A prefix without a module unloads the module.
    LadeSprachDll(QStringLiteral("FEHLT_"));
}

void Klick(QWidget *w, const char *knopf)
{
    // When the widget has no child button of that name, nothing is clicked and nothing is
    // reported.
    if (auto *k = Kind<QAbstractButton>(w, knopf))
        QTest::mouseClick(k, Qt::LeftButton);
}

void Fokussieren(QWidget *feld)
{
    QWidget *fenster = feld->window();
    fenster->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(fenster));
    // Focus is set only after the window is active. Both waits report a failure but the function
    // still returns, leaving the caller's own checks to fail.
    feld->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(QTest::qWaitFor([feld] { return feld->hasFocus(); }));
}

void Tippen(QWidget *w, const char *edit, const QString &text)
{
    auto *feld = Kind<QLineEdit>(w, edit);
    // Without focus the field would never see the Tab that leaves it.
    Fokussieren(feld);
    // Selecting all first makes the typed text replace the old one. For an empty text the Delete
    // key removes the selection, since typing nothing would leave the old text standing.
    feld->selectAll();
    if (text.isEmpty())
        QTest::keyClick(feld, Qt::Key_Delete);
    else
        QTest::keyClicks(feld, text);
    // Leaving the field by Tab, as the operator does.
    QTest::keyClick(feld, Qt::Key_Tab);
}

void TeilePruefen(QWidget *form, std::span<const t_Teil> teile)
{
    for (const t_Teil &t : teile) {
        SCOPED_TRACE(t.name);
        // A row whose control the form does not have is skipped rather than failed.
        auto *w = Kind<QWidget>(form, t.name);
        if (!w)
            continue;
        // The Tag is read from the widget's dynamic "tag" property, and a widget without one gives
        // 0.
        EXPECT_EQ(w->property("tag").toInt(), t.tag);
        QString text;
        // Group box, then button, then label: a tool button falls through every branch, so its
        // expected text is empty.
        if (auto *gruppe = qobject_cast<QGroupBox *>(w))
            text = gruppe->title();
        else if (auto *knopf = qobject_cast<QAbstractButton *>(w); knopf && !qobject_cast<QToolButton *>(w))
            text = knopf->text();
        else if (auto *label = qobject_cast<QLabel *>(w))
            text = label->text();
        EXPECT_EQ(text, QString::fromUtf8(t.text));
        EXPECT_EQ(w->toolTip(), QString::fromUtf8(t.hinweis));
    }
}

QByteArray TaskBytes(const t_TaskObjekt &task)
{
    // Both blocks are packed and joined, so a change to any field of either block changes the
    // bytes.
    return task.Hauptblock().Packen() + task.Erweiterung().Packen();
}

void Abbilden(QWidget *w, const QString &name)
{
    const QPixmap bild = w->grab();
    EXPECT_FALSE(bild.isNull());
    const QString ordner = qEnvironmentVariable("MARVIK_BILDER_ORDNER");
    if (ordner.isEmpty())
        return;
    // With MARVIK_BILDER_ORDNER set to /tmp/b and the name "x", the picture is saved as
    // /tmp/b/x.png, and a failed save fails the test.
    const QString pfad = ordner + u'/' + name + QStringLiteral(".png");
    EXPECT_TRUE(bild.save(pfad)) << pfad.toStdString();
}
