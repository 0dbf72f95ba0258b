#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <qcoro/qcorotask.h>

class Button;
class WheelDatePicker;

// The date range of the stock lists: start and end buttons, an arrow and
// the search button in a white card, and below it a 200-high box with the
// wheel picker while a date is being edited. The search hides the box and
// runs the list load; choosing dates loads nothing by itself.
class DateRangeFilter : public QWidget
{
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<void>()>;

    // The range starts at 00:00 seven days back and ends at 23:59:59 today;
    // leading, when given, stands first in the row (e.g. a branch filter).
    explicit DateRangeFilter(Load load, QWidget* leading = nullptr, QWidget* parent = nullptr);

    const QDateTime& startDate() const { return m_start; }
    const QDateTime& endDate() const { return m_end; }
    bool startActive() const { return m_startActive; }
    bool endActive() const { return m_endActive; }
    // The query texts: the start day and the day after the end day.
    QString startText() const;
    QString endText() const;

    Button* startButton() const { return m_startButton; }
    Button* endButton() const { return m_endButton; }
    Button* searchButton() const { return m_searchButton; }
    QWidget* pickerBox() const { return m_box; }
    WheelDatePicker* picker() const { return m_picker; }

    QCoro::Task<void> search();

private:
    void activate(bool start);
    void pick(const QDateTime& day);
    void redraw();

    Load m_load;
    QDateTime m_start;
    QDateTime m_end;
    QDateTime m_pickerDate;
    bool m_startActive = false;
    bool m_endActive = false;
    Button* m_startButton;
    Button* m_endButton;
    Button* m_searchButton;
    QWidget* m_box;
    WheelDatePicker* m_picker;
};
