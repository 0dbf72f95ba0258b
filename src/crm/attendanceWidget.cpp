/*
 * The attendance entry page: for a chosen day it lists the shifts and the time balances and shows
 * totals. A card there starts or ends an employee's shift. The widget keeps the day's shifts and
 * balances and cached employee and position lists. It also keeps m_entry, the shift being entered.
 * Picking an employee checks the shifts for one still open and sets the card to start or end mode.
 * save sends a create or update, then clears the entry and reloads. Every change ends in redraw,
 * which rebuilds the card, the shift list and the totals, reusing the two duration fields.
 * Coroutines check a QPointer after each await, since the widget may be gone by then.
 */
#include "crm/attendanceWidget.h"

#include "backOffice/datePicker.h"
#include "backOffice/durationField.h"
#include "backOffice/employeeDialog.h"
#include "backOffice/employeePositionDialog.h"
#include "backOffice/stockFrame.h"
#include "backOffice/timeBalancesDialog.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/labeledRow.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/myTextField.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "core/readableReply.h"
#include "platform/clock.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Both the Enter key check and save show these texts for a time that cannot be read.
const QString startInvalid = QStringLiteral("Эхэлсэн цаг алдаатай байна!");
const QString endInvalid = QStringLiteral("Дууссан цаг алдаатай байна!");

// Selects the whole text of an editor when it is tapped.
class SelectAllOnTap : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The select-all is posted with a zero timer so it runs after the editor has handled the
        // release itself.
        if (event->type() == QEvent::MouseButtonRelease) {
            // Only installed on line edits, by timeField, so the cast holds.
            auto* editor = static_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, editor, &QLineEdit::selectAll);
        }
        // Returning false lets the editor still get the event.
        return false;
    }
};

DurationField* timeField(const QString& name)
{
    auto* field = new DurationField(name, QStringLiteral("00:00"), {});
    field->setFixedWidth(100);
    QLineEdit* editor = field->field()->editor();
    editor->setAlignment(Qt::AlignCenter);
    // The filter is parented to the editor and is deleted with it.
    editor->installEventFilter(new SelectAllOnTap(editor));
    return field;
}

MyText* caption(const QString& text)
{
    // Captions are shown in upper case, muted, weight 500.
    auto* view = new MyText(text.toUpper(), TextStyle {.weight = 500, .size = 14, .color = Styles::muted});
    view->setContentsMargins(16, 12, 16, 6);
    return view;
}

// A sum of hours: "0" when no shift counts, else the real number's plain text.
QString hoursText(const QList<Attendance>& shifts, bool noBalance)
{
    bool any = false;
    double sum = 0;
    for (const Attendance& shift : shifts) {
        if (shift.noBalance != noBalance)
            continue;
        any = true;
        sum += shift.workedTime;
    }
    return any ? JsonText::numberText(sum) : QStringLiteral("0");
}

// The day plus a typed duration, which may pass midnight.
QDateTime atDuration(const QDateTime& day, std::chrono::microseconds duration)
{
    // Counted from the day's midnight, so a duration of 26 hours lands at 02:00 on the next day;
    // microseconds below a millisecond are cut off.
    return QDateTime(day.date(), QTime(0, 0)).addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

Button* wideButton(const QString& title, std::function<void()> onTap)
{
    ButtonOptions o;
    o.title = title;
    o.backgroundColor = Styles::accent;
    o.fontColor = Qt::white;
    o.fontWeight = 500;
    o.mainAxisAlignment = MainAxisAlignment::center;
    o.mainAxisSize = MainAxisSize::max;
    o.borderRadius = 8;
    return new Button(std::move(onTap), o);
}

template <class Run>
std::function<void()> starter(Run run)
{
    return [run] {
        QCoro::Task<void> task = run();
        Q_UNUSED(task);
    };
}

}

