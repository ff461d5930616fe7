#pragma once

#include "SprachQuelle.h"

#include <QMap>
#include <QString>

// Writes a language module made by the module builder to a path (its folders are made)
// and returns the path.
QString SprachModulSchreiben(const QString &pfad, const t_SprachQuelle &quelle);
QString SprachModulSchreiben(const QString &pfad, const QMap<quint16, QString> &texte);
