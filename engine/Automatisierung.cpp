/*
 * Supplies the default automation provider: one function-local static object whose two lookups
 * both throw EFehler naming the requested object, so every attempt to reach an automation program
 * fails instead of returning nothing.
 */
#include "Automatisierung.h"

#include "Fehler.h"

namespace {

class t_KeineAutomatisierung final : public t_Automatisierung {
public:
    t_AutomatisierungsZeiger AktivesObjekt(const QString &name) override { fehlt(name); }
    t_AutomatisierungsZeiger NeuesObjekt(const QString &name) override { fehlt(name); }

private:
    // Being noreturn lets both overrides end in this call without returning a pointer.
    [[noreturn]] static void fehlt(const QString &name)
    {
        throw EFehler(QStringLiteral("Das Automatisierungsobjekt \"%1\" ist nicht verfügbar: "
                                     "Outlook kann unter Linux nicht verwendet werden.")
                          .arg(name));
    }
};

} // namespace

template <>
t_Automatisierung &Dienst<t_Automatisierung>::Standard()
{
    static t_KeineAutomatisierung keine;
    return keine;
}
