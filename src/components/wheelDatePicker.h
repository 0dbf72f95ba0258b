#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

class DateWheel;

// Year, month and day wheels without bounds. Every turn reports the chosen
// day at 00:00. The picker takes its opening date only when it comes on
// screen; while shown, the wheels stay where they were turned.
class WheelDatePicker : public QWidget
{
    Q_OBJECT
public:
    explicit WheelDatePicker(std::function<void(const QDateTime&)> onDateChanged, QWidget* parent = nullptr);

    void setOpeningDate(const QDateTime& date) { m_opening = date; }
    QDate date() const;

    DateWheel* yearWheel() const { return m_year; }
    DateWheel* monthWheel() const { return m_month; }
    DateWheel* dayWheel() const { return m_day; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void turned();
    void fitDays();

    std::function<void(const QDateTime&)> m_onDateChanged;
    QDateTime m_opening;
    DateWheel* m_year;
    DateWheel* m_month;
    DateWheel* m_day;
};
