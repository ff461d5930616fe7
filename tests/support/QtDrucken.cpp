/*
 * Formats Qt values for GoogleTest messages; the list printer reuses the string printer, so each
 * entry shows quoted on its own indented line, and an empty list prints as "{}".
 */
#include "QtDrucken.h"

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList &liste, std::ostream *os)
{
    *os << '{';
    for (const QString &text : liste) {
        *os << "\n  ";
        PrintTo(text, os);
    }
    *os << (liste.isEmpty() ? "}" : "\n}");
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.size() << " bytes: " << bytes.toHex(' ').toStdString();
}

void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
