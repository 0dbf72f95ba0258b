/*
 * Turns backend JSON into orders and orders back into request bodies, and sends each order request
 * to the backend. fromJson reads every field through one JsonFields reader and rejects the whole
 * order if any read failed. The queries (settled, printable, e-receipt done) read the order's own
 * status and posapis records; isNewVip and isCanPrint also read app-wide state. clear resets the
 * shared checkout state in Utils and DataProvider, then calls the payment hub's hook if one is
 * installed.
 */
#include "models/memberSale.h"

#include "core/appValues.h"
#include "core/jsonFields.h"
#include "core/styles.h"
#include "core/utils.h"
#include "models/durationField.h"
#include "models/jsonValue.h"
#include "models/restaurantMenu.h"
#include "models/voucher.h"
#include "providers/dataProvider.h"

// The order's voucher is checked and dropped.
static void readOrderVoucher(JsonFields& f)
{
    // A missing voucher passes. A voucher that Voucher::fromJson rejects marks the reader failed,
    // so the whole order is rejected at f.ok().
    const Json& voucher = f.object("voucher");
    if (!voucher.is_null() && !Voucher::fromJson(voucher))
        f.fail();
}

std::optional<MemberSale> MemberSale::fromJson(const Json& json)
{
    JsonFields f(json);
    MemberSale sale;
    sale.id = f.text("id");
    sale.no = f.integer("no");
    sale.tableNo = f.text("tableNo");
    sale.saleDeviceType = f.integer("saleDeviceType");
    sale.branchId = f.text("branchId");
    sale.serviceEmployeeId = f.text("serviceEmployeeId");
    // These fields are read but not kept; the order has no members for them.
    f.optText("memberId");
    f.optText("memberAddress");
    f.optText("memberAddressName");
    f.optText("contactName");
    f.optText("contactPhone");
    f.optText("voucherId");
    readOrderVoucher(f);
    sale.date = f.optDateTime("date", JsonFields::required);
    sale.arrivalTime = readDuration(f, "arrivalTime", JsonFields::required);
    sale.orderType = f.enumeration("orderType", orderTypeCount, OrderType::none, JsonFields::required);
    sale.price = f.optReal("price");
    sale.voucherPercent = f.optReal("voucherPercent");
    sale.pricePay = f.optReal("pricePay");
    sale.pricePaid = f.optReal("pricePaid");
    sale.orderStatus = f.enumeration("orderStatus", orderStatusCount, OrderStatus::none, JsonFields::required);
    sale.isPrint = f.boolean("isPrint");
    sale.posApiBillType = f.integer("posApiBillType");
    sale.posApiCustomerName = f.text("posApiCustomerName");
    sale.posApiCustomerNo = f.text("posApiCustomerNo");
    sale.items = f.list<MemberSaleItem>("items", MemberSaleItem::fromJson);
    sale.paymentMethods = f.list<MemberSalePaymentMethod>("paymentMethods", MemberSalePaymentMethod::fromJson);
    sale.payments = f.list<MemberSalePayment>("payments", MemberSalePayment::fromJson);
    sale.posapis = f.list<MemberSalePosApi>("posapis", MemberSalePosApi::fromJson);
    // Any failed read, required or not, rejects the whole order; no partly filled order is
    // returned.
    if (!f.ok())
        return std::nullopt;
    return sale;
}

bool MemberSale::isNewVip() const
{
    // An empty id means the backend has not created the order yet. The VIP test reads the app-wide
    // Utils::orderType, not this order's orderType.
    return id.isEmpty() && Utils::orderType == OrderType::vip;
}

bool MemberSale::isSettled() const
{
    return orderStatus == OrderStatus::paid || orderStatus == OrderStatus::orderIsReady || orderStatus == OrderStatus::completed;
}

bool MemberSale::isCanPrint() const
{
    // On mobile this is always false. Elsewhere one posapis record of any kind is enough; it need
    // not be a successful one.
    return isSettled() && isPrint && !posapis.isEmpty() && !Utils::isMobile();
}

bool MemberSale::isEbarimtCompleted() const
{
    return std::any_of(posapis.begin(), posapis.end(), [](const MemberSalePosApi& r) { return r.success; });
}

// Returns the first successful record. With none, it returns a default-made record whose success
// is false.
MemberSalePosApi MemberSale::firstPosApi() const
{
    for (const MemberSalePosApi& record : posapis) {
        if (record.success)
            return record;
    }
    return MemberSalePosApi();
}

