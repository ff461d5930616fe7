/*
 * Swaps path placeholders of the form "[&NAME]" for folders and files, and back again. Wert maps
 * each index of kNamen to its value in t_PlatzhalterWerte, so the two must keep the same order.
 * PfadPlatzhalterErsetzen scans the text left to right. PfadPlatzhalterEinsetzen puts back one
 * leading placeholder. The VIEW_FILE form is handled on its own: FormularDatei reads its value
 * from the display program's INI at the moment of replacement.
 */
#include "PfadPlatzhalter.h"

#include "Bytes.h"
#include "IniFile.h"
#include "KR_Text.h"
#include "ProgrammPfade.h"

namespace {

// No closing bracket, so this prefix also starts the variants "[&VIEW_FILE_x]" and "[&VIEW_FILE
// x]".
const QString kViewFile = QStringLiteral("[&VIEW_FILE");

// The value of the placeholder kNamen[index].
QString Wert(int index, const t_PlatzhalterWerte &w)
{
    switch (index) {
    case 0: return w.pfade.VIEW_PROG;
    case 1: return w.pfade.VIEW_PARA;
    case 2: return w.pfade.VIEW_FILE;
    case 3: return w.pfade.VIEW_FORM;
    case 4: return w.taskPara;
    case 5: return w.pfade.IMPO_PROG;
    case 6: return w.pfade.IMPO_PARA;
    case 7: return w.taskProg;
    default: return {};
    }
}

const QString kNamen[8] = {
    QStringLiteral("[&VIEW_PROG]"), QStringLiteral("[&VIEW_PARA]"), QStringLiteral("[&VIEW_FILE]"),
    QStringLiteral("[&VIEW_FORM]"), QStringLiteral("[&TASK_PARA]"), QStringLiteral("[&IMPO_PROG]"),
    QStringLiteral("[&IMPO_PARA]"), QStringLiteral("[&TASK_PROG]"),
};
// Position of "[&VIEW_FILE]" in kNamen; the name scan skips it because the kViewFile branch takes
// every variant.
constexpr int kViewFileIndex = 2;

// The form output file of a "[&VIEW_FILE..." placeholder whose variant is the text
// between "[&VIEW_FILE" and its "]".
QString FormularDatei(const QString &variante, const t_PlatzhalterWerte &w)
{
    QString sektion = QStringLiteral("Formularausgabe");
    // The variant's first character is dropped as a separator, so "_x" and " x" both read the
    // section "Formularausgabe_x".
    if (!variante.isEmpty())
        sektion += u'_' + variante.mid(1);
    return IniFile(AnzeigeIniDatei(w.lumivarProgramm)).readString(sektion, QStringLiteral("AusgabeDatei"));
}

} // namespace

bool PfadPlatzhalterErsetzen(QString &text, int kapazitaet, const t_PlatzhalterWerte &werte)
{
    bool ersetzt = false;
    qsizetype pos = 0;
    while ((pos = text.indexOf(QStringLiteral("[&"), pos)) >= 0) {
        const QStringView rest = QStringView(text).sliced(pos);
        qsizetype laenge = 0;
        QString wert;
        if (rest.startsWith(kViewFile)) {
            // Without a closing "]", the placeholder and its variant run to the end of the text.
            const qsizetype ende = text.indexOf(u']', pos + kViewFile.size());
            const qsizetype variantenEnde = ende < 0 ? text.size() : ende;
            laenge = (ende < 0 ? text.size() : ende + 1) - pos;
            wert = FormularDatei(text.mid(pos + kViewFile.size(), variantenEnde - pos - kViewFile.size()), werte);
        } else {
            for (int i = 0; i < 8; ++i) {
                // Only the leading characters are upper-cased and compared, so "[&view_prog]"
                // matches; qMin keeps first() within a tail shorter than the name.
                if (i != kViewFileIndex && GrossSchreiben(rest.first(qMin(rest.size(), kNamen[i].size()))) == kNamen[i]) {
                    laenge = kNamen[i].size();
                    wert = Wert(i, werte);
                    break;
                }
            }
        }
        // "[&" that starts no known name: the scan steps past those two characters and leaves the
        // text as it is.
        if (laenge == 0) {
            pos += 2;
            continue;
        }
        text.replace(pos, laenge, wert);
        text = shortstr::cut(text, kapazitaet);
        // The scan goes on after the inserted value, so a value holding "[&" is never expanded
        // again.
        pos += wert.size();
        ersetzt = true;
    }
    return ersetzt;
}

bool PfadPlatzhalterEinsetzen(QString &text, int kapazitaet, const t_PlatzhalterWerte &werte)
{
    for (int i = 0; i < 8; ++i) {
        const QString wert = Wert(i, werte);
        // An empty value would be a prefix of every text, so it is skipped.
        if (wert.isEmpty())
            continue;
        // The order of kNamen decides between overlapping values: with VIEW_PROG "/lv/" and text
        // "/lv/PARA/a", VIEW_PROG comes before VIEW_PARA, so the result is "[&VIEW_PROG]PARA/a".
        if (!text.startsWith(wert, Qt::CaseSensitive))
            continue;
        text.replace(0, wert.size(), kNamen[i]);
        text = shortstr::cut(text, kapazitaet);
        return true;
    }
    return false;
}
