/*
 * Shows the attendance history: shifts for a day or a month are grouped per employee with summed
 * hours and pay, and a tap opens a per-position breakdown. The loaded list, the member it belongs
 * to and the day/month flag live in one function-local static, so they outlive the widget and are
 * shared by every visit. forgetOtherMembers clears the list when DataProvider reports another
 * member. The constructor builds the mode button, the date strip and the rows. _refresh loads into
 * the shared list, and redraw rebuilds the rows from it. flipMode and chooseDate change the period
 * and start a reload.
 */
#include "crm/attendanceHistory.h"

#include "backOffice/datePicker.h"
#include "backOffice/staffPicker.h"
#include "backOffice/stockFrame.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/mySliverAppBar.h"
#include "components/navigator.h"
#include "components/refreshFrame.h"
#include "components/settingsRightSideListTile.h"
#include "core/cornerRadii.h"
#include "core/readableReply.h"
#include "core/screenSize.h"
#include "platform/clock.h"
#include "providers/dataProvider.h"

#include <QVBoxLayout>
#include <cmath>

namespace {

// What survives the page: the list with the member it belongs to, and the mode.
struct HistoryState
{
    // The last loaded shifts; kept only while owner matches the signed-in member.
    QList<Attendance> items;
    // The member id the items were loaded for.
    QString owner;
    // True for month mode, false for day mode; shared across every page instance.
    bool month = false;
    // Set once the DataProvider connection exists, so only one connection is ever made.
    bool watching = false;
};

HistoryState& historyState()
{
    // A function-local static, built on first call and shared by every AttendanceHistory.
    static HistoryState kept;
    return kept;
}

// Forgets the list once another member is signed in.
void forgetOtherMembers()
{
    HistoryState& s = historyState();
    // Compares the stored owner with the current member id; on a change the list is emptied and
    // the new id becomes the owner.
    if (s.owner != DataProvider::instance().member.id) {
        s.items.clear();
        s.owner = DataProvider::instance().member.id;
    }
    if (s.watching)
        return;
    s.watching = true;
    // The slot calls this function again on every change signal; watching is already true then, so
    // no second connection is added.
    QObject::connect(&DataProvider::instance(), &DataProvider::changed, &DataProvider::instance(), [] { forgetOtherMembers(); });
}

template <class Key>
QList<QList<Attendance>> groupBy(const QList<Attendance>& shifts, Key key)
{
    QList<QString> order;
    QList<QList<Attendance>> groups;
    for (const Attendance& shift : shifts) {
        const QString k = key(shift);
        qsizetype at = order.indexOf(k);
        if (at < 0) {
            order.append(k);
            groups.append(QList<Attendance>());
            at = order.size() - 1;
        }
        groups[at].append(shift);
    }
    return groups;
}

QString workedLine(const QList<Attendance>& shifts)
{
    return QStringLiteral("Ажилласан цаг: ") + AttendanceHistory::sumWorkedTime(shifts);
}

// The breakdown of one employee's shifts by position.
class BreakdownDialog : public StaffPicker
{
public:
    explicit BreakdownDialog(const QList<QList<Attendance>>& positions)
        : StaffPicker(positions.first().first().name, rowsOf(positions), 130, nullptr, subtitlesOf(positions), false)
    {
        setObjectName(QStringLiteral("AttendanceBreakdown"));
    }

private:
    static QList<Row> rowsOf(const QList<QList<Attendance>>& positions)
    {
        QList<Row> rows;
        for (const QList<Attendance>& group : positions)
            rows.append({group.first().positionName, ExtendedDouble::toMoneyWithCurrency(AttendanceHistory::sumSalary(group))});
        return rows;
    }

    static QStringList subtitlesOf(const QList<QList<Attendance>>& positions)
    {
        QStringList lines;
        for (const QList<Attendance>& group : positions)
            lines.append(workedLine(group));
        return lines;
    }
};

}

const QList<Attendance>& AttendanceHistory::items()
{
    // Calling this first means a list loaded for another member is never returned.
    forgetOtherMembers();
    return historyState().items;
}

bool AttendanceHistory::isMonth()
{
    return historyState().month;
}

QList<QList<Attendance>> AttendanceHistory::_groupItems(const QList<Attendance>& shifts)
{
    return groupBy(shifts, [](const Attendance& a) { return a.employeeId; });
}

QList<QList<Attendance>> AttendanceHistory::groupItemsByPosition(const QList<Attendance>& shifts)
{
    return groupBy(shifts, [](const Attendance& a) { return a.positionName; });
}

QString AttendanceHistory::sumWorkedTime(const QList<Attendance>& shifts)
{
    double sum = 0.0;
    for (const Attendance& shift : shifts)
        sum += shift.workedTime;
    // A whole sum is shown without a point, e.g. 7.5 + 0.5 gives "8". The 1e15 bound keeps the
    // qint64 conversion exact; other sums go through numberText.
    if (std::trunc(sum) == sum && std::abs(sum) < 1e15)
        return QString::number(qint64(sum));
    return JsonText::numberText(sum);
}

double AttendanceHistory::sumSalary(const QList<Attendance>& shifts)
{
    double sum = 0.0;
    for (const Attendance& shift : shifts)
        sum += shift.salary;
    return sum;
}

