/*
 * Base of a one-day report page: a StockFrame holding an app bar, a day strip, the report rows and
 * a stretch. Choosing a day stores it and reloads. The subclass's loadRows decides whether
 * anything changed, and only then are the rows redrawn. Each redraw replaces the rows widget,
 * built from shownRows and footer, at the slot just under the day strip.
 */
#include "invoice/dailyReportPage.h"

#include "backOffice/datePicker.h"
#include "backOffice/stockFrame.h"
#include "components/firstFrame.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/tileGroup.h"
#include "core/readableReply.h"
#include "platform/clock.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DailyReportPage::DailyReportPage(const QString& className, const QString& title, QWidget* parent)
    : QWidget(parent)
    , m_date(Clock::instance().now())
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_days(new DatePicker(m_date, m_date, [this](const QDateTime& day) {
        // The day's load is started from the picker callback and is not awaited.
        QCoro::Task<void> load = chooseDay(day);
        Q_UNUSED(load);
    }))
    , m_page(new QWidget)
{
    setObjectName(className);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(8);
    column->addWidget(m_days);
    column->addStretch();
    m_frame->showPage(new MySliverAppBar(title), m_page);
}

void DailyReportPage::loadAfterShown()
{
    // The current rows are drawn at once, then loaded after the first frame. A subclass calls this
    // because virtual calls made inside the base constructor would not reach its overrides.
    redraw();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> DailyReportPage::_refresh()
{
    QPointer<DailyReportPage> self(this);
    // A failed load or a vanished page skips the redraw, so the previous rows stay on screen.
    const bool loaded = co_await loadRows(m_date.date());
    if (self && loaded)
        redraw();
}

QCoro::Task<void> DailyReportPage::chooseDay(const QDateTime& day)
{
    // The date is stored before the reload, so loadRows reads the new day.
    m_date = day;
    co_await _refresh();
}

void DailyReportPage::redraw()
{
    // The previous rows widget is deleted later and replaced by a new one.
    if (m_rows)
        m_rows->deleteLater();
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("report"));
    auto* column = new QVBoxLayout(m_rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tileGroup(shownRows(), [](const DailyReportRow& row, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(row.title, row.subtitle, row.value, {}, false, corners, divider, false);
    }));
    const QPair<QString, QString> texts = footer();
    auto* footerLine = new QWidget;
    auto* line = new QHBoxLayout(footerLine);
    line->setContentsMargins(16, 0, 16, 0);
    const TextStyle look {.weight = 500, .size = 14, .color = Styles::muted};
    auto* start = new MyText(texts.first.toUpper(), look);
    start->setObjectName(QStringLiteral("footerStart"));
    TextStyle endLook = look;
    endLook.alignment = Qt::AlignTrailing;
    auto* end = new MyText(texts.second.toUpper(), endLook);
    end->setObjectName(QStringLiteral("footerEnd"));
    line->addWidget(start, 1);
    line->addWidget(end, 1);
    column->addWidget(footerLine);
    // Index 1 puts the rows after the day strip and before the closing stretch.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_rows);
}
