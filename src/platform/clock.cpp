#include "platform/clock.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <qcoro/qcorotimer.h>

static Clock* installedClock = nullptr;

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

// A coarse timer may fire up to 5 % early: the wait uses a precise one and
// goes on until the whole duration has passed.
QCoro::Task<void> Clock::sleep(std::chrono::milliseconds duration)
{
    const QDeadlineTimer deadline(duration, Qt::PreciseTimer);
    do {
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        timer.start(std::chrono::milliseconds(deadline.remainingTime()));
        co_await timer;
    } while (!deadline.hasExpired());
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
