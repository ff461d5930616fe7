#include "AutomatikProgramm.h"

#include "Environment.h"
#include "KR_Konf.h"
#include "KonfigSatz.h"
#include "ParameterListe.h"
#include "Protokoll.h"
#include "ProtokollZeilen.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

QDateTime AutomatikEinrichten(const QString &programmOrdner, int sekundenVoraus, qint32 intervall, quint8 einheit)
{
    const QString prog = programmOrdner + u'/';
    t_ParameterListe liste;
    EXPECT_TRUE(liste.TaskAnhaengen(ta_Programm));
    t_ParameterListe::TaskZeiger task;
    liste.TaskLesen(1, task);
    task->Programmdatei = QStringLiteral(START_HELFER);
    task->Parameter = QStringLiteral("lauf");
    EXPECT_TRUE(liste.ListeSchreiben(prog + QStringLiteral("STANDARD.TLI")));

    const QDateTime jetzt = QDateTime::currentDateTime();
    const QDateTime start = jetzt.addSecs(sekundenVoraus).addMSecs(-jetzt.time().msec());
    t_KonfigSatz satz;
    satz.ListenPfad = prog;
    satz.ListenName = QStringLiteral("STANDARD");
    satz.Ansicht = {true, true, true, false, true, false, true};
    satz.AutoStart.Modus = 1;
    satz.AutoStart.StartDatum = start.toString(QStringLiteral("dd.MM.yyyy"));
    satz.AutoStart.StartZeit = start.toString(QStringLiteral("HH:mm:ss"));
    satz.AutoStart.Intervall = intervall;
    satz.AutoStart.Einheit = einheit;
    KonfigGeaendert = true;
    SchreibeKonfiguration(programmOrdner, QStringLiteral("Dorvant"), platform::programVersion(), satz.Packen());
    ProtokollNameSetzen(QStringLiteral("MARVIK"));
    return start;
}

QList<QDateTime> ListenLaeufe()
{
    static const QRegularExpression zeile(
        QStringLiteral("^(\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d) Start der Taskliste "));
    QList<QDateTime> laeufe;
    for (const QString &z : ProtokollZeilen()) {
        const QRegularExpressionMatch m = zeile.match(z);
        if (m.hasMatch())
            laeufe << QDateTime::fromString(m.captured(1), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    return laeufe;
}
