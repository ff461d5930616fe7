#pragma once

#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <optional>

// The content of a language module: texts by number and, for test modules, a version
// resource.
struct t_VersionsQuelle {
    struct Tabelle {
        QString block; // eight hexadecimal digits, for example "040904B0"
        QList<QPair<QString, QString>> werte;
    };
    // Language identifier in the low word, code page in the high word.
    QList<quint32> uebersetzungen;
    QList<Tabelle> tabellen;
};

struct t_SprachQuelle {
    QMap<quint16, QString> texte;
    std::optional<t_VersionsQuelle> version;
};

// Reads the UTF-8 source of a module. Each line is one of
//   number<TAB>text          text number 0 to 65535; the text is everything behind the
//                            first tab, blanks included
//   !Translation<TAB>0409 04B0 [0407 04E4 ...]
//                            the version resource's translation table (language and
//                            code page, hexadecimal)
//   !Key<TAB>value           a version key, put into the string table of the first
//                            translation
//   # ...                    a comment; empty lines are skipped as well
// On an error the result is empty and *fehler names the line and the fault.
[[nodiscard]] std::optional<t_SprachQuelle> SprachQuelleLesen(QByteArrayView utf8, QString *fehler);
