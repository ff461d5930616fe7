/*
 * Puts the operator interface on Qt widgets: every message box and file dialog is modal (exec)
 * above DialogEltern(), and its result is turned back into the program's own types. Messages map
 * the bits of a button set to Qt standard buttons through one table and map the pressed button
 * back through the same table. Open, save and folder requests all go through one file-dialog
 * helper that differs only in accept mode and file mode.
 */
#include "QtBediener.h"

#include "DialogEltern.h"
#include "KrAnwendung.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

struct KnopfZuordnung {
    t_Knopf knopf;
    QMessageBox::StandardButton qt;
};

// The order of this table sets the order in which buttons are added and which one becomes the
// default when the requested default is not among them.
constexpr KnopfZuordnung kKnoepfe[] = {
    {kn_Ok, QMessageBox::Ok},
    {kn_Abbrechen, QMessageBox::Cancel},
    {kn_Ja, QMessageBox::Yes},
    {kn_Nein, QMessageBox::No},
    {kn_Abbruch, QMessageBox::Abort},
    {kn_Wiederholen, QMessageBox::Retry},
    {kn_Ignorieren, QMessageBox::Ignore},
};

// A message without its own title takes one from its symbol; with no symbol it takes the
// application's title.
QString standardTitel(t_Symbol symbol)
{
    switch (symbol) {
    case t_Symbol::Frage: return QStringLiteral("Bestätigen");
    case t_Symbol::Warnung: return QStringLiteral("Warnung");
    case t_Symbol::Fehler: return QStringLiteral("Fehler");
    case t_Symbol::Information: return QStringLiteral("Information");
    case t_Symbol::Keins: break;
    }
    return TKrAnwendung::Titel();
}

QMessageBox::Icon icon(t_Symbol symbol)
{
    switch (symbol) {
    case t_Symbol::Frage: return QMessageBox::Question;
    case t_Symbol::Warnung: return QMessageBox::Warning;
    case t_Symbol::Fehler: return QMessageBox::Critical;
    case t_Symbol::Information: return QMessageBox::Information;
    case t_Symbol::Keins: break;
    }
    return QMessageBox::NoIcon;
}

t_DateiAntwort dateiDialog(const t_DateiAnfrage &a, QFileDialog::AcceptMode modus, QFileDialog::FileMode art)
{
    QFileDialog dialog(DialogEltern(), a.titel, a.ordner);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(modus);
    dialog.setFileMode(art);
    if (art == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!a.filter.isEmpty()) {
        dialog.setNameFilters(a.filter);
        // An index outside the filter list leaves the dialog's own choice of filter.
        if (a.filterIndex >= 0 && a.filterIndex < a.filter.size())
            dialog.selectNameFilter(a.filter[a.filterIndex]);
    }
    if (!a.dateiname.isEmpty())
        dialog.selectFile(a.dateiname);
    t_DateiAntwort antwort;
    // Cancelled, or accepted with nothing selected: the answer stays as default-constructed.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return antwort;
    antwort.bestaetigt = true;
    // pfad is always the first selected entry; pfade is filled only for multiple selection.
    antwort.pfad = dialog.selectedFiles().constFirst();
    if (a.wahl == t_Dateiwahl::Mehrere)
        antwort.pfade = dialog.selectedFiles();
    // indexOf gives -1 when the chosen filter is not in the list (for example with no filters at
    // all); that is clamped to 0.
    antwort.filterIndex = std::max<int>(0, a.filter.indexOf(dialog.selectedNameFilter()));
    return antwort;
}

} // namespace

t_Knopf TQtBediener::Nachricht(const t_Nachricht &n)
{
    QMessageBox box(icon(n.symbol), n.titel.isEmpty() ? standardTitel(n.symbol) : n.titel, n.text,
                    QMessageBox::NoButton, DialogEltern());
    QMessageBox::StandardButton standard = QMessageBox::NoButton;
    QMessageBox::StandardButton einzig = QMessageBox::NoButton;
    int anzahl = 0;
    for (const auto &z : kKnoepfe) {
        if (!(n.knoepfe & z.knopf))
            continue;
        box.addButton(z.qt);
        einzig = z.qt;
        ++anzahl;
        // The first added button is the default until the requested default comes along: with
        // Ja|Nein and standard kn_Nein, Yes is taken first, then No replaces it.
        if (z.knopf == n.standard || standard == QMessageBox::NoButton)
            standard = z.qt;
    }
    // A set with none of the table's bits still gets an OK button, so the box can always be
    // closed.
    if (anzahl == 0) {
        box.addButton(QMessageBox::Ok);
        einzig = QMessageBox::Ok;
        anzahl = 1;
    }
    if (standard != QMessageBox::NoButton)
        box.setDefaultButton(standard);
    // Only a box with a single button maps Esc to that button.
    if (anzahl == 1)
        box.setEscapeButton(einzig);
    const auto gedrueckt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto &z : kKnoepfe) {
        if (z.qt == gedrueckt)
            return z.knopf;
    }
    // A result that matches no table entry counts as cancel.
    return kn_Abbrechen;
}

void TQtBediener::Piepen()
{
    QApplication::beep();
}

t_DateiAntwort TQtBediener::DateiOeffnen(const t_DateiAnfrage &anfrage)
{
    const auto art = anfrage.wahl == t_Dateiwahl::Mehrere ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile;
    return dateiDialog(anfrage, QFileDialog::AcceptOpen, art);
}

t_DateiAntwort TQtBediener::DateiSpeichern(const t_DateiAnfrage &anfrage)
{
    return dateiDialog(anfrage, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

t_DateiAntwort TQtBediener::OrdnerWaehlen(const t_DateiAnfrage &anfrage)
{
    return dateiDialog(anfrage, QFileDialog::AcceptOpen, QFileDialog::Directory);
}

void TQtBediener::NachVorne()
{
    // A minimized window is restored first, since raising alone would leave it minimized.
    if (QWidget *w = DialogEltern()) {
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    }
}
