#pragma once

#include "DV_TaskDialog.h"
#include "KrForm.h"

#include <QStringList>

namespace Ui {
class TForm_VerarbeitungEinstellungen;
}

// The settings of a processing task (kind 5). The task keeps its settings as key=value
// lines in its parameter text; the dialog edits three of them and keeps every other line,
// in its order:
//   "PROCTYPE"             "A" archives, "T" temporary files (the two switches)
//   "PROC_OF"              interval count and unit letter "H", "D" or "M"
//   "PROCONLYUNPROCESSED"  "1" only new, unprocessed files, "0" all
//   "LOGFILE"              read only: the log that the log button shows
// A key is found in the first line whose part before the '=' equals it without regard to
// case; setting it rewrites that line as KEY=value, or appends one. Text base 6700; no
// "Bearbeiten..." button.
//
// The interval and its unit start empty for every task: "PROC_OF" is shown when it has a
// unit letter and is written only when both an interval and a unit are given. OK keeps
// the dialog open with a message while the interval is not a whole number or the lines
// would not fit into the 255 characters of the parameter text.
class TForm_VerarbeitungEinstellungen
    : public TKrForm<TForm_VerarbeitungEinstellungen, TDV_TaskDialog, Ui::TForm_VerarbeitungEinstellungen> {
    Q_OBJECT
public:
    explicit TForm_VerarbeitungEinstellungen(QWidget *parent = nullptr);
    ~TForm_VerarbeitungEinstellungen() override;

    // The value of the key in the lines (empty when missing), and the lines with the key
    // set; shared with the tests.
    [[nodiscard]] static QString ZeilenWert(const QStringList &zeilen, const QString &schluessel);
    static void ZeilenWertSetzen(QStringList &zeilen, const QString &schluessel, const QString &wert);

protected:
    void TaskLaden(const t_TaskObjekt &task) override;
    void EinstellungenSpeichern(t_TaskObjekt &task) override;
    t_Standardkommentar StandardkommentarBilden() override;
    void AenderungsbehandlerVerbinden(const t_Aenderungsbehandler &behandler) override;
    bool EingabenPruefen() override;
    void TaskVerlassen() override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    // The task's lines with the dialog's three keys set.
    [[nodiscard]] QStringList BearbeiteteZeilen() const;
    [[nodiscard]] static QString ParameterText(const QStringList &zeilen);
    void DateiAusgabe_KnopfClick();

    QStringList ParameterListe;
    QString AnzeigeVerzeichnis; // the display program's folder, ending with a separator
    QString ErgebnisProtokoll;  // the value of "LOGFILE"
};

extern TForm_VerarbeitungEinstellungen *Form_VerarbeitungEinstellungen;
