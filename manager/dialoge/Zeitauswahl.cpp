/*
 * Fills a combo box with fixed time-out texts. TimeoutIndex and TimeoutSekunden map between
 * seconds and list position, so the texts' order must match their mapping.
 */
#include "Zeitauswahl.h"

#include "KonfigVerwaltung.h"

#include <QComboBox>

void ZeitauswahlFuellen(QComboBox &liste, quint16 sekunden)
{
    static const char *const kTexte[] = {
        "----", "2 Sekunden", "5 Sekunden", "10 Sekunden", "20 Sekunden", "30 Sekunden", "45 Sekunden",
        "1 Minute", "2 Minuten", "5 Minuten", "10 Minuten", "20 Minuten", "30 Minuten", "45 Minuten",
        "1 Stunde", "1, 5 Stunden", "2 Stunden", "5 Stunden", "10 Stunden",
    };
    liste.clear();
    for (const char *text : kTexte)
        liste.addItem(QString::fromUtf8(text));
    // Selects the entry whose index TimeoutIndex gives for the seconds.
    liste.setCurrentIndex(t_KonfigVerwaltung::TimeoutIndex(sekunden));
}

quint16 ZeitauswahlSekunden(const QComboBox &liste)
{
    return t_KonfigVerwaltung::TimeoutSekunden(liste.currentIndex());
}
