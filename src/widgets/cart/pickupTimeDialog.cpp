/*
 * Works out the pick-up times offered by the time-of-day picker from the app clock and the
 * branch's closing hour, and opens the picker or, with no hour left, shows the closing text.
 */
#include "widgets/cart/pickupTimeDialog.h"

#include "components/dialogs.h"
#include "components/timeOfDayPicker.h"
#include "localizations/lang.h"
#include "platform/clock.h"

#include <chrono>

PickupStart pickupStartTime(QTime now)
{
    // Example: 10:47 gives 62, raised to 65, past 55, so 11:10; 10:41 gives 56, raised to 60, so
    // 11:05; 23:50 gives 24:10.
    PickupStart start {now.hour(), now.minute() + 15};
    if (start.minute % 5 != 0)
        start.minute += 5 - start.minute % 5;
    if (start.minute > 55) {
        start.hour += 1;
        start.minute -= 55;
    }
    return start;
}

int pickupLastHour(const Branch& branch)
{
    if (!branch.pickupClosedHour)
        return 23;
    // Whole hours truncate: closing at 21:30 gives 21, so 20 is the last hour.
    return int(std::chrono::duration_cast<std::chrono::hours>(*branch.pickupClosedHour).count()) - 1;
}

QString pickupClosedText()
{
    return QStringLiteral("Авч явах цагийн хуваарь дууссан байна!");
}

QCoro::Task<bool> showPickupTimeDialog(Branch branch, std::function<void(QTime)> onTime, std::function<void(QDateTime)> onDateTime)
{
    const PickupStart start = pickupStartTime(Clock::instance().now().time());
    const int lastHour = pickupLastHour(branch);
    // A start past 23 or past the last hour refuses before the picker opens.
    if (start.hour > 23 || start.hour > lastHour) {
        co_await showInfoDialog(Lang::get(QStringLiteral("sorry")), pickupClosedText());
        co_return false;
    }
    TimeOfDayPickerOptions options {
        .start = QTime(start.hour, start.minute),
        .firstHour = start.hour,
        .lastHour = lastHour,
        .hoursLabel = Lang::get(QStringLiteral("hours")),
        .minutesLabel = Lang::get(QStringLiteral("minutes")),
        .cancelText = Lang::get(QStringLiteral("cancel")),
        .doneText = Lang::get(QStringLiteral("done")),
        .onTime = std::move(onTime),
        .onDateTime = std::move(onDateTime),
    };
    co_return co_await TimeOfDayPicker::open(std::move(options));
}
