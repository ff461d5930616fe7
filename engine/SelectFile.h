#pragma once

#include "PfadPlatzhalter.h"

#include <QString>
#include <QtGlobal>

// The file picker that keeps the path placeholders in picked names. The dialog's title
// and filter are language texts (title, filter number pairs: 21000/21001 program files,
// 21010/21011 parameter files, 21020/21021 task lists, 21030/21031 display parameter
// files).
//
// The text may be enclosed in double quotes; its path placeholders are replaced with the
// given values (the configuration manager's PlatzhalterWerte()) to find the folder and
// file the dialog starts with (a text ending with a separator names a folder). When the
// operator confirms, the chosen file (cut to 255) gets a placeholder back if the text
// held one, is enclosed in double quotes when quoting is asked for and it contains a
// blank, and replaces the text (cut to the capacity). False, and the text unchanged,
// when the dialog is cancelled.
bool SelectFile(quint16 titelNummer, quint16 filterNummer, QString &text, int kapazitaet, bool quote,
                const t_PlatzhalterWerte &werte);

// SelectFile on the text of an edit control (anything with text() and setText()).
template <typename Edit>
bool SelectFileToEdit(quint16 titelNummer, quint16 filterNummer, Edit &edit, bool quote,
                      const t_PlatzhalterWerte &werte)
{
    QString text = edit.text();
    if (!SelectFile(titelNummer, filterNummer, text, 255, quote, werte))
        return false;
    edit.setText(text);
    return true;
}
