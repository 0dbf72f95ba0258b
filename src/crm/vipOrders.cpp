/*
 * Lists the staff member's VIP sales whose date falls on the current day and builds the detail
 * page of the selected one. A new order starts from a table QR scan: the scanned table must belong
 * to the current branch, then the sale state is reset and the restaurant menu is pushed. Adding
 * items to an existing order opens the same menu with that sale's id. Each coroutine holds a
 * QPointer to the page and stops if the page is gone after an await. When the menu returns
 * "refreshData", the page reloads its sales and employees.
 */
#include "crm/vipOrders.h"

#include "backOffice/employeeDialog.h"
#include "components/button.h"
#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/appValues.h"
#include "core/formats.h"
#include "core/tableQr.h"
#include "localizations/lang.h"
#include "models/branch.h"
#include "platform/clock.h"
#include "providers/dataProvider.h"
#include "tab1/homeWidget.h"
#include "tab1/qrReadWidget.h"
#include "widgets/menu/restaurantMenuWidget.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr Icon tableQrIcon = 0xf206;
constexpr Icon dropDownIcon = 0xe5c5;

// Removes hyphens and lower-cases the id, so ids that differ only in dashes or case compare equal;
// for example "AB-12" and "ab12" both become "ab12".
QString plainId(QString id)
{
    return id.remove(u'-').toLower();
}

// Reads Utils::tableNo at call time, so the table number must be set before the menu is pushed;
// openTable and addItems both set it first.
QString menuTitle()
{
    return Lang::get(QStringLiteral("restaurant_menu")) + QStringLiteral(" - ") + Utils::tableNo;
}

}

VipOrders::VipOrders(QWidget* parent)
    : SalePage(QStringLiteral("VipOrders"), QStringLiteral("VIP захиалга"), parent)
{
    auto* scan = new MyIconButton(tableQrIcon, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::accent,
        .key = QStringLiteral("newVipOrder") });
    scan->setAccessibleName(Lang::get(QStringLiteral("scan_table_qr_code")));
    // A tap runs the new-order coroutine through start(); the page does not wait for it.
    scan->setOnTap([this] { start(newOrder()); });
    buildList(scan, nullptr);
}

bool VipOrders::isListed(const MemberSale& sale, const QDateTime& now)
{
    // Compares the two dates as dateFormatter prints them, so any time on the same calendar day
    // matches. A sale without a date is never listed.
    return sale.orderType == OrderType::vip && sale.date && dateFormatter.format(*sale.date) == dateFormatter.format(now);
}

bool VipOrders::isOpen(const MemberSale& sale)
{
    // A sale with no status counts as open, the same as a pending one or one under payment.
    return sale.orderStatus == OrderStatus::pending || sale.orderStatus == OrderStatus::underPayment || sale.orderStatus == OrderStatus::none;
}

QList<MemberSale> VipOrders::_items() const
{
    // The time is read once, so every sale is compared against the same day.
    const QDateTime now = Clock::instance().now();
    QList<MemberSale> shown;
    for (const MemberSale& sale : sales())
        if (isListed(sale, now))
            shown.append(sale);
    return shown;
}

QString VipOrders::serviceEmployeeName() const
{
    // Looks up the selected sale's serviceEmployeeId in the provider's employee list by a linear
    // search. When no employee matches, the fixed fallback text is returned.
    for (const Employee& employee : DataProvider::instance().employees)
        if (employee.id == selected().serviceEmployeeId)
            return employee.name;
    return QStringLiteral("Ажилтан сонго");
}

QCoro::Task<void> VipOrders::_refresh()
{
    QPointer<VipOrders> self(this);
    co_await SalePage::_refresh();
    if (!self)
        co_return;
    // The employees are reloaded after the sales, so the redrawn detail finds the serving
    // employee's name in a fresh list.
    co_await DataProvider::instance().reqEmployees();
    if (self)
        redrawDetail();
}

QCoro::Task<void> VipOrders::newOrder()
{
    QPointer<VipOrders> self(this);
    // The order type is set before the camera opens, so the menu opened afterwards handles the
    // order as VIP.
    Utils::orderType = OrderType::vip;
    // The reader gives back no text when it is closed without a read; in that case nothing more
    // happens.
    const std::optional<QString> text = co_await Utils::navigatorKey()->push(new QrReadWidget);
    if (self && text)
        co_await openTable(*text);
}

QCoro::Task<void> VipOrders::openTable(QString qrText)
{
    QPointer<VipOrders> self(this);
    // QR text that cannot be parsed ends the flow silently, with no dialog.
    const std::optional<TableQr> table = TableQr::parse(qrText);
    if (!table)
        co_return;
    co_await Branch::loadBranchWhenMissing();
    const std::optional<Branch> branch = co_await HomeWidget::tableBranch(*table);
    if (!self || !branch)
        co_return;
    // A table from another branch gets the error dialog, and the sale state is left untouched.
    if (plainId(table->branchId) != plainId(Utils::branch.id.value_or(QString()))) {
        co_await showLoadingDialog(Lang::get(QStringLiteral("invalid_QR_code")), LoadingType::error, true);
        co_return;
    }
    // The old sale is cleared and a new one initialised before the table number is set and the
    // menu opens. The empty id passed to openMenu makes it a new order.
    MemberSale::clear(true);
    DataProvider::instance().initSale();
    Utils::tableNo = table->tableNo;
    co_await openMenu(QString());
}

