/*
 * Shows each employee's piece-rate pay for one day or one month, held in a process-wide state so
 * that the list, the mode and the chosen date survive the widget being rebuilt. The period strip
 * reports a new mode or date through changePeriod, which stores it and runs the frame's refresh.
 * _refresh turns the period into query texts, loads the pay records behind the loading indicator,
 * stores them with the signed-in member's id and redraws the tiles. A tap on a tile opens that
 * employee's lines in a dialog.
 */
#include "crm/semiProcessedHistory.h"

#include "backOffice/datePicker.h"
#include "backOffice/periodStrip.h"
#include "backOffice/stockFrame.h"
#include "components/button.h"
#include "components/firstFrame.h"
#include "components/loadingRecords.h"
#include "components/mySliverAppBar.h"
#include "components/refreshFrame.h"
#include "components/settingsRightSideListTile.h"
#include "components/tileGroup.h"
#include "core/formats.h"
#include "crm/salaryTsehDialog.h"
#include "platform/clock.h"
#include "providers/dataProvider.h"

#include <QVBoxLayout>

namespace {

// The page's state across its visits; the pay belongs to the member who
// loaded it.
struct HistoryState
{
    QList<SalaryTseh> salaries;
    QString memberId;
    QDateTime chosen;
    bool isMonth = false;
};

// Creates the state on the first call and never frees it. Its connection clears the salaries
// whenever the provider changes to a member other than the one that loaded them. Mode and date are
// kept.
HistoryState& state()
{
    static HistoryState* held = [] {
        auto* made = new HistoryState;
        QObject::connect(&DataProvider::instance(), &DataProvider::changed, [made] {
            if (DataProvider::instance().member.id != made->memberId)
                made->salaries.clear();
        });
        return made;
    }();
    return *held;
}

}

SemiProcessedHistory::SemiProcessedHistory(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("SemiProcessedHistory"));
    // Repeats the member check at construction, so redrawRows below never draws another member's
    // pay.
    HistoryState& held = state();
    if (DataProvider::instance().member.id != held.memberId)
        held.salaries.clear();
    // The date resets to now on each visit, while the day or month mode is kept from the last
    // visit.
    held.chosen = Clock::instance().now();
    m_period = new PeriodStrip(held.isMonth, held.chosen, [this](bool isMonth, const QDateTime& chosen) { changePeriod(isMonth, chosen); });
    auto* bar = new MySliverAppBar(QStringLiteral("ХХБ орлого түүх"), MySliverAppBarOptions {.trailing = m_period->modeButton()});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    auto* content = new QVBoxLayout(m_page);
    content->setContentsMargins(0, 8, 0, 8);
    content->setSpacing(8);
    content->addWidget(m_period);
    content->addStretch();
    // Draws the kept salaries at once, so a returning visit shows the last list until the load
    // below replaces it.
    redrawRows();
    m_frame->showPage(bar, m_page);
    // Loading starts after the first frame is drawn and goes through the frame's refresh rather
    // than calling _refresh directly.
    loadAfterFirstFrame(this, [this] { return m_frame->refreshFrame()->refresh(); });
}

const QList<SalaryTseh>& SemiProcessedHistory::salaries()
{
    return state().salaries;
}

bool SemiProcessedHistory::isMonth()
{
    return state().isMonth;
}

const QDateTime& SemiProcessedHistory::chosenDate()
{
    return state().chosen;
}

// Day mode sends only the chosen date. Month mode sends the month's first and last day, e.g. any
// date in March gives the texts of March 1 and March 31.
QPair<QString, std::optional<QString>> SemiProcessedHistory::periodTexts(bool isMonth, const QDateTime& chosen)
{
    if (!isMonth)
        return {Utils::dateTimeText(chosen), std::nullopt};
    return {Utils::dateTimeText(ExtendedDateTime::thisMonthFirstDay(chosen)), Utils::dateTimeText(ExtendedDateTime::thisMonthLastDay(chosen))};
}

// Stores the period before refreshing because _refresh reads it from the state; the task is not
// awaited.
void SemiProcessedHistory::changePeriod(bool isMonth, const QDateTime& chosen)
{
    state().isMonth = isMonth;
    state().chosen = chosen;
    QCoro::Task<void> load = m_frame->refreshFrame()->refresh();
    Q_UNUSED(load);
}

QCoro::Task<void> SemiProcessedHistory::_refresh()
{
    // The page may close while the request runs; the result is still stored in the shared state,
    // but drawing is skipped for a deleted widget.
    QPointer<SemiProcessedHistory> self(this);
    const QPair<QString, std::optional<QString>> period = periodTexts(state().isMonth, state().chosen);
    std::function<QCoro::Task<MyResult>()> request = [period] { return SalaryTseh::requestSalary(period.first, period.second); };
    // records receives the parsed list from readRecords; a reply without records leaves the
    // previous list in place.
    auto records = std::make_shared<std::optional<QList<SalaryTseh>>>();
    std::function<QCoro::Task<MyResult>()> read = [request, records] { return readRecords(request, &MyResult::dataToSalaryTseh, records); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(read);
    if (!reply || !reply->hasRecords())
        co_return;
    state().salaries = std::move(**records);
    // Tags the list with the member who loaded it, for the clearing check in state().
    state().memberId = DataProvider::instance().member.id;
    if (self)
        redrawRows();
}

void SemiProcessedHistory::redrawRows()
{
    if (m_rows)
        m_rows->deleteLater();
    // Builds one tile per pay entry with the name, the position and the summed pay. Inserting at
    // index 1 keeps the rows under the period strip at index 0.
    m_rows = tileGroup(state().salaries, [this](const SalaryTseh& pay, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(pay.employeeName, pay.positionName, ExtendedDouble::toMoneyWithCurrency(pay.sumSalary()),
            [this, pay] {
                QCoro::Task<void> shown = showLines(pay);
                Q_UNUSED(shown);
            },
            false, corners, divider, false);
    });
    m_rows->setObjectName(QStringLiteral("salaries"));
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_rows);
}

QCoro::Task<void> SemiProcessedHistory::showLines(SalaryTseh pay)
{
    co_await SalaryTsehDialog::show(std::move(pay));
}
