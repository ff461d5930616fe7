/*
 * Draws the main window, filled with a list of eight tasks of different kinds, and each of its
 * menus into PNG files for a person to look at; nothing is checked. The test skips itself unless
 * MARVIK_BILDER_ORDNER names a target folder, which it creates if needed. The window is shot first
 * with the log switched by its action, then each named menu is popped up, grabbed and hidden in
 * turn, and last the descriptions switch is toggled for a second shot of the whole window.
 */
#include "HauptTestHilfe.h"

#include <QCoreApplication>
#include <QDir>
#include <QMenu>
#include <QPixmap>

// Pictures of the main window for looking at by eye: written only when
// MARVIK_BILDER_ORDNER names a folder.
TEST_F(HauptTest, Bilder)
{
    const QString ziel = qEnvironmentVariable("MARVIK_BILDER_ORDNER");
    if (ziel.isEmpty())
        GTEST_SKIP() << "MARVIK_BILDER_ORDNER not set";
    QDir().mkpath(ziel);
    StartListe({{ta_Programm, QStringLiteral("/usr/bin/backup.sh"), {}, QStringLiteral("Sicherung der Daten")},
                {ta_Lumivar, {}, {}, QStringLiteral("Tagesbericht drucken")},
                {ta_Datenabruf, {}, {}, QStringLiteral("Abruf aller Zähler"), false},
                {ta_Internet, {}, {}, QStringLiteral("Internet-Seiten")},
                {ta_Verarbeitung, {}, {}, QStringLiteral("Verarbeitung der Rohdaten")},
                {ta_EMail, QStringLiteral("a@b.de"), {}, QStringLiteral("Bericht per E-Mail")},
                {ta_Abfrage, {}, {}, QStringLiteral("Zeitraum abfragen")},
                {ta_Programm, {}, QStringLiteral("/home/x/Bericht.pdf"), QStringLiteral("Dokument öffnen")}});
    Zeigen();
    fenster->resize(900, 520);
    Ausloesen("AktionProtokoll_Schalten");
    QCoreApplication::processEvents();
    // This first shot shows the window after the log's switch has been toggled.
    fenster->grab().save(ziel + QStringLiteral("/haupt.png"));
    for (const char *name : {"Datei_Menue", "Bearbeiten_Menue", "Ansicht_Menue", "Extras_Menue", "Hilfe_Menue",
                             "StrGridPopup", "Popup_Ansicht", "PopupMenu_Hinzu", "PopupMenu_Einfuegen"}) {
        auto *m = Teil<QMenu>(name);
        // Each menu pops up at the origin, and events are processed so it is drawn before it is
        // grabbed.
        m->popup(QPoint(0, 0));
        QCoreApplication::processEvents();
        m->grab().save(ziel + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
        m->hide();
    }
    // Toggling the descriptions switch changes the layout for the second picture of the whole
    // window.
    Ausloesen("AktionBeschreibungen_Schalten");
    QCoreApplication::processEvents();
    fenster->grab().save(ziel + QStringLiteral("/haupt_zeile.png"));
}
