#pragma once

#include "models/branch.h"

#include <QDateTime>
#include <QTime>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The picker's first time for a pick-up ordered at now: 15 minutes on,
// raised to a multiple of 5; past 55 the hour grows and 55 is taken off.
// Hour 24 is given as it is, for the caller to refuse.
struct PickupStart
{
    int hour = 0;
    int minute = 0;
};
PickupStart pickupStartTime(QTime now);

// The last hour the picker offers: the closing hour in whole hours minus
// one; 23 without a closing hour.
int pickupLastHour(const Branch& branch);

// Opens the time-of-day picker of a pick-up at branch; completes when it
// closes, true when its done button closed it. When no hour is left to
// offer, the schedule's end is shown instead.
QCoro::Task<bool> showPickupTimeDialog(Branch branch, std::function<void(QTime)> onTime, std::function<void(QDateTime)> onDateTime);

// The text shown when the day's pick-up hours are over.
QString pickupClosedText();
