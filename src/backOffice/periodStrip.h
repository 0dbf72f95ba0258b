#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>

class Button;
class DatePicker;

// The day-or-month choice of the history pages: a mode button for the
// page's app bar ("Сараар" in month mode, "Өдрөөр" in day mode) and the
// strip of the last thirty days or of this year's months. The button flips
// the mode and sets the chosen date to now; a cell sets it to the cell's
// date; both then call onChange. The page keeps the mode and the date.
class PeriodStrip : public QWidget
{
    Q_OBJECT
public:
    using OnChange = std::function<void(bool isMonth, const QDateTime& chosen)>;

    PeriodStrip(bool isMonth, const QDateTime& chosen, OnChange onChange, QWidget* parent = nullptr);

    // Owned by the caller once placed, e.g. in an app bar.
    Button* modeButton() const { return m_mode; }
    DatePicker* strip() const { return m_strip; }
    bool isMonth() const { return m_isMonth; }
    const QDateTime& chosen() const { return m_chosen; }

    static QString modeText(bool isMonth);

private:
    void flip();
    void rebuildStrip();

    bool m_isMonth;
    QDateTime m_chosen;
    OnChange m_onChange;
    Button* m_mode;
    DatePicker* m_strip = nullptr;
};
