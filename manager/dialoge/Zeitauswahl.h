#pragma once

#include <QtGlobal>

class QComboBox;

// The time-out list of the task dialogs.

// Fills the list and selects the seconds.
void ZeitauswahlFuellen(QComboBox &liste, quint16 sekunden);
// The seconds of the list's choice.
[[nodiscard]] quint16 ZeitauswahlSekunden(const QComboBox &liste);
