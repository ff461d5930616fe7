#pragma once

#include "Machine.h"

#include <QStringList>

// A machine that answers from its fields and records the changes asked of it, so that a
// test never renames or restarts the computer. Installed for its lifetime; the machine
// installed before comes back at its end.
class FakeMachine final : public Machine {
public:
    FakeMachine();
    ~FakeMachine() override;
    FakeMachine(const FakeMachine &) = delete;
    FakeMachine &operator=(const FakeMachine &) = delete;

    [[nodiscard]] std::optional<QString> userName() const override { return benutzer; }
    [[nodiscard]] std::optional<QString> hostName() const override { return rechner; }
    bool setHostName(const QString &name) override;
    bool restart() override;

    std::optional<QString> benutzer = QStringLiteral("messwart");
    std::optional<QString> rechner = QStringLiteral("MESSPC");
    bool setzenGelingt = true;
    bool neustartGelingt = true;

    QStringList gesetzt; // every name asked for, in order
    int neustarts = 0;

private:
    DienstGuard<Machine> m_installiert{*this};
};
