#pragma once

#include "components/myText.h"

#include <QDateTime>
#include <QScrollArea>
#include <functional>
#include <optional>

class DateWidget;

struct DatePickerOptions
{
    bool isMonth = false;
    TextStyle monthTextStyle {.weight = 500, .size = 11, .color = Styles::dark};
};

// The strip of the last thirty days (the newest at the right) or of the
// twelve months of a year, whole cells in view. A tap reports the cell's
// date and marks it until the page sets its selected date again.
class DatePicker : public QScrollArea
{
    Q_OBJECT
public:
    DatePicker(const QDateTime& startDate, const std::optional<QDateTime>& selectedDate,
        std::function<void(const QDateTime&)> onDateChange, DatePickerOptions options = {}, QWidget* parent = nullptr);

    // The page's redraw with its current choice.
    void setSelectedDate(const std::optional<QDateTime>& selectedDate);
    // Cells in the strip's order: newest first in day mode, January first in month mode.
    QList<DateWidget*> cells() const { return m_cells; }
    QList<QDateTime> markedDates() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void tapped(const QDateTime& date);
    void restyle();
    bool isMarked(const QDateTime& cell) const;

    DatePickerOptions m_options;
    std::optional<QDateTime> m_selected;
    std::optional<QDateTime> m_tapped;
    std::function<void(const QDateTime&)> m_onDateChange;
    QList<DateWidget*> m_cells;
    bool m_opened = false;
};
