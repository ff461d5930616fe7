#include "Automatisierung.h"

#include "Fehler.h"

namespace {

class t_KeineAutomatisierung final : public t_Automatisierung {
public:
    t_AutomatisierungsZeiger AktivesObjekt(const QString &name) override { fehlt(name); }
    t_AutomatisierungsZeiger NeuesObjekt(const QString &name) override { fehlt(name); }

private:
    [[noreturn]] static void fehlt(const QString &name)
    {
        throw EFehler(QStringLiteral("Das Automatisierungsobjekt \"%1\" ist nicht verfügbar: "
                                     "Outlook kann unter Linux nicht verwendet werden.")
                          .arg(name));
    }
};

t_KeineAutomatisierung g_linux;
t_Automatisierung *g_installiert = nullptr;

} // namespace

t_Automatisierung &t_Automatisierung::Instanz()
{
    return g_installiert ? *g_installiert : g_linux;
}

void t_Automatisierung::Setzen(t_Automatisierung *automatisierung)
{
    g_installiert = automatisierung;
}
