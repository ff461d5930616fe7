/*
 * Provides an automation server in memory whose objects log each call to the server's protokoll
 * and throw EFehler when the logged entry equals fehlerBei. Each object is handed out as a shared
 * pointer while the server keeps a weak one, so allesFreigegeben tells whether the code under test
 * let go of everything; each object logs ~name when destroyed. Reading a property yields a new
 * object named after it; CreateItem on the top object yields a MailItem.
 */
#include "FakeAutomatisierung.h"

#include "Fehler.h"

#include <algorithm>

namespace {

// Joins the values' texts with commas, so a single 0 gives "0" and an empty list "".
QString text(const QList<QVariant> &werte)
{
    QStringList teile;
    for (const QVariant &w : werte)
        teile.append(w.toString());
    return teile.join(u',');
}

class t_FakeObjekt final : public t_AutomatisierungsObjekt {
public:
    t_FakeObjekt(QString name, t_FakeAutomatisierung &server) : m_name(std::move(name)), m_server(server) {}
    // Objects hold the server by reference, so the server has to outlive every object it handed
    // out.
    ~t_FakeObjekt() override { m_server.protokoll.append(u'~' + m_name); }

    t_AutomatisierungsZeiger Methode(const QString &name, const QList<QVariant> &argumente) override
    {
        aufruf(m_name + u'.' + name + u'(' + text(argumente) + u')');
        if (m_name == QStringLiteral("Outlook") && name == QStringLiteral("CreateItem"))
            return m_server.objekt(QStringLiteral("MailItem"));
        return nullptr;
    }

    t_AutomatisierungsZeiger Lesen(const QString &name) override
    {
        aufruf(m_name + u'.' + name);
        return m_server.objekt(name);
    }

    void Schreiben(const QString &name, const QVariant &wert) override
    {
        aufruf(m_name + u'.' + name + u'=' + wert.toString());
    }

private:
    void aufruf(const QString &eintrag)
    {
        m_server.protokoll.append(eintrag);
        // Logged before the check, so a failing call still appears in protokoll.
        if (eintrag == m_server.fehlerBei)
            throw EFehler(QStringLiteral("Outlook lehnt ab: ") + eintrag);
    }

    QString m_name;
    t_FakeAutomatisierung &m_server;
};

} // namespace

t_FakeAutomatisierung::t_FakeAutomatisierung() = default;

t_FakeAutomatisierung::~t_FakeAutomatisierung() = default;

t_AutomatisierungsZeiger t_FakeAutomatisierung::AktivesObjekt(const QString &name)
{
    protokoll.append(QStringLiteral("AktivesObjekt(%1)").arg(name));
    if (!laeuft)
        throw EFehler(QStringLiteral("Vorgang nicht verfügbar"));
    return objekt(QStringLiteral("Outlook"));
}

t_AutomatisierungsZeiger t_FakeAutomatisierung::NeuesObjekt(const QString &name)
{
    protokoll.append(QStringLiteral("NeuesObjekt(%1)").arg(name));
    return objekt(QStringLiteral("Outlook"));
}

t_AutomatisierungsZeiger t_FakeAutomatisierung::objekt(const QString &name)
{
    auto neu = std::make_shared<t_FakeObjekt>(name, *this);
    // Only a weak pointer is kept, so the server never keeps an object alive.
    m_ausgegeben.push_back(neu);
    return neu;
}

bool t_FakeAutomatisierung::allesFreigegeben() const
{
    return std::all_of(m_ausgegeben.begin(), m_ausgegeben.end(), [](const auto &w) { return w.expired(); });
}
