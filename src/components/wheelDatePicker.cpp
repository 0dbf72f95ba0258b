/*
 * Three DateWheels for year, month and day sit in one row with equal stretch, and each turn clamps
 * the day wheel to the chosen month's length, then reports the date at midnight through the
 * callback. The opening date is applied only on a non-spontaneous show, so setOpeningDate has to
 * be called before the widget is shown to take effect.
 */
#include "components/wheelDatePicker.h"

#include "components/dateWheel.h"
#include "localizations/lang.h"

#include <QHBoxLayout>
#include <QShowEvent>

WheelDatePicker::WheelDatePicker(std::function<void(const QDateTime&)> onDateChanged, QWidget* parent)
    : QWidget(parent)
    , m_onDateChanged(std::move(onDateChanged))
    , m_opening(QDateTime::currentDateTime())
    , m_year(new DateWheel(QStringLiteral("year"), 1, 9999))
    , m_month(new DateWheel(QStringLiteral("month"), 1, 12))
    , m_day(new DateWheel(QStringLiteral("day"), 1, 31))
{
    setObjectName(QStringLiteral("WheelDatePicker"));
    setAccessibleName(Lang::get(QStringLiteral("date")));
    m_year->setAccessibleName(Lang::get(QStringLiteral("year")));
    m_month->setAccessibleName(Lang::get(QStringLiteral("month")));
    m_day->setAccessibleName(Lang::get(QStringLiteral("day")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 8, 0);
    for (DateWheel* wheel : {m_year, m_month, m_day}) {
        row->addWidget(wheel, 1);
        // The turned value is ignored because turned() rereads all three wheels.
        wheel->setOnTurned([this](int) { turned(); });
    }
}

QDate WheelDatePicker::date() const
{
    return QDate(m_year->value(), m_month->value(), m_day->value());
}

void WheelDatePicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous shows, such as a window restored by the system, leave the wheels where the user
    // turned them.
    if (event->spontaneous())
        return;
    const QDate opening = m_opening.date();
    m_year->setValue(opening.year());
    m_month->setValue(opening.month());
    // The maximum is fitted from the new year and month before the day is placed, so a day such as
    // 31 meets a wheel sized for its own month.
    fitDays();
    m_day->setValue(opening.day());
}

void WheelDatePicker::fitDays()
{
    // The day count is taken from the first of the chosen month: month 2 gives 28 in 2023 and 29
    // in 2024.
    m_day->setMaximum(QDate(m_year->value(), m_month->value(), 1).daysInMonth());
}

void WheelDatePicker::turned()
{
    fitDays();
    if (m_onDateChanged)
        m_onDateChanged(QDateTime(date(), QTime(0, 0)));
}
