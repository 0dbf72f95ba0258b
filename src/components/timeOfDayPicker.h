#pragma once

#include "components/navigator.h"

#include <QDateTime>
#include <QTime>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class DateWheel;

struct TimeOfDayPickerOptions
{
    QTime start;
    // The hours offered, both ends included.
    int firstHour = 0;
    int lastHour = 23;
    QString hoursLabel;
    QString minutesLabel;
    QString cancelText;
    QString doneText;
    // Each picked time: every turn of a wheel and the done button.
    std::function<void(QTime)> onTime;
    std::function<void(QDateTime)> onDateTime;
};

// The time-of-day picker: an hour and a minute wheel under their labels,
// cancel and done. Both buttons close it, and the back key as cancel does;
// the date-time reported is today's (by the clock) at the picked time.
class TimeOfDayPicker : public QWidget, public BackKeyHandler
{
    Q_OBJECT
public:
    explicit TimeOfDayPicker(TimeOfDayPickerOptions options, QWidget* parent = nullptr);

    // Shows the picker, not closable by a tap outside; completes when it
    // closes, true when done closed it.
    static QCoro::Task<bool> open(TimeOfDayPickerOptions options);

    QTime time() const;
    DateWheel* hours() const { return m_hours; }
    DateWheel* minutes() const { return m_minutes; }

    void onBackKey() override { cancel(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void cancel();
    void report();

    TimeOfDayPickerOptions m_options;
    DateWheel* m_hours;
    DateWheel* m_minutes;
};
