#pragma once

#include <QDateTime>
#include <chrono>
#include <qcoro/qcorotask.h>

// The time source of every time rule, and the waits of timed sequences.
// Tests install a clock of their own.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const;
    // Lasts at least duration.
    virtual QCoro::Task<void> sleep(std::chrono::milliseconds duration);

    static Clock& instance();
    // Installs a clock; nullptr restores the system clock. Not owned.
    static void setInstance(Clock* clock);
};
