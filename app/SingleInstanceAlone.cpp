#include "app/SingleInstance.h"

// A build without the hand-over: every start opens its own windows.
class SingleInstance::Private
{
};

SingleInstance::SingleInstance() = default;

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim()
{
    return Role::Alone;
}

void SingleInstance::listen(const Activated &) {}
