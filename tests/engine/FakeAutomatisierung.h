#pragma once

#include "Automatisierung.h"

#include <QStringList>

#include <memory>
#include <vector>

// A fake automation server with an Outlook object model, installed for its lifetime.
// Every call is logged in `protokoll`: "Outlook.CreateItem(0)", "MailItem.Recipients",
// "MailItem.Subject=text", "Attachments.Add(a,1,1,a)", "~MailItem" when an object is
// released; a getting hold of Outlook as "AktivesObjekt(name)" or "NeuesObjekt(name)".
class t_FakeAutomatisierung final : public t_Automatisierung {
public:
    t_FakeAutomatisierung();
    ~t_FakeAutomatisierung() override;
    t_FakeAutomatisierung(const t_FakeAutomatisierung &) = delete;
    t_FakeAutomatisierung &operator=(const t_FakeAutomatisierung &) = delete;

    t_AutomatisierungsZeiger AktivesObjekt(const QString &name) override;
    t_AutomatisierungsZeiger NeuesObjekt(const QString &name) override;

    // Whether an Outlook is running (AktivesObjekt fails otherwise).
    bool laeuft = true;
    // A logged call ("Attachments.Add(/x,1,1,/x)") that throws EFehler instead.
    QString fehlerBei;
    QStringList protokoll;

    // True when every object handed out has been released.
    [[nodiscard]] bool allesFreigegeben() const;
    // Hands out a new fake object of that name and keeps track of it.
    t_AutomatisierungsZeiger objekt(const QString &name);

private:
    std::vector<std::weak_ptr<t_AutomatisierungsObjekt>> m_ausgegeben;
    DienstGuard<t_Automatisierung> m_installiert{*this};
};