QCoro::Task<void> VipOrders::addItems()
{
    Utils::orderType = OrderType::vip;
    MemberSale::clear(true);
    DataProvider::instance().initSale();
    // Takes the table from the selected order and passes that order's id, so the menu adds items
    // to it instead of starting a new sale.
    Utils::tableNo = selected().tableNo;
    co_await openMenu(selected().id);
}

QCoro::Task<void> VipOrders::openMenu(QString memberSaleId)
{
    QPointer<VipOrders> self(this);
    const Navigator::Result result = co_await Utils::navigatorKey()->push(new RestaurantMenuWidget(Utils::branch, menuTitle(), memberSaleId));
    // The page reloads only when the menu returns exactly "refreshData".
    if (self && result == QStringLiteral("refreshData"))
        co_await _refresh();
}

QCoro::Task<void> VipOrders::chooseEmployee()
{
    QPointer<VipOrders> self(this);
    const std::optional<Employee> employee = co_await EmployeeDialog::pick(DataProvider::instance().employees, false, Navigator::BackKey::closes);
    if (!self || !employee)
        co_return;
    // The lambda captures both ids by value, so the request keeps the sale and employee as they
    // were when the pick was made.
    const std::function<QCoro::Task<MyResult>()> request = [id = selected().id, employeeId = employee->id] {
        return MemberSale::requestUpdateServiceEmployee(id, employeeId);
    };
    // The local sale is updated and redrawn only after the request succeeds and the page still
    // exists.
    if (!co_await showLoadingWithRequest(request) || !self)
        co_return;
    selectedSale().serviceEmployeeId = employee->id;
    redrawDetail();
}

QCoro::Task<void> VipOrders::pay()
{
    co_await HomeWidget::payExisting(selected());
}

QWidget* VipOrders::detailTrailing()
{
    // An order that is not open gets no pay button.
    if (!isOpen(selected()))
        return nullptr;
    return textButton(QStringLiteral("pay"), Lang::get(QStringLiteral("pay")).toUpper(), [this] { start(pay()); });
}

QWidget* VipOrders::dateLine()
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    // The date is shown with datetimeFormatter, or as an empty text when the sale has no date.
    row->addWidget(new MyText(selected().date ? datetimeFormatter.format(*selected().date) : QString(),
        TextStyle { .weight = 500, .size = 14, .color = Styles::muted }), 1);
    ButtonOptions options;
    options.backgroundColor = Qt::transparent;
    options.fontColor = Styles::dark;
    options.title = serviceEmployeeName();
    options.key = QStringLiteral("serviceEmployee");
    options.trailingIcon = dropDownIcon;
    row->addWidget(new Button([this] { start(chooseEmployee()); }, options));
    return line;
}

QList<QWidget*> VipOrders::amountRows() const
{
    const MemberSale& s = selected();
    QList<QWidget*> rows;
    // The order's total price is shown only when it differs from the amount to pay. For example,
    // price 10000 with pricePay 9000 shows both rows; when the two are equal, only the amount to
    // pay is shown.
    if (s.price != s.pricePay)
        rows << item(QStringLiteral("Захиалгын нийт төлбөр"), ExtendedDouble::toMoneyWithCurrency(s.price.value_or(0)), 0);
    if (s.voucherPercent.value_or(0) > 0)
        rows << item(QStringLiteral("Хөнгөлөлтийн хувь"), formatter.format(*s.voucherPercent) + u'%', 0);
    rows << item(QStringLiteral("Төлөх дүн"), ExtendedDouble::toMoneyWithCurrency(s.pricePay.value_or(0)), 0);
    rows << item(QStringLiteral("Төлсөн дүн"), ExtendedDouble::toMoneyWithCurrency(s.pricePaid.value_or(0)), 0);
    return rows;
}

QWidget* VipOrders::buildDetail()
{
    // The open state decides the layout. A closed order gets a payment header and an e-receipt
    // heading; an open one gets an 8-pixel gap in their place.
    const bool open = isOpen(selected());
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(0);
    QList<QWidget*> rows { dateLine() };
    rows << orderRows() << amountRows();
    if (!open)
        rows << itemHeader(QStringLiteral("Төлбөрийн мэдээлэл"));
    rows << paymentRows();
    if (open) {
        auto* gap = new QWidget;
        gap->setFixedHeight(8);
        rows << gap;
    } else {
        rows << ebarimtHeading(nullptr);
    }
    rows << ebarimtRows(false);
    // The add-items button appears while the paid amount differs from the amount to pay. For
    // example, pricePay 9000 with pricePaid 0 shows it.
    if (selected().pricePaid != selected().pricePay) {
        ButtonOptions options;
        options.backgroundColor = Qt::transparent;
        options.fontColor = Styles::accent;
        options.title = QStringLiteral("Захиалга нэмэх").toUpper();
        options.key = QStringLiteral("addItems");
        options.leadingIcon = tableQrIcon;
        options.leadingIconColor = Styles::accent;
        options.mainAxisAlignment = MainAxisAlignment::center;
        rows << new Button([this] { start(addItems()); }, options);
    }
    // The page has two blocks: the summary rows first, then the item cards.
    column->addWidget(block(rows));
    column->addWidget(block({ itemCards() }));
    column->addStretch();
    return page;
}
