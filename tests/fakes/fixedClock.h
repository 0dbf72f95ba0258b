#pragma once

#include "platform/clock.h"

#include <QList>

// A clock that stands still at a given time; waits end at once and are recorded.
class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime at = QDateTime::currentDateTime());
    ~FixedClock() override;

    QDateTime at;
    QList<std::chrono::milliseconds> sleeps;

    QDateTime now() const override { return at; }
    QCoro::Task<void> sleep(std::chrono::milliseconds duration) override;
};
