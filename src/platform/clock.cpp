#include "platform/clock.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

static Clock* installedClock = nullptr;

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<void> Clock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

Clock& Clock::instance()
{
    static Clock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Clock::setInstance(Clock* clock)
{
    installedClock = clock;
}
