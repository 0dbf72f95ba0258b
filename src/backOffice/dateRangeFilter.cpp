/*
 * Holds the stock lists' date range and which of its two ends is being edited. A tap on the start
 * or end button makes that end active and opens the wheel picker at its date. Each pick writes
 * into the active end, and redraw copies the dates and the active end into the buttons, showing
 * the picker box only while an end is active. search clears both flags, which hides the box, then
 * runs the load it was given.
 */
#include "backOffice/dateRangeFilter.h"

#include "backOffice/stockPage.h"

#include "components/button.h"
#include "components/iconView.h"
#include "components/wheelDatePicker.h"
#include "core/formats.h"
#include "platform/clock.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

static constexpr Icon searchGlyph = 0xe8b6;

static Button* rangeDateButton(const QString& key, const QDateTime& date, std::function<void()> onTap)
{
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.borderRadius = 8;
    o.fontColor = Qt::black;
    o.fontSize = 18;
    o.key = key;
    o.title = dateFormatter.format(date);
    o.titlePadding = QMargins(8, 8, 8, 8);
    return new Button(std::move(onTap), o);
}

DateRangeFilter::DateRangeFilter(Load load, QWidget* leading, QWidget* parent)
    : QWidget(parent)
    , m_load(std::move(load))
{
    setObjectName(QStringLiteral("DateRangeFilter"));
    // Start, end and picker date all come from one reading of the clock, so they agree on what
    // today is.
    const QDateTime now = Clock::instance().now();
    m_start = QDateTime(now.date().addDays(-7), QTime(0, 0));
    m_end = QDateTime(now.date(), QTime(23, 59, 59));
    m_pickerDate = now;

    m_startButton = rangeDateButton(QStringLiteral("startDate"), m_start, [this] { activate(true); });
    m_endButton = rangeDateButton(QStringLiteral("endDate"), m_end, [this] { activate(false); });
    ButtonOptions searchLook;
    searchLook.backgroundColor = Qt::transparent;
    searchLook.key = QStringLiteral("search");
    searchLook.leadingIcon = searchGlyph;
    searchLook.leadingIconColor = Styles::accent;
    searchLook.leadingPadding = QMargins(8, 8, 8, 8);
    // The tap starts the search coroutine and drops its task, so the click handler does not wait
    // for the load.
    m_searchButton = new Button([this] { QCoro::Task<void> run = search(); Q_UNUSED(run); }, searchLook);
    m_searchButton->setAccessibleName(QStringLiteral("Хайх"));
    auto* arrow = new IconView(Icons::forward, 18, Styles::muted);
    arrow->setAccessibleName(QStringLiteral("→"));

    auto* rowView = new QWidget;
    auto* row = new QHBoxLayout(rowView);
    row->setContentsMargins(0, 0, 0, 0);
    if (leading)
        row->addWidget(leading, 1);
    row->addWidget(m_startButton, 1);
    row->addWidget(arrow, 0, Qt::AlignCenter);
    row->addWidget(m_endButton, 1);
    row->addWidget(m_searchButton, 0, Qt::AlignCenter);

    m_picker = new WheelDatePicker([this](const QDateTime& day) { pick(day); });
    m_box = StockPage::whiteCard(m_picker, QMargins(4, 4, 4, 4), QStringLiteral("pickerBox"));
    m_box->setFixedHeight(200);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(StockPage::whiteCard(rowView, QMargins(4, 4, 4, 4)));
    column->addWidget(m_box);
    redraw();
}

QString DateRangeFilter::startText() const
{
    return dateFormatter.format(m_start);
}

// Calendar days, so a daylight-saving change cannot move the day.
QString DateRangeFilter::endText() const
{
    // The query gets the day after the end day: an end on the 10th sends the 11th.
    return dateFormatter.format(m_end.date().addDays(1));
}

void DateRangeFilter::activate(bool start)
{
    m_startActive = start;
    m_endActive = !start;
    // The picker reopens at the date of the end now being edited, not where it last stood.
    m_pickerDate = start ? m_start : m_end;
    m_picker->setOpeningDate(m_pickerDate);
    redraw();
}

void DateRangeFilter::pick(const QDateTime& day)
{
    m_pickerDate = day;
    m_picker->setOpeningDate(day);
    (m_startActive ? m_start : m_end) = day;
    redraw();
}

QCoro::Task<void> DateRangeFilter::search()
{
    // Clearing both flags before the load hides the picker box, so no date is being edited while
    // the list loads.
    m_startActive = false;
    m_endActive = false;
    redraw();
    // The copy lives in the coroutine frame, so the function object that load() was called on
    // stays alive through the await even if m_load is replaced meanwhile.
    const Load load = m_load;
    if (load)
        co_await load();
}

void DateRangeFilter::redraw()
{
    const auto show = [](Button* button, const QDateTime& date, bool active) {
        button->setTitle(dateFormatter.format(date));
        button->setAccessibleName(button->title());
        // The row itself is white: the active date is tinted to stand out.
        button->setFill(active ? Styles::withOpacity(Styles::accent, 0.24) : QColor(Qt::transparent));
    };
    show(m_startButton, m_start, m_startActive);
    show(m_endButton, m_end, m_endActive);
    m_box->setVisible(m_startActive || m_endActive);
}