AttendanceHistory::AttendanceHistory(QWidget* parent)
    : QWidget(parent)
    , m_date(Clock::instance().now())
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("AttendanceHistory"));
    // Called before anything reads the shared list, so a list from another member never shows.
    forgetOtherMembers();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    ButtonOptions o;
    o.backgroundColor = Qt::white;
    o.borderStyle = BorderStyle::solid;
    o.borderWidth = 1;
    o.borderColor = Styles::accent;
    o.fontColor = Styles::accent;
    o.fontSize = 14;
    o.titlePadding = QMargins(12, 4, 12, 4);
    o.key = QStringLiteral("mode");
    // A button made without a title draws none later.
    o.title = modeTitle();
    m_mode = new Button([this] { flipMode(); }, o);
    // A taller button on screens wider than 800 logical pixels.
    m_mode->setFixedHeight(getScreenWidth(Utils::navigatorKey()) > 800 ? 40 : 35);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    // The stretch sits at the bottom: the date strip is inserted at index 0 and the rows at index
    // 1 above it.
    column->addStretch();
    rebuildStrip();
    redraw();
    m_frame->showPage(new MySliverAppBar(QStringLiteral("Цаг бүртгэл түүх"), MySliverAppBarOptions {.trailing = m_mode}), m_page);
    // The first load runs through the frame's refresh after the first frame is shown.
    loadAfterFirstFrame(this, [this] { return m_frame->refreshFrame()->refresh(); });
}

QCoro::Task<void> AttendanceHistory::_refresh()
{
    // The widget may be gone once the await resumes; self turns null then and the update is
    // dropped.
    QPointer<AttendanceHistory> self(this);
    const bool month = historyState().month;
    // Day mode sends only the chosen day with no end; month mode sends the first and last day of
    // m_date's month.
    const QDate first = month ? ExtendedDateTime::thisMonthFirstDay(m_date).date() : m_date.date();
    const std::optional<QDate> last = month ? std::optional<QDate>(ExtendedDateTime::thisMonthLastDay(m_date).date()) : std::nullopt;
    // Taken before the await so a member switch during the load can be noticed.
    const QString owner = DataProvider::instance().member.id;
    const std::function<QCoro::Task<MyResult>()> request = [first, last] {
        return readableReply(Attendance::request(first, last), [](const MyResult& r) { return r.dataToWorkTimes().has_value(); });
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    // A failed, empty or unreadable reply, or a member change while loading, leaves the shared
    // list as it was.
    if (!self || !reply || !reply->hasRecords() || owner != DataProvider::instance().member.id)
        co_return;
    // Replaces the shared list, so a later visit shows this result until the next load.
    historyState().items = *reply->dataToWorkTimes();
    redraw();
}

QString AttendanceHistory::modeTitle()
{
    return historyState().month ? QStringLiteral("Сараар") : QStringLiteral("Өдрөөр");
}

void AttendanceHistory::flipMode()
{
    historyState().month = !historyState().month;
    // The date returns to now on every switch, so the strip starts at the current day or month.
    m_date = Clock::instance().now();
    rebuildStrip();
    redraw();
    // The reload starts here and is not awaited; the task object is simply dropped.
    QCoro::Task<void> load = _refresh();
    Q_UNUSED(load);
}

void AttendanceHistory::chooseDate(const QDateTime& date)
{
    m_date = date;
    // The strip is told the new date before the reload starts.
    m_strip->setSelectedDate(m_date);
    QCoro::Task<void> load = _refresh();
    Q_UNUSED(load);
}

void AttendanceHistory::rebuildStrip()
{
    if (m_strip)
        m_strip->deleteLater();
    DatePickerOptions options {.isMonth = historyState().month};
    if (options.isMonth)
        options.monthTextStyle.size = 20;
    m_strip = new DatePicker(Clock::instance().now(), m_date, [this](const QDateTime& date) { chooseDate(date); }, options);
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(0, m_strip);
}

void AttendanceHistory::redraw()
{
    // Brings the button title in line with the mode after a flip.
    m_mode->setTitle(modeTitle());
    if (m_rows)
        m_rows->deleteLater();
    m_rows = new QWidget;
    m_rows->setObjectName(QStringLiteral("rows"));
    auto* column = new QVBoxLayout(m_rows);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    // Rows are rebuilt from the shared list, one per employee in order of first appearance.
    const QList<QList<Attendance>> employees = _groupItems(items());
    const int count = int(employees.size());
    for (int i = 0; i < count; ++i) {
        const QList<Attendance>& shifts = employees.at(i);
        column->addWidget(new SettingsRightSideListTile(shifts.first().name, workedLine(shifts),
            ExtendedDouble::toMoneyWithCurrency(sumSalary(shifts)), [this, shifts] {
                QCoro::Task<void> shown = showBreakdown(shifts);
                Q_UNUSED(shown);
            }, false, Utils::settingListTileCorners(count, i), i < count - 1, false));
    }
    // Index 1 puts the rows right under the date strip.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_rows);
}

QCoro::Task<void> AttendanceHistory::showBreakdown(QList<Attendance> shifts)
{
    // The dialog lists the shifts regrouped by position; it waits until the dialog is closed.
    co_await StaffPicker::choose(new BreakdownDialog(groupItemsByPosition(shifts)), true);
}
