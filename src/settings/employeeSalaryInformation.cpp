/*
 * Lists the employee's salary periods inside a refresh frame, with the app bar at the top of the
 * column. _onRefresh loads the periods; if the reply has no records or does not parse, it shows
 * the message and closes this page's route. Otherwise it stores the periods, takes the employee id
 * from the first one, and redraws the bar and rows. Tapping a row pushes the detail page with that
 * period's dates and the stored id.
 */
#include "settings/employeeSalaryInformation.h"

#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/iconView.h"
#include "components/inkTile.h"
#include "components/loadingRecords.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "core/formats.h"
#include "settings/employeeSalaryDetail.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

static const QString pageTitle = QStringLiteral("Цалингийн задаргаа");

static QString dayText(const std::optional<QDateTime>& date)
{
    // A missing date gives an empty text, so the row keeps its layout.
    return date ? dateFormatter.format(*date) : QString();
}

// A period: start and end spread across the row, an orange arrow, a line under it.
static QWidget* periodRow(const SalaryDate& period, std::function<void()> onTap)
{
    auto* tile = new InkTile;
    tile->setObjectName(QStringLiteral("period"));
    tile->setFill(Qt::white);
    tile->setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(tile);
    row->setContentsMargins(16, 14, 16, 14);
    // A stretch goes before each date and one more after the loop, so three equal gaps spread the
    // two dates, with the arrow at the end.
    for (const std::optional<QDateTime>& date : {period.start, period.end}) {
        row->addStretch();
        row->addWidget(new MyText(dayText(date), TextStyle {.weight = 500, .size = 16, .color = Styles::dark}));
    }
    row->addStretch();
    row->addWidget(new IconView(Icons::forwardIos, 18, Styles::accent));
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tile);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #515D60;"));
    column->addWidget(line);
    return box;
}

EmployeeSalaryInformation::EmployeeSalaryInformation(QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
    , m_rows(new QWidget)
    , m_frame(new RefreshFrame(m_rows, [this] { return _onRefresh(); }))
{
    setObjectName(QStringLiteral("EmployeeSalaryInformation"));
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(m_frame, 1);
    auto* rows = new QVBoxLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // This trailing stretch stays last: redraw never removes it and inserts rows in front of it.
    rows->addStretch();
    // With no periods yet, this shows a bar with only the page title.
    redraw();
    loadAfterFirstFrame(this, [this] { return m_frame->refresh(); });
}

QCoro::Task<void> EmployeeSalaryInformation::_onRefresh()
{
    QPointer<EmployeeSalaryInformation> self(this);
    MyResult reply = co_await SalaryDate::requestSalaryDates();
    if (!self)
        co_return;
    if (!reply.hasRecords()) {
        co_await failed(reply.message);
        co_return;
    }
    std::optional<QList<SalaryDate>> periods = reply.dataToSalaryDate();
    if (!periods) {
        co_await failed(unreadableReply);
        co_return;
    }
    m_periods = std::move(*periods);
    // All rows open their sheet with this one id, which is empty when the list is empty.
    m_employeeId = m_periods.isEmpty() ? QString() : m_periods.first().employeeId;
    redraw();
}

// Only this page closes, once the message has been read.
QCoro::Task<void> EmployeeSalaryInformation::failed(QString message)
{
    QPointer<EmployeeSalaryInformation> self(this);
    co_await showInfoDialog(QStringLiteral("Амжилтгүй"), message);
    if (!self)
        co_return;
    // If no navigator is returned, the page stays open after the dialog.
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this);
}

void EmployeeSalaryInformation::openPeriod(const SalaryDate& period)
{
    // Missing start or end dates are passed through as empty; the detail page turns them into the
    // current time.
    Utils::pushPage(new EmployeeSalaryDetail(period.start, period.end, m_employeeId));
}

void EmployeeSalaryInformation::redraw()
{
    if (m_bar) {
        // The old bar is taken out of the column and deleted later; the new one goes in at index
        // 0, above the frame.
        m_column->removeWidget(m_bar);
        m_bar->deleteLater();
    }
    // When there are periods, the first one's employee name becomes the title and the page title
    // moves to the hint.
    m_bar = m_periods.isEmpty() ? new PageAppBar(pageTitle) : new PageAppBar(m_periods.first().employeeName, PageAppBarOptions {.hint = pageTitle});
    m_column->insertWidget(0, m_bar);
    auto* rows = static_cast<QVBoxLayout*>(m_rows->layout());
    // Removes every item except the stretch. For example, 3 rows plus the stretch make 4 items, so
    // index 0 is taken three times.
    while (rows->count() > 1) {
        QLayoutItem* item = rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_periods.size(); ++i)
        rows->insertWidget(int(i), periodRow(m_periods.at(i), [this, period = m_periods.at(i)] { openPeriod(period); }));
}
