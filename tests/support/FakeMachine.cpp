/*
 * Each requested host name and restart is recorded and answered with the flag the test set.
 */
#include "FakeMachine.h"

FakeMachine::FakeMachine() = default;

FakeMachine::~FakeMachine() = default;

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