AttendanceWidget::AttendanceWidget(QWidget* parent)
    : QWidget(parent)
    , m_day(Clock::instance().now())
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_start(timeField(QStringLiteral("Эхэлсэн цаг")))
    , m_end(timeField(QStringLiteral("Дууссан цаг")))
    , m_page(new QWidget)
{
    setObjectName(QStringLiteral("AttendanceWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
    m_days = new DatePicker(Clock::instance().now(), m_day, [this](const QDateTime& day) { chooseDay(day); });
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);
    // The day strip is at index 0 and the stretch last; redraw inserts the body at index 1 between
    // them.
    column->addWidget(m_days);
    column->addStretch();
    // Enter in either time field checks its text without saving.
    connect(m_start->field()->editor(), &QLineEdit::returnPressed, this, [this] { timeEntered(m_start, startInvalid); });
    connect(m_end->field()->editor(), &QLineEdit::returnPressed, this, [this] { timeEntered(m_end, endInvalid); });
    redraw();
    m_frame->showPage(new MySliverAppBar(QStringLiteral("Цаг бүртгэл")), m_page);
    // The first load calls _refresh directly once the first frame is shown.
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

double AttendanceWidget::_totalTimeBalance() const
{
    double total = 0.0;
    // Sums the time of every loaded balance line.
    for (const TimeBalance& balance : m_balances)
        total += balance.time;
    return total;
}

QStringList AttendanceWidget::totals() const
{
    // No shifts means no totals, so buildTotals shows no lines and no balance button.
    if (m_shifts.isEmpty())
        return {};
    double salary = 0;
    for (const Attendance& shift : m_shifts)
        salary += shift.salary;
    // Four lines: the day's balance, hours counted in the balance, hours not counted, and the
    // summed pay. Each line is upper-cased.
    return {
        (QStringLiteral("Өдрийн баланс: ") + JsonText::numberText(_totalTimeBalance()) + QStringLiteral(" цаг")).toUpper(),
        (QStringLiteral("Баланс-д тооцох: ") + hoursText(m_shifts, false) + QStringLiteral(" цаг")).toUpper(),
        (QStringLiteral("Баланс-д тооцохгүй: ") + hoursText(m_shifts, true) + QStringLiteral(" цаг")).toUpper(),
        (QStringLiteral("Нийт бодогдсон цалин: ") + formatter.format(salary) + QStringLiteral("₮")).toUpper(),
    };
}

QCoro::Task<void> AttendanceWidget::_refresh()
{
    QPointer<AttendanceWidget> self(this);
    const QDate day = m_day.date();
    // The shifts and the balances are fetched one after the other, each for the same day.
    const MyResult shifts = co_await Attendance::request(day);
    if (!self)
        co_return;
    const MyResult balances = co_await TimeBalance::request(day);
    // A shifts reply without records leaves the page as it was, including the previous day's
    // shifts.
    if (!self || !shifts.hasRecords())
        co_return;
    std::optional<QList<Attendance>> read = shifts.dataToWorkTimes();
    if (!read)
        co_return;
    // A missing or unreadable balances reply keeps the balances loaded before.
    if (balances.hasRecords())
        if (std::optional<QList<TimeBalance>> lines = balances.dataToTimeBalances())
            m_balances = std::move(*lines);
    m_shifts = std::move(*read);
    // Clearing the caches makes the next employee or position pick load its list again.
    m_employees.clear();
    m_positions.clear();
    redraw();
}

void AttendanceWidget::chooseDay(const QDateTime& day)
{
    // Cut to midnight, so atDuration and later loads start from the start of the day.
    m_day = QDateTime(day.date(), QTime(0, 0));
    m_days->setSelectedDate(m_day);
    QCoro::Task<void> load = _refresh();
    Q_UNUSED(load);
}

void AttendanceWidget::setEmpoyee(const Employee& employee, const QString& positionId, const QString& positionName)
{
    m_entry.employeeId = employee.id;
    m_entry.name = employee.name;
    // An empty positionId or positionName falls back to the employee's own.
    m_entry.positionId = positionId.isEmpty() ? employee.positionId : positionId;
    m_entry.positionName = positionName.isEmpty() ? employee.positionName : positionName;
    const auto open = std::find_if(m_shifts.cbegin(), m_shifts.cend(), [&](const Attendance& shift) {
        // An open shift is one with a start time and no end time; the first such shift of this
        // employee is used.
        return shift.employeeId == employee.id && shift.startDate && !shift.endDate;
    });
    if (open == m_shifts.cend()) {
        // No open shift means a new shift is started: the start field is emptied and the card goes
        // to start mode.
        m_start->field()->setText(QString());
        m_entry.startMode = true;
    } else {
        // An open shift puts the card in end mode: the entry takes its id, noBalance and start,
        // and the start field shows that time.
        m_entry.id = open->id;
        m_entry.noBalance = open->noBalance;
        m_entry.startDate = open->startDate;
        m_start->field()->setText(timeFormatter.format(*open->startDate));
        m_entry.startMode = false;
    }
    redraw();
}

template <class Record, class Request, class Reader>
static QCoro::Task<bool> fillCache(QList<Record>& cache, Request request, Reader reader)
{
    // A non-empty cache is used as it is; an empty one is fetched again on every call.
    if (!cache.isEmpty())
        co_return true;
    const std::function<QCoro::Task<MyResult>()> load = [request, reader] {
        // reader is a member pointer on MyResult; the predicate passed to readableReply tests that
        // it gives a list.
        return readableReply(request(), [reader](const MyResult& r) { return (r.*reader)().has_value(); });
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(load);
    // A cancelled or failed load returns false and leaves the cache unchanged.
    if (!reply)
        co_return false;
    cache = *((*reply).*reader)();
    co_return true;
}

QCoro::Task<bool> AttendanceWidget::loadEmployees()
{
    // A local copy is filled, so the member changes only if the widget is still alive after the
    // await.
    QList<Employee> loaded = m_employees;
    QPointer<AttendanceWidget> self(this);
    const bool ok = co_await fillCache(loaded, &Employee::request, &MyResult::dataToEmployees);
    if (!self || !ok)
        co_return false;
    m_employees = loaded;
    co_return true;
}

QCoro::Task<void> AttendanceWidget::pickEmployee()
{
    QPointer<AttendanceWidget> self(this);
    if (!co_await loadEmployees() || !self)
        co_return;
    // The dialog lists the cached employees; closing it without a choice changes nothing.
    const std::optional<Employee> chosen = co_await EmployeeDialog::pick(m_employees, false);
    if (self && chosen)
        setEmpoyee(*chosen);
}

QCoro::Task<void> AttendanceWidget::pickPosition()
{
    QPointer<AttendanceWidget> self(this);
    // Same copy-then-store pattern as loadEmployees, for the position list.
    QList<EmployeePosition> loaded = m_positions;
    if (!co_await fillCache(loaded, &EmployeePosition::request, &MyResult::dataToEmployeePositions) || !self)
        co_return;
    m_positions = loaded;
    const std::optional<EmployeePosition> chosen = co_await EmployeePositionDialog::pick(m_positions, false);
    if (!self || !chosen)
        co_return;
    // Only the entry's position changes; the employee and mode stay as they were.
    m_entry.positionId = chosen->id;
    m_entry.positionName = chosen->name;
    redraw();
}

QCoro::Task<void> AttendanceWidget::reselect(Attendance shift)
{
    QPointer<AttendanceWidget> self(this);
    if (!co_await loadEmployees() || !self)
        co_return;
    for (const Employee& employee : m_employees) {
        if (employee.id == shift.employeeId) {
            setEmpoyee(employee, shift.positionId, shift.positionName);
            co_return;
        }
    }
}

QCoro::Task<void> AttendanceWidget::save()
{
    QPointer<AttendanceWidget> self(this);
    // Start mode saves the start field, end mode the end field.
    const bool opening = m_entry.startMode;
    const QString text = (opening ? m_start : m_end)->text();
    // An empty field shows a prompt and sends nothing.
    if (text.isEmpty()) {
        co_await showInfoDialog(QString(), opening ? QStringLiteral("Эхэлсэн цаг оруулна уу!") : QStringLiteral("Дууссан цаг оруулна уу!"));
        co_return;
    }
    const std::optional<DurationField::Duration> time = DurationField::read(text);
    // A text DurationField cannot read shows the same message as pressing Enter.
    if (!time) {
        co_await showInfoDialog(QString(), opening ? startInvalid : endInvalid);
        co_return;
    }
    (opening ? m_entry.startDate : m_entry.endDate) = atDuration(m_day, *time);
    // A copy is taken so the request captures the entry as it was at the tap, not later edits.
    const Attendance entry = m_entry;
    const std::function<QCoro::Task<MyResult>()> request = [entry, opening] {
        // Start mode creates a new shift; end mode updates the open shift whose id setEmpoyee
        // stored.
        return opening ? Attendance::requestCreate(entry) : Attendance::requestUpdate(entry);
    };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    // A failed or cancelled save keeps the entry, so it can be corrected and sent again.
    if (!self || !reply)
        co_return;
    // The entry is reset before the reload so the card stops showing the saved shift.
    m_entry = Attendance();
    redraw();
    co_await _refresh();
}

QCoro::Task<void> AttendanceWidget::calculateSalary()
{
    QPointer<AttendanceWidget> self(this);
    const QDate day = m_day.date();
    const std::function<QCoro::Task<MyResult>()> request = [day] { return Attendance::requestSalarySale(day); };
    // The result is not checked; the day is reloaded whether the calculation succeeded or not.
    co_await showLoadingWithRequest(request);
    if (self)
        co_await _refresh();
}

QCoro::Task<void> AttendanceWidget::showBalances()
{
    // Shows the loaded balance lines; the back key closes the dialog.
    co_await TimeBalancesDialog::pick(m_balances, false, Navigator::BackKey::closes);
}

void AttendanceWidget::setNoBalance(bool noBalance)
{
    // noBalance can change only before the shift starts; in end mode the toggle is disabled too.
    if (!m_entry.startMode)
        return;
    m_entry.noBalance = noBalance;
    redraw();
}

void AttendanceWidget::timeEntered(DurationField* field, const QString& invalidNote)
{
    const QString text = field->text();
    // An empty or readable text just drops focus; otherwise the message is shown and not awaited.
    if (text.isEmpty() || DurationField::read(text)) {
        field->field()->editor()->clearFocus();
        return;
    }
    QCoro::Task<std::optional<QString>> shown = showInfoDialog(QString(), invalidNote);
    Q_UNUSED(shown);
}

void AttendanceWidget::redraw()
{
    for (DurationField* field : {m_start, m_end}) {
        // Moving the fields to this widget before the old body is deleted keeps them from being
        // deleted with it. They stay hidden until a card row shows them.
        field->hide();
        field->setParent(this);
    }
    if (m_body)
        m_body->deleteLater();
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("body"));
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(caption(QStringLiteral("Ажилтны цаг бүртгэх")));
    column->addWidget(buildEntryCard());
    auto* note = new MyText(QStringLiteral("Эхэлсэн цаг болон дууссан цаг бүртгэхдээ 24 цагийн форматаар оруулна.\nЖишээ нь: Оройн 08:00 цагийг "
                                           "бүртгэхдээ 20:00 цаг гэж оруулах ёстой"),
        TextStyle {.size = 13, .color = Styles::muted});
    note->setObjectName(QStringLiteral("formatNote"));
    note->setContentsMargins(16, 8, 16, 8);
    column->addWidget(note);
    column->addWidget(buildShifts());
    column->addWidget(buildTotals());
    auto* pay = wideButton(QStringLiteral("Цалин бодох"), starter([this] { return calculateSalary(); }));
    auto* payHolder = new QWidget;
    auto* payRow = new QVBoxLayout(payHolder);
    payRow->setContentsMargins(16, 12, 16, 0);
    payRow->addWidget(pay);
    column->addWidget(payHolder);
    // Index 1 places the body between the day strip and the stretch.
    static_cast<QVBoxLayout*>(m_page->layout())->insertWidget(1, m_body);
}

QWidget* AttendanceWidget::buildEntryCard()
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("entry"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    const bool chosen = !m_entry.name.isEmpty();
    const bool opening = m_entry.startMode;
    // One row while no employee is chosen. Start mode has four rows (employee, position, toggle,
    // start time); end mode adds the end time for five.
    const int count = !chosen ? 1 : opening ? 4 : 5;
    int index = 0;
    // The corners and the bottom line of the next row.
    const auto slot = [&] {
        const std::pair<Corners, bool> next {Utils::settingListTileCorners(count, index), index < count - 1};
        ++index;
        return next;
    };
    auto [corners, divider] = slot();
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Ажилтан сонго"), QString(), m_entry.name,
        starter([this] { return pickEmployee(); }), false, corners, divider, true));
    if (!chosen)
        return card;
    std::tie(corners, divider) = slot();
    // The position can be changed only in start mode; in end mode the row has no tap action.
    column->addWidget(new SettingsRightSideListTile(QStringLiteral("Албан тушаал"), QString(), m_entry.positionName,
        opening ? starter([this] { return pickPosition(); }) : std::function<void()>(), false, corners, divider, opening));
    auto* noBalance = new ToggleSwitch(QStringLiteral("noBalance"), m_entry.noBalance, [this](bool wished) { setNoBalance(wished); });
    noBalance->setAccessibleName(QStringLiteral("Баланс-д тооцохгүй"));
    noBalance->setEnabled(opening);
    std::tie(corners, divider) = slot();
    column->addWidget(new LabeledRow(QStringLiteral("Баланс-д тооцохгүй"), noBalance, corners, divider));
    const auto fieldRow = [&](const QString& label, DurationField* field) {
        const auto [rowCorners, rowDivider] = slot();
        auto* row = new LabeledRow(label, field, rowCorners, rowDivider);
        // redraw hid the field; it is shown again here inside its row.
        field->show();
        // Tapping anywhere on the row focuses the field and selects its text.
        row->setOnTap([field] {
            QLineEdit* editor = field->field()->editor();
            editor->setFocus();
            editor->selectAll();
        });
        column->addWidget(row);
    };
    // In end mode the start field shows the recorded start and cannot be edited.
    m_start->field()->editor()->setReadOnly(!opening);
    fieldRow(QStringLiteral("Эхэлсэн цаг"), m_start);
    if (!opening)
        fieldRow(QStringLiteral("Дууссан цаг"), m_end);
    column->addSpacing(12);
    // The save button comes after the rows, below a 12-pixel gap.
    column->addWidget(wideButton(QStringLiteral("Хадгалах"), starter([this] { return save(); })));
    return card;
}

