/*
 * Manages the branch's employees on two pages: page 0 is the list and page 1 is one employee's
 * salary lines. StockFrame shows the app bar and body of the current page. _refresh reloads
 * whichever page is shown. Adding an employee uses a cached master list, a pick, a confirmation
 * and a request, then reloads the employees. Removing one asks for confirmation, sends a request,
 * returns to the list and reloads. Each bar button stays inactive while its flow runs, and every
 * await is followed by a QPointer check.
 */
#include "invoice/employeesWidget.h"

#include "backOffice/employeeDialog.h"
#include "backOffice/stockFrame.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/loadingRecords.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/tileGroup.h"
#include "core/formats.h"

#include <QHBoxLayout>

static constexpr Icon addIcon = 0xe7fe;
static constexpr Icon removeIcon = 0xe872;
static const TextStyle footerLook {.weight = 500, .size = 14, .color = Styles::muted};

static MyIconButton* barButton(Icon icon, const QString& key, std::function<void()> onTap)
{
    IconButtonLook look;
    look.key = key;
    look.onTap = std::move(onTap);
    // Every bar button gets 8 pixels of padding on all sides.
    look.padding = QMargins(8, 8, 8, 8);
    return new MyIconButton(icon, look);
}

static MyText* footerText(const QString& text, const QString& name, Qt::Alignment alignment = Qt::AlignLeading)
{
    TextStyle look = footerLook;
    look.alignment = alignment;
    auto* view = new MyText(text, look);
    view->setObjectName(name);
    return view;
}

// The add button is created in the initialiser list so the list bar can take it as its trailing
// widget.
EmployeesWidget::EmployeesWidget(QWidget* parent)
    : QWidget(parent)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_add(barButton(addIcon, QStringLiteral("add_employee"), [this] {
        QCoro::Task<void> adding = addEmployee();
        Q_UNUSED(adding);
    }))
{
    setObjectName(QStringLiteral("EmployeesWidget"));
    m_listBar = new MySliverAppBar(QStringLiteral("Ажилчид"), MySliverAppBarOptions {.trailing = m_add});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    // The list is shown empty at first and loaded after the first frame.
    showList();
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> EmployeesWidget::_refresh()
{
    // On the list page a refresh reloads the employees; on the detail page it reloads the selected
    // employee's salary lines.
    if (m_page == 0) {
        co_await loadEmployees();
        co_return;
    }
    QPointer<EmployeesWidget> self(this);
    // With no selected employee, the request is sent with an empty id.
    const QString id = m_selected ? m_selected->id : QString();
    std::function<QCoro::Task<MyResult>()> request = [id] { return Salary::requestEmployeeSalary(id); };
    const std::optional<QList<Salary>> lines = co_await showLoadingWithRecords(request, &MyResult::dataSalaries);
    // The lines are dropped if the user left the detail page during the load.
    if (!self || !lines || m_page != 1)
        co_return;
    m_salaries = *lines;
    showDetail();
}

QCoro::Task<void> EmployeesWidget::loadEmployees()
{
    QPointer<EmployeesWidget> self(this);
    // This load shows no loading dialog. A reply without records, or one that cannot be converted,
    // keeps the current list.
    const MyResult reply = co_await Employee::request();
    if (!self || !reply.hasRecords())
        co_return;
    std::optional<QList<Employee>> employees = reply.dataToEmployees();
    if (!employees)
        co_return;
    m_employees = std::move(*employees);
    // After a load the master list is fetched again on the next add, and the old salary lines are
    // cleared.
    m_master.clear();
    m_salaries.clear();
    if (m_page == 0)
        showList();
}

QCoro::Task<void> EmployeesWidget::openEmployee(Employee employee)
{
    QPointer<EmployeesWidget> self(this);
    std::function<QCoro::Task<MyResult>()> request = [id = employee.id] { return Salary::requestEmployeeSalary(id); };
    // A failed salary load still opens the detail page, with no lines.
    const std::optional<QList<Salary>> lines = co_await showLoadingWithRecords(request, &MyResult::dataSalaries);
    if (!self)
        co_return;
    m_salaries = lines.value_or(QList<Salary>());
    m_selected = employee;
    m_page = 1;
    showDetail();
}

void EmployeesWidget::backToList()
{
    m_page = 0;
    showList();
}

// The button stays off from its tap until the flow and its reload end.
QCoro::Task<void> EmployeesWidget::addEmployee()
{
    // A second tap while a flow is running is ignored.
    if (!m_add->isActive())
        co_return;
    QPointer<EmployeesWidget> self(this);
    m_add->setActive(false);
    co_await runAdd();
    if (self)
        m_add->setActive(true);
}

QCoro::Task<void> EmployeesWidget::runAdd()
{
    QPointer<EmployeesWidget> self(this);
    // The master list is requested only when it is empty.
    if (m_master.isEmpty()) {
        std::function<QCoro::Task<MyResult>()> request = [] { return Employee::requestMasterEmployees(); };
        const std::optional<QList<Employee>> master = co_await showLoadingWithRecords(request, &MyResult::dataToEmployees);
        if (!self || !master)
            co_return;
        m_master = *master;
    }
    const std::optional<Employee> chosen = co_await EmployeeDialog::pick(m_master, false);
    if (!self || !chosen)
        co_return;
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), chosen->name + QStringLiteral(" ажилтанг салбарт нэмэх үү?"));
    // Any answer other than "yes", including closing the dialog, ends the flow.
    if (!self || answer != QStringLiteral("yes"))
        co_return;
    const MyResult added = co_await Employee::requestAdd(chosen->id);
    // A request that reports a failed status stops the flow before the reload.
    if (!self || !added.status)
        co_return;
    co_await loadEmployees();
}

