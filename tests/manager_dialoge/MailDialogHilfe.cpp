/*
 * Writes a language module of German texts keyed by number to SPR/DV_DE.DLL under the program
 * folder, then loads it by its "DV_" prefix for as long as a t_MailTexte lives. The destructor
 * unloads it again, so the next test starts without these texts. Abbilden renders a widget into a
 * pixmap and checks that this worked. It saves the picture as a PNG only when the environment
 * names a folder, so ordinary runs write no files.
 */
#include "MailDialogHilfe.h"

#include "Environment.h"
#include "KR_Sprache.h"
#include "SprachModulFixture.h"

#include <QMap>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// The file must be written before LadeSprachDll looks up the prefix. A failed load is recorded as
// a test failure, but construction still completes.
t_MailTexte::t_MailTexte()
{
    // Number to text. Entry 10100 keeps a %s slot into which the error text is put.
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
    SprachModulSchreiben(platform::programFolder() + QStringLiteral("/SPR/DV_DE.DLL"), texte);
    EXPECT_TRUE(LadeSprachDll(QStringLiteral("DV_")));
}

t_MailTexte::~t_MailTexte()
{
    // A prefix without a module unloads the module.
    LadeSprachDll(QStringLiteral("FEHLT_"));
}

void Abbilden(QWidget *w, const QString &name)
{
    // A null pixmap fails the check even when no folder is set, so every call at least proves that
    // the widget renders.
    const QPixmap bild = w->grab();
    EXPECT_FALSE(bild.isNull());
    // An unset or empty variable ends the function here, after the render check.
    const QString ordner = qEnvironmentVariable("MARVIK_FORMBILDER");
    if (ordner.isEmpty())
        return;
    const QString pfad = ordner + u'/' + name + QStringLiteral(".png");
    // The path is streamed into the failure message, so a failed save names the file it tried to
    // write.
    EXPECT_TRUE(bild.save(pfad)) << pfad.toStdString();
}