QWidget* AttendanceWidget::buildShifts()
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("shifts"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!m_shifts.isEmpty())
        column->addWidget(caption(QStringLiteral("Цагийн бүртгэл")));
    const int count = int(m_shifts.size());
    for (int i = 0; i < count; ++i) {
        const Attendance& shift = m_shifts.at(i);
        // Only shifts with no end time can be tapped; tapping one loads it into the card through
        // reselect.
        const bool open = !shift.endDate;
        auto* tile = new SettingsRightSideListTile(shift.name, shift.subTitle(), shift.positionName,
            open ? starter([this, shift] { return reselect(shift); }) : std::function<void()>(), false,
            Utils::settingListTileCorners(count, i), i < count - 1, false);
        auto* holder = new QWidget;
        auto* row = new QVBoxLayout(holder);
        row->setContentsMargins(16, 0, 16, 0);
        row->addWidget(tile);
        column->addWidget(holder);
    }
    // With no shifts a hint asks to pull down and reload; otherwise the total counts shift rows
    // and is labelled as employees.
    const QString countLine = m_shifts.isEmpty()
        ? QStringLiteral("Ажилтаны цагийн бүртгэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу.")
        : (QStringLiteral("Нийт: ") + QString::number(count) + QStringLiteral(" ажилтан")).toUpper();
    auto* countView = new MyText(countLine, TextStyle {.weight = 500, .size = 14, .color = Styles::muted});
    countView->setObjectName(QStringLiteral("count"));
    countView->setContentsMargins(16, 8, 16, 8);
    column->addWidget(countView);
    return list;
}

QWidget* AttendanceWidget::buildTotals()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("totals"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 0, 16, 0);
    const QStringList lines = totals();
    // Lines after the first are plain text; the first shares a row with the balance breakdown
    // button.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* text = new MyText(lines.at(i), TextStyle {.weight = 500, .size = 14, .color = Styles::dark});
        if (i > 0) {
            column->addWidget(text);
            continue;
        }
        auto* row = new QHBoxLayout;
        row->addWidget(text, 1);
        ButtonOptions o;
        o.title = QStringLiteral("Балансын задаргаа харах").toUpper();
        o.backgroundColor = Qt::transparent;
        o.fontColor = Styles::officeBlue;
        o.fontSize = 13;
        o.titlePadding = QMargins(8, 4, 8, 4);
        row->addWidget(new Button(starter([this] { return showBalances(); }), o));
        column->addLayout(row);
    }
    return box;
}
