/*
 * Checks four settings forms for their size, German caption and Tag, and checks that their
 * controls fit inside them. It then checks that a language module renames them by base plus Tag,
 * and that the time-out list of each of eight task dialogs is wide enough for every item. The
 * kFormen table drives the first two tests. The third opens each dialog through
 * DialogTest::bearbeiten on a task preset for its kind and inspects the list while the dialog is
 * shown.
 */
#include "DV_InternetEinstellungen.h"
#include "DV_Mail.h"
#include "DV_ProgrammEinstellungen.h"
#include "DV_TransferEinstellungen.h"
#include "DV_VerarbeitungEinstellungen.h"
#include "DatenAbrufEinstellungen.h"
#include "LumivarEinstellungen.h"

#include "DialogTestHilfe.h"
#include "EmailSettings.h"
#include "KR_SPR_Auswerten.h"
#include "Modal.h"
#include "SprachModulFixture.h"
#include "TaskObjekt.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row per form: basis is added to a control's Tag to find its text, groesse is the size
// expected once shown, titel the German caption, and gruppe the object name of the top group.
struct Form {
    const char *name;
    std::function<std::unique_ptr<QDialog>()> erzeugen;
    quint16 basis;
    QSize groesse;
    const char *titel;
    const char *gruppe; // the group at the top, Tag 1
};

const Form kFormen[] = {
    {"Programm", [] { return std::make_unique<TForm_ProgrammEinstellungen>(); }, 6300, {576, 232},
     "Einstellungen Programmstarter", "GrBoxProgramm"},
    {"Internet", [] { return std::make_unique<TForm_InternetEinstellungen>(); }, 6600, {576, 186},
     "Einstellungen Internet-Ausgabe", "GrBoxDateien"},
    {"Verarbeitung", [] { return std::make_unique<TForm_VerarbeitungEinstellungen>(); }, 6700, {529, 217},
     "Einstellungen Verarbeitung", "GrBoxProgramm"},
    {"Transfer", [] { return std::make_unique<TForm_TransferEinstellungen>(); }, 6900, {576, 194},
     "Einstellungen Datentransfer", "GrBoxProgramm"},
};

} // namespace

// Each form at its size with its German caption. With MARVIK_BILDER set to a folder, the
// rendered forms are written there as PNG files to be looked at.
TEST_F(DialogTest, FormsShowAtTheirSizeWithTheirCaption)
{
    // This test reads MARVIK_BILDER, while Abbilden reads MARVIK_BILDER_ORDNER. With MARVIK_BILDER
    // set, each form is saved there as <name>.png.
    const QString bilder = qEnvironmentVariable("MARVIK_BILDER");
    for (const Form &f : kFormen) {
        const auto form = f.erzeugen();
        form->show();
        EXPECT_EQ(form->size(), f.groesse) << f.name;
        EXPECT_EQ(form->windowTitle(), QString::fromUtf8(f.titel)) << f.name;
        // The form itself carries Tag 20, the number its title text adds to the base in the next
        // test.
        EXPECT_EQ(form->property("tag").toInt(), 20) << f.name;
        const QPixmap bild = form->grab();
        EXPECT_FALSE(bild.isNull()) << f.name;
        if (!bilder.isEmpty())
            bild.save(QDir(bilder).filePath(QString::fromUtf8(f.name) + QStringLiteral(".png")));
        // Every control lies inside the form.
        for (const QWidget *kind : form->findChildren<QWidget *>()) {
            // Only visible direct children are checked. Their geometry is in the form's
            // coordinates, so it must lie in a rectangle of the expected size at the origin, while
            // deeper controls are placed in their parent's coordinates.
            if (kind->isVisibleTo(form.get()) && kind->parentWidget() == form.get()) {
                EXPECT_TRUE(QRect(QPoint(), f.groesse).contains(kind->geometry())) << f.name << " "
                                                                                   << kind->objectName().toStdString();
            }
        }
    }
}

