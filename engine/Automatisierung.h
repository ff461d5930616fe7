#pragma once

#include "Dienst.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

// Late-bound automation: objects of another program reached by the names of their
// methods and properties, as Outlook's object model is. Every call throws EFehler when
// the object refuses it.
class t_AutomatisierungsObjekt {
public:
    virtual ~t_AutomatisierungsObjekt() = default;

    // Calls a method; returns the object it answers, or nullptr when it answers none.
    virtual std::shared_ptr<t_AutomatisierungsObjekt> Methode(const QString &name,
                                                              const QList<QVariant> &argumente = {}) = 0;
    // Reads a property whose value is an object.
    virtual std::shared_ptr<t_AutomatisierungsObjekt> Lesen(const QString &name) = 0;
    virtual void Schreiben(const QString &name, const QVariant &wert) = 0;
};

using t_AutomatisierungsZeiger = std::shared_ptr<t_AutomatisierungsObjekt>;

// Where automation objects come from. Linux has no automation server: the installed
// implementation knows no program and both calls fail with a German message. Tests
// install one that hands out fake objects (Dienst.h: t_Automatisierung::Instanz()).
class t_Automatisierung : public Dienst<t_Automatisierung> {
public:
    virtual ~t_Automatisierung() = default;

    // The running instance registered under the name (such as "Outlook.Application").
    virtual t_AutomatisierungsZeiger AktivesObjekt(const QString &name) = 0;
    // A new instance of the named program.
    virtual t_AutomatisierungsZeiger NeuesObjekt(const QString &name) = 0;
};

template <>
t_Automatisierung &Dienst<t_Automatisierung>::Standard();
