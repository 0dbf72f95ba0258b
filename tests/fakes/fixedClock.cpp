/*
 * A standing clock that installs itself as the clock instance while it lives; sleeps are recorded
 * and never wait.
 */
#include "fakes/fixedClock.h"

FixedClock::FixedClock(QDateTime at)
    : at(std::move(at))
{
    setInstance(this);
}

FixedClock::~FixedClock()
{
    setInstance(nullptr);
}

QCoro::Task<void> FixedClock::sleep(std::chrono::milliseconds duration)
{
    sleeps.append(duration);
    co_return;
}