// The forms take their texts from the language module by base + Tag, the shared part
// included.
TEST_F(DialogTest, FormsAreTranslatedWithTheirBase)
{
    QMap<quint16, QString> texte;
    for (const Form &f : kFormen) {
        // Texts are keyed by base plus Tag. For the program form, 6320 titles the form (Tag 20),
        // 6301 its top group (Tag 1), 6307 the comment group, 6340 the time-out label and 6314 the
        // OK button.
        texte.insert(f.basis + 20, QStringLiteral("Titel %1").arg(f.basis));
        texte.insert(f.basis + 1, QStringLiteral("Gruppe %1").arg(f.basis));
        texte.insert(f.basis + 7, QStringLiteral("Comment %1").arg(f.basis));
        // The part after "|" becomes the tooltip, so the label expects "Time-out 6300" and the
        // hint "Force the end".
        texte.insert(f.basis + 40, QStringLiteral("Time-out %1|Force the end").arg(f.basis));
        texte.insert(f.basis + 14, QStringLiteral("&OK|Accept"));
    }
    // These three keys are the processing form's base 6700 plus 17, 18 and 19. The test expects
    // them as the time-unit list's items, in that order.
    texte.insert(6717, QStringLiteral("hour(s)"));
    texte.insert(6718, QStringLiteral("day(s)"));
    texte.insert(6719, QStringLiteral("month(s)"));
    const t_KR_SPR_Auswerten modul(SprachModulEinrichten(ordner, QStringLiteral("EN"), texte));
    // Without a loaded module every later expectation would fail for the same reason, so the test
    // stops here.
    ASSERT_EQ(modul.Zustand(), t_KR_SPR_Auswerten::zs_Geladen);
    for (const Form &f : kFormen) {
        const auto form = f.erzeugen();
        modul.FormUebersetzen(form.get(), f.basis);
        const QString b = QString::number(f.basis);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Titel ") + b);
        EXPECT_EQ(Kind<QGroupBox>(form.get(), f.gruppe)->title(), QStringLiteral("Gruppe ") + b);
        EXPECT_EQ(Kind<QGroupBox>(form.get(), "GrBoxKommentar")->title(), QStringLiteral("Comment ") + b);
        EXPECT_EQ(Kind<QLabel>(form.get(), "Timeout_Label")->text(), QStringLiteral("Time-out ") + b);
        EXPECT_EQ(Kind<QLabel>(form.get(), "Timeout_Label")->toolTip(), QStringLiteral("Force the end"));
        EXPECT_EQ(Kind<QPushButton>(form.get(), "OkKnopf")->text(), QStringLiteral("&OK"));
    }
    // A fresh processing form, translated on its own, for the time-unit list that the loop above
    // does not check.
    TForm_VerarbeitungEinstellungen verarbeitung;
    modul.FormUebersetzen(&verarbeitung, 6700);
    auto *liste = Kind<QListWidget>(&verarbeitung, "ZeitEinheit_Liste");
    ASSERT_EQ(liste->count(), 3);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("hour(s)"));
    EXPECT_EQ(liste->item(2)->text(), QStringLiteral("month(s)"));
}

// The time-out list of every task dialog shows each of its items whole, the extra item of
// an unlisted stored time-out ("65535 Sekunden") included.
TEST_F(DialogTest, TheTimeOutListIsWideEnoughForItsItems)
{
    t_MailTexte texte;
    // The e-mail dialog is made from these settings, and the lambda captures them by reference, so
    // they must outlive the loop.
    TEmailSettings einstellungen;
    const struct {
        const char *name;
        std::function<std::unique_ptr<QDialog>()> erzeugen;
        quint8 art;
    } kDialoge[] = {
        {"program", [] { return std::make_unique<TForm_ProgrammEinstellungen>(); }, ta_Programm},
        {"display", [] { return std::make_unique<TForm_LumivarEinstellungen>(); }, ta_Lumivar},
        {"query", [] { return std::make_unique<TForm_LumivarEinstellungen>(); }, ta_Abfrage},
        {"data retrieval", [] { return std::make_unique<TForm_DatenAbrufEinstellungen>(); }, ta_Datenabruf},
        {"internet", [] { return std::make_unique<TForm_InternetEinstellungen>(); }, ta_Internet},
        {"processing", [] { return std::make_unique<TForm_VerarbeitungEinstellungen>(); }, ta_Verarbeitung},
        {"transfer", [] { return std::make_unique<TForm_TransferEinstellungen>(); }, ta_Programm},
        {"e-mail", [&einstellungen] { return std::make_unique<TForm_eMailEinstellungen>(einstellungen); }, ta_EMail},
    };
    for (const auto &d : kDialoge) {
        SCOPED_TRACE(d.name);
        const auto form = d.erzeugen();
        t_TaskObjekt task;
        TaskNachArtVorbelegen(task, d.art, {});
        task.Nummer = 7;
        task.Programmdatei = QStringLiteral("anna@example.org"); // the e-mail dialog shows the list with a recipient
        // A stored time-out of 65535 matches no listed value, so each list gains one extra item
        // for it.
        task.Timeout = 65535;
        QStringList zuSchmal;
        int eintraege = 0;
        bearbeiten(*dynamic_cast<TDV_TaskDialog *>(form.get()), task, [&](QWidget *dialog) {
            auto *liste = Kind<QComboBox>(dialog, "Timeout_Auswahl");
            EXPECT_TRUE(liste->isVisible());
            eintraege = liste->count();
            for (int i = 0; i < liste->count(); ++i) {
                // Each item is made current in turn. The style is asked for the edit-field
                // rectangle with an option built from the list's own state: current text, editable
                // and frame.
                liste->setCurrentIndex(i);
                QStyleOptionComboBox option;
                option.initFrom(liste);
                option.currentText = liste->currentText();
                option.editable = liste->isEditable();
                option.frame = liste->hasFrame();
                // Worked example: a field 100 pixels wide leaves 98 for the label, so a text 99
                // pixels wide is recorded as too narrow.
                const QRect feld =
                    liste->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, liste);
                // The label is drawn a pixel inside the field on either side.
                if (feld.width() - 2 < liste->fontMetrics().horizontalAdvance(liste->currentText()))
                    zuSchmal.append(liste->currentText());
            }
            Abbilden(dialog, QStringLiteral("zeitablauf-") + QString::fromUtf8(d.name));
            Klick(dialog, "AbbruchKnopf");
        });
        // 22 items: the list's own 21 time-outs plus the one for 65535.
        EXPECT_EQ(eintraege, 22);
        // Comparing with an empty list makes a failure print the texts that did not fit.
        EXPECT_EQ(zuSchmal, QStringList());
    }
}