PrintSale MemberSale::toPrintSale() const
{
    // A missing date becomes a null QDateTime and a missing pricePaid becomes 0. The same applies
    // to each line's numbers below.
    PrintSale sale { .no = no, .date = date.value_or(QDateTime()), .tableNo = tableNo, .pricePaid = pricePaid.value_or(0.0), .items = {}, .posapis = {} };
    for (const MemberSaleItem& line : items) {
        sale.items.append(PrintSale::Line { line.itemName, line.qty.value_or(0.0), line.discountedPrice.value_or(0.0),
            line.priceTotal.value_or(0.0) });
    }
    for (const MemberSalePosApi& record : posapis) {
        sale.posapis.append(PrintSale::PosApi { record.success, record.customerNo, record.customerName, record.billId, record.lottery,
            record.amount, record.qrData });
    }
    return sale;
}

QColor MemberSale::colorOfStatus(OrderStatus status)
{
    switch (status) {
    // accepted and orderIsReady share one green. none, underPayment and returned fall through to
    // the grey after the switch.
    case OrderStatus::pending: return QColor(0, 0, 0, 222);
    case OrderStatus::paid: return QColor(0xFFE91E63);
    case OrderStatus::orderIsReady:
    case OrderStatus::accepted: return QColor(0xFF4CAF50);
    case OrderStatus::delivering: return QColor(0xFFFF5722);
    case OrderStatus::delivered: return QColor(0xFF3F51B5);
    case OrderStatus::completed: return Styles::accent;
    case OrderStatus::canceled: return QColor(0xFFF44336);
    case OrderStatus::none:
    case OrderStatus::underPayment:
    case OrderStatus::returned: break;
    }
    return QColor(0x4B, 0x4B, 0x4D, 153);
}

Json MemberSale::toMap() const
{
    // The body for creating an order. It carries no status or prices; each line sends its own
    // prices through toMap.
    Json map = Json::object();
    map["id"] = textJson(id);
    map["branchId"] = textJson(branchId);
    map["tableNo"] = textJson(tableNo);
    map["orderType"] = qint64(wireIndex(orderType));
    // A missing arrivalTime is sent as the text of a zero duration, not as JSON null.
    map["arrivalTime"] = JsonText::toStd(Utils::durationToString(arrivalTime.value_or(std::chrono::microseconds(0))));
    map["posApiBillType"] = posApiBillType;
    map["posApiCustomerNo"] = textJson(posApiCustomerNo);
    map["posApiCustomerName"] = textJson(posApiCustomerName);
    map["items"] = toMapItems(items);
    return map;
}

Json MemberSale::toMapItems(const QList<MemberSaleItem>& lines)
{
    // One JSON object per line, in list order. An empty list gives an empty array.
    Json array = Json::array();
    for (const MemberSaleItem& line : lines)
        array.push_back(line.toMap());
    return array;
}

Json MemberSale::toMapSendEbarimtInfo(const MemberSale& order)
{
    Json map = Json::object();
    // A set date is sent as ISO text with milliseconds, for example 2024-05-01T12:30:00.000. A
    // missing date is sent as JSON null.
    map["date"] = order.date ? Json(JsonText::toStd(order.date->toString(Qt::ISODateWithMs))) : Json(nullptr);
    map["items"] = toMapItems(order.items);
    map["posapis"] = MemberSalePosApi::toMapItems(order.posapis);
    return map;
}

Json MemberSale::toMapPay(const QString& memberSaleId, const QString& branchId, double price, qint64 paymentType)
{
    Json map = Json::object();
    map["memberSaleId"] = textJson(memberSaleId);
    map["branchId"] = textJson(branchId);
    map["price"] = price;
    map["paymentType"] = paymentType;
    return map;
}

Json MemberSale::toMapUpdateEbarimtInfo(const QString& id, qint64 type, const QString& name, const QString& no)
{
    Json map = Json::object();
    map["id"] = textJson(id);
    map["type"] = type;
    map["name"] = textJson(name);
    map["no"] = textJson(no);
    return map;
}

QCoro::Task<MyResult> MemberSale::requestItem(QString id)
{
    // The order is looked up by its id here, and by its number in requestItemWithNo. Both use the
    // same endpoint.
    return Utils::get(QStringLiteral("member/sale/get"), Utils::query({ { "id", id } }));
}

QCoro::Task<MyResult> MemberSale::requestItemWithNo(QString no)
{
    return Utils::get(QStringLiteral("member/sale/get"), Utils::query({ { "no", no } }));
}

