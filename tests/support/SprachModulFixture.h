#pragma once

#include "SprachQuelle.h"

#include <QMap>
#include <QString>

// Writes a language module made by the module builder to a path (its folders are made)
// and returns the path.
QString SprachModulSchreiben(const QString &pfad, const t_SprachQuelle &quelle);
QString SprachModulSchreiben(const QString &pfad, const QMap<quint16, QString> &texte);

class TestOrdner;

// Makes a language the program's language in the test folder: LANGUAGE=code in the
// program INI and the module SPR/DV_<code>.DLL with the texts. Returns the prefix that
// t_KR_SPR_Auswerten takes.
QString SprachModulEinrichten(const TestOrdner &ordner, const QString &code, const QMap<quint16, QString> &texte);
