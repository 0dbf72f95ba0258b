#include "backOffice/datePicker.h"

#include "components/dateWidget.h"
#include "components/fingerScroll.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>

DatePicker::DatePicker(const QDateTime& startDate, const std::optional<QDateTime>& selectedDate,
    std::function<void(const QDateTime&)> onDateChange, DatePickerOptions options, QWidget* parent)
    : QScrollArea(parent)
    , m_options(std::move(options))
    , m_selected(selectedDate)
    , m_onDateChange(std::move(onDateChange))
{
    setObjectName(QStringLiteral("DatePicker"));
    setFixedHeight(82);
    // As high as its cells wherever it is put: it takes no spare height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Tab goes to the cells themselves, left to right.
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    followFinger(this);

    const QDate start = startDate.date();
    const int count = m_options.isMonth ? 12 : 30;
    for (int i = 0; i < count; ++i) {
        // Calendar days and months, not multiples of 24 hours.
        const QDate day = m_options.isMonth ? QDate(start.year(), i + 1, 1) : start.addDays(-i);
        m_cells.append(new DateWidget(QDateTime(day, QTime(0, 0)), m_options.monthTextStyle, {}, {}, Qt::transparent, 70,
            [this](const QDateTime& date) { tapped(date); }, m_options.isMonth));
    }
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Day mode runs right to left: the newest day at the right end.
    for (int i = 0; i < count; ++i)
        row->addWidget(m_options.isMonth ? m_cells[i] : m_cells[count - 1 - i]);
    setWidget(strip);
    restyle();
}

bool DatePicker::isMarked(const QDateTime& cell) const
{
    const std::optional<QDateTime>& mark = m_tapped ? m_tapped : m_selected;
    if (!mark)
        return false;
    const QDate a = cell.date(), b = mark->date();
    if (a.year() != b.year() || a.month() != b.month())
        return false;
    return m_options.isMonth || a.day() == b.day();
}

void DatePicker::restyle()
{
    for (DateWidget* cell : std::as_const(m_cells)) {
        const bool marked = isMarked(cell->date());
        TextStyle month = m_options.monthTextStyle;
        TextStyle date {.weight = 500, .size = 24, .color = Styles::dark};
        TextStyle day {.weight = 500, .size = 11, .color = Styles::dark};
        if (marked)
            month.color = date.color = day.color = Qt::white;
        cell->setLook(marked ? Styles::accent : QColor(Qt::transparent), month, date, day);
        cell->setMarked(marked);
    }
}

QList<QDateTime> DatePicker::markedDates() const
{
    QList<QDateTime> marked;
    for (DateWidget* cell : m_cells) {
        if (isMarked(cell->date()))
            marked.append(cell->date());
    }
    return marked;
}

void DatePicker::setSelectedDate(const std::optional<QDateTime>& selectedDate)
{
    m_selected = selectedDate;
    m_tapped.reset();
    restyle();
}

void DatePicker::tapped(const QDateTime& date)
{
    if (m_onDateChange)
        m_onDateChange(date);
    m_tapped = date;
    restyle();
}

// The view shows whole cells only: it is narrowed to a whole number of
// cells, centred, so that no cell is cut at either end.
void DatePicker::resizeEvent(QResizeEvent* event)
{
    const int cell = m_cells.first()->width();
    const int shown = std::clamp(width() / cell, 1, int(m_cells.size()));
    const int spare = std::max(0, width() - shown * cell);
    setViewportMargins(spare / 2, 0, spare - spare / 2, 0);
    QScrollArea::resizeEvent(event);
}

// Opens at its first cell; later redraws keep the scroll position.
void DatePicker::showEvent(QShowEvent* event)
{
    QScrollArea::showEvent(event);
    if (std::exchange(m_opened, true))
        return;
    widget()->adjustSize();
    horizontalScrollBar()->setValue(m_options.isMonth ? horizontalScrollBar()->minimum() : horizontalScrollBar()->maximum());
}
