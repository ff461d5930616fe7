#include "FakeMachine.h"

FakeMachine::FakeMachine()
{
    Machine::install(this);
}

FakeMachine::~FakeMachine()
{
    Machine::install(nullptr);
}

bool FakeMachine::setHostName(const QString &name)
{
    gesetzt.append(name);
    return setzenGelingt;
}

bool FakeMachine::restart()
{
    ++neustarts;
    return neustartGelingt;
}