QCoro::Task<MyResult> MemberSale::requestItems(int page)
{
    return Utils::get(QStringLiteral("member/sales"), Utils::query({ { "page", QString::number(page) } }));
}

QCoro::Task<MyResult> MemberSale::requestCreate(MemberSale order)
{
    return Utils::post(QStringLiteral("member/sale/create"), order.toMap());
}

QCoro::Task<MyResult> MemberSale::requestAddSaleItems(QString saleId, QList<MemberSaleItem> lines)
{
    // The body is a bare array of lines, and the order is named by saleId in the query.
    return Utils::post(QStringLiteral("member/sale/add/items"), toMapItems(lines), Utils::query({ { "saleId", saleId } }));
}

QCoro::Task<MyResult> MemberSale::requestCancel(QString id)
{
    return Utils::get(QStringLiteral("member/sale/cancel"), Utils::query({ { "id", id } }));
}

QCoro::Task<MyResult> MemberSale::requestReturn(QString saleId, QString saleItemId, qint64 qty)
{
    // Returns qty pieces of one line. qty goes as decimal text, so 2 becomes "2".
    return Utils::get(QStringLiteral("member/sale/item/return"),
        Utils::query({ { "saleId", saleId }, { "saleItemId", saleItemId }, { "qty", QString::number(qty) } }));
}

QCoro::Task<MyResult> MemberSale::requestEbarimtTakeAgain(QString saleId)
{
    return Utils::get(QStringLiteral("member/sale/ebarimt/take/again"), Utils::query({ { "saleId", saleId } }));
}

QCoro::Task<MyResult> MemberSale::requestEbarimtSendMail(QString email, MemberSale order)
{
    return Utils::post(QStringLiteral("send/ebarimt"), toMapSendEbarimtInfo(order), Utils::query({ { "email", email } }));
}

QCoro::Task<MyResult> MemberSale::requestUpdateServiceEmployee(QString id, QString employeeId)
{
    return Utils::get(QStringLiteral("member/sale/update/service/employee"),
        Utils::query({ { "id", id }, { "employeeId", employeeId } }));
}

QCoro::Task<MyResult> MemberSale::requestUpdateEbarimtInfo(QString id, qint64 type, QString name, QString no)
{
    return Utils::post(QStringLiteral("member/sale/update/ebarimt/info"), toMapUpdateEbarimtInfo(id, type, name, no));
}

QCoro::Task<MyResult> MemberSale::requestPay(Json body)
{
    // The body is moved through unchanged. toMapPay builds one shape for it.
    return Utils::post(QStringLiteral("member/sale/pay"), std::move(body));
}

QCoro::Task<MyResult> MemberSale::requestRepeatPurchaseCheck(QString memberId, QString branchId, QList<MemberSaleItem> lines)
{
    // Sends the lines with the member and branch in the query. This is a check only; it creates
    // nothing.
    return Utils::post(QStringLiteral("member/repeat/purchase"), toMapItems(lines),
        Utils::query({ { "memberId", memberId }, { "branchId", branchId } }));
}

void MemberSale::clear(bool paymentCancelled)
{
    // Resets the checkout state that CheckoutValues::current reads for the next order.
    Utils::selectedGroupId.clear();
    Utils::arrivalTime = std::chrono::microseconds(0);
    // On mobile the bill type, e-receipt customer and table number are left as they are.
    if (!Utils::isMobile()) {
        Utils::posApiBillType = 1;
        Utils::posApiCustomerNo.clear();
        Utils::posApiCustomerName.clear();
        Utils::tableNo.clear();
    }
    DataProvider& provider = DataProvider::instance();
    // A cancelled payment keeps the cart lines for another try, through setMemberSaleCancelled.
    // Otherwise initSale starts a fresh sale.
    if (paymentCancelled)
        provider.setMemberSaleCancelled();
    else
        provider.initSale();
    // The hook is optional and is called only if the payment hub has installed one. It runs after
    // the state reset.
    if (disconnectPaymentHub)
        disconnectPaymentHub();
}

std::optional<MemberSale> MyResult::dataToMemberSale() const
{
    // Parses the reply data with MemberSale::fromJson and passes the empty order alongside the
    // parser.
    return dataToRecord(MemberSale::fromJson, MemberSale());
}

std::optional<QList<MemberSale>> MyResult::dataToMemberSales() const
{
    return dataToList<MemberSale>(MemberSale::fromJson);
}