QCoro::Task<void> EmployeesWidget::removeEmployee()
{
    // Removal needs a remove button that is active and a selected employee.
    if (!m_remove || !m_remove->isActive() || !m_selected)
        co_return;
    QPointer<EmployeesWidget> self(this);
    // A refresh on the detail page rebuilds the bar and deletes the old button, so the button is
    // tracked by its own QPointer.
    QPointer<MyIconButton> button(m_remove);
    button->setActive(false);
    co_await runRemove();
    if (self && button)
        button->setActive(true);
}

QCoro::Task<void> EmployeesWidget::runRemove()
{
    QPointer<EmployeesWidget> self(this);
    // The employee is copied before the awaits, so changes to m_selected during the flow do not
    // affect the request.
    const Employee employee = *m_selected;
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), employee.name + QStringLiteral(" ажилтанг салбараас хасах уу?"));
    if (!self || answer != QStringLiteral("yes"))
        co_return;
    const MyResult removed = co_await Employee::requestRemove(employee.id);
    if (!self || !removed.status)
        co_return;
    // Switching to the list first sets page 0, so loadEmployees then redraws the list.
    backToList();
    co_await loadEmployees();
}

void EmployeesWidget::showList()
{
    // The previous list page is deleted later and a new one is built.
    if (m_list)
        m_list->deleteLater();
    m_list = buildList();
    m_frame->showPage(m_listBar, m_list);
}

void EmployeesWidget::showDetail()
{
    for (QWidget* old : {m_detailBar, m_detail})
        if (old)
            old->deleteLater();
    // The remove button lives in the detail bar, so it is created again with each new bar.
    m_remove = barButton(removeIcon, QStringLiteral("remove_employee"), [this] {
        QCoro::Task<void> removing = removeEmployee();
        Q_UNUSED(removing);
    });
    m_detailBar = new MySliverAppBar(m_selected ? m_selected->name : QString(),
        MySliverAppBarOptions {.onBackButtonTap = [this] { backToList(); }, .showBackButton = true, .trailing = m_remove});
    m_detail = buildDetail();
    m_frame->showPage(m_detailBar, m_detail);
}

QWidget* EmployeesWidget::buildList()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("list"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(tileGroup(m_employees, [this](const Employee& employee, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(employee.name, employee.positionName,
            employee.isIntern.value_or(false) ? QStringLiteral("Дагалдан") : QString(),
            [this, employee] {
                QCoro::Task<void> opening = openEmployee(employee);
                Q_UNUSED(opening);
            },
            false, corners, divider, true);
    }));
    // An empty list shows a hint to pull down and reload; otherwise the footer shows the employee
    // count in upper case.
    const QString footer = m_employees.isEmpty()
        ? QStringLiteral("Салбарын ажилтаны мэдээлэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу.")
        : QStringLiteral("НИЙТ: %1 ажилтан").arg(m_employees.size()).toUpper();
    auto* text = footerText(footer, QStringLiteral("footer"));
    text->setContentsMargins(16, 0, 16, 0);
    column->addWidget(text);
    column->addStretch();
    return page;
}

QWidget* EmployeesWidget::buildDetail() const
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("detail"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 8);
    column->addWidget(tileGroup(m_salaries, [](const Salary& line, const Corners& corners, bool divider) {
        const QString date = line.date ? dateFormatter.format(*line.date) : QString();
        // The subtitle puts the date and the branch name on two lines.
        return new SettingsRightSideListTile(line.hint, date + u'\n' + line.branchName, ExtendedDouble::toMoneyWithCurrency(line.salary), {}, false,
            corners, divider, false);
    }));
    double hours = 0;
    double salary = 0;
    // Sums the hours and pay over all lines. For example, lines of 8 h / 50000 and 4 h / 25000
    // give a count of 2, 12 hours and 75000. With no lines, all three texts are empty.
    for (const Salary& line : m_salaries) {
        hours += line.hours;
        salary += line.salary;
    }
    const bool any = !m_salaries.isEmpty();
    auto* totals = new QWidget;
    auto* row = new QHBoxLayout(totals);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(footerText(any ? QStringLiteral("НИЙТ: %1").arg(m_salaries.size()) : QString(), QStringLiteral("count")), 1);
    auto* sums = new QVBoxLayout;
    sums->addWidget(footerText(any ? (formatter.format(hours) + QStringLiteral(" цаг")).toUpper() : QString(), QStringLiteral("hours"),
        Qt::AlignTrailing));
    sums->addWidget(footerText(any ? ExtendedDouble::toMoneyWithCurrency(salary) : QString(), QStringLiteral("salary"), Qt::AlignTrailing));
    row->addLayout(sums);
    column->addWidget(totals);
    column->addStretch();
    return page;
}
