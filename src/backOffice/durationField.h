#pragma once

#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>

class MyTextField;

// The "##:##" hour field: digits only, the ":" put in third place by the
// input mask, right-aligned, with the current value as its hint. A change
// that gives a valid time of day (under 24 hours) is reported.
class DurationField : public QWidget
{
    Q_OBJECT
public:
    using Duration = std::chrono::microseconds;

    DurationField(const QString& name, const QString& hint, std::function<void(Duration)> onTime, QWidget* parent = nullptr);

    MyTextField* field() const { return m_field; }
    QString text() const;

    // A complete "HH:mm" text with minutes 00 to 59 (any hours 00 to 99).
    static std::optional<Duration> read(const QString& text);
    // As read, and under 24 hours.
    static std::optional<Duration> readTimeOfDay(const QString& text);

private:
    void edited(const QString& typed);

    std::function<void(Duration)> m_onTime;
    MyTextField* m_field;
    QString m_shown;
};
