#include "DateiSicht.h"

#include "Suche.h"

TDateiSicht::TDateiSicht(QWidget *parent)
    : TBasisSicht(parent), m_kern(this)
{
}

// The model closes its file without calling back into the view.
TDateiSicht::~TDateiSicht() = default;

QByteArray TDateiSicht::PrintLine(t_Zeile zeile, int kapazitaet)
{
    return m_kern.PrintLine(zeile, TabSize(), kapazitaet);
}

void TDateiSicht::NebenlaufFertig()
{
    QMetaObject::invokeMethod(this, &TDateiSicht::nebenlaufBeendet, Qt::QueuedConnection);
}

// An operation that waits takes the walk over itself; a count that painting started is
// the model's to take over, after which it asks for the lines it could not paint.
void TDateiSicht::nebenlaufBeendet()
{
    if (Wartet())
        WartenBeenden();
    else
        sicher([&] { m_kern.NebenlaufAbschliessen(); });
}

bool TDateiSicht::FindText(QByteArrayView text, quint8 optionen)
{
    const std::optional<t_Fund> fund = ::FindText(m_kern, text, optionen, CaretZeichen());
    if (!fund)
        return false;
    SetSelection(fund->anfang, fund->ende,
                 fund->caret == t_Fund::t_Caret::AmEnde ? t_CaretOrt::AmEnde : t_CaretOrt::AmAnfang);
    return true;
}
