/*
 * Writes built language modules into the test folder and, for a language code, sets up both the
 * INI line and the module file the program looks for. Write failures are recorded as test
 * failures, but the path is returned anyway, so a test goes on and fails at its own checks.
 */
#include "SprachModulFixture.h"

#include "SprachModulSchreiber.h"
#include "TestUmgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

QString SprachModulSchreiben(const QString &pfad, const t_SprachQuelle &quelle)
{
    QDir().mkpath(QFileInfo(pfad).path());
    QFile f(pfad);
    const QByteArray daten = SprachModulErstellen(quelle);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(daten) != daten.size())
        ADD_FAILURE() << "cannot write " << pfad.toStdString();
    return pfad;
}

QString SprachModulSchreiben(const QString &pfad, const QMap<quint16, QString> &texte)
{
    return SprachModulSchreiben(pfad, t_SprachQuelle{texte, std::nullopt});
}

QString SprachModulEinrichten(const TestOrdner &ordner, const QString &code, const QMap<quint16, QString> &texte)
{
    // The INI is rewritten whole, so anything earlier in programm/Dorvant.INI is replaced by this
    // one LANGUAGE line.
    ordner.schreibe(QStringLiteral("programm/Dorvant.INI"), "[COMMON]\nLANGUAGE=" + code.toLatin1() + '\n');
    const QString praefix = ordner.programm() + QStringLiteral("/SPR/DV_");
    SprachModulSchreiben(praefix + code + QStringLiteral(".DLL"), texte);
    return praefix;
}
