/*
 * Seeds the shared `DemoSales` store with staff-history orders built from two fixed tables, one
 * per page. It then serves `member/sales` in front of the customer history, so staff requests get
 * these pages and all others go to `m_others`. Page 1 also starts with the orders checkout
 * created, newest first. The item-return, receipt-again and service-employee handlers edit the
 * same stored orders through `DemoSales::find`, so checkout and staff views share one state.
 * `sendMail` only validates its request.
 */
#include "fakes/demoStaffSales.h"
#include "fakes/demoText.h"

#include "core/enums.h"
#include "fakes/demoMenu.h"
#include "fakes/demoSales.h"

#include <cmath>
#include <span>

using DemoText::localIsoText;

namespace {

// One seeded order: its status and type, the raw device type, its date as days before now at a
// given hour, its table, and which receipts it holds.
struct StaffSale
{
    OrderStatus status;
    OrderType type;
    int deviceType;
    int daysBack;
    int hour;
    const char* table;
    int ebarimt; // 0 none, 1 failed only, 2 one succeeded
};

// Twelve orders for page 1, numbered by serial 1 to 12 in this order. Serial 2 (the pending VIP)
// gets `openVipId`.
constexpr StaffSale firstPage[] = {
    { OrderStatus::paid, OrderType::restaurant, 0, 0, 9, "A01", 2 },
    { OrderStatus::pending, OrderType::vip, 0, 0, 10, "V01", 0 },
    { OrderStatus::paid, OrderType::vip, 1, 0, 11, "V02", 2 },
    { OrderStatus::orderIsReady, OrderType::pickup, 0, 0, 12, "", 1 },
    { OrderStatus::completed, OrderType::restaurant, 1, 0, 13, "T07", 2 },
    { OrderStatus::underPayment, OrderType::restaurant, 0, 0, 8, "A04", 0 },
    { OrderStatus::pending, OrderType::vip, 0, 1, 21, "V03", 0 },
    { OrderStatus::paid, OrderType::delivery, 0, 1, 18, "", 2 },
    { OrderStatus::completed, OrderType::pickup, 1, 1, 17, "K12", 2 },
    { OrderStatus::orderIsReady, OrderType::restaurant, 2, 1, 16, "Улаан", 1 },
    { OrderStatus::canceled, OrderType::restaurant, 0, 2, 15, "A02", 0 },
    { OrderStatus::delivered, OrderType::delivery, 0, 2, 14, "", 2 },
};

// Page 2 continues the serials from 13 to 16.
constexpr StaffSale secondPage[] = {
    { OrderStatus::paid, OrderType::restaurant, 0, 3, 12, "A05", 2 },
    { OrderStatus::underPayment, OrderType::pickup, 0, 3, 11, "", 0 },
    { OrderStatus::completed, OrderType::vip, 0, 4, 19, "V01", 2 },
    { OrderStatus::accepted, OrderType::restaurant, 1, 5, 10, "T03", 2 },
};

struct Dish
{
    const char* name;
    double price;
};

constexpr Dish soldDishes[] = { { "Цуйван", 14500.0 }, { "Бууз", 1800.0 }, { "Келваро бургер", 16900.0 }, { "Кола", 3500.0 } };

Json lines(const std::string& saleId, int serial, OrderStatus status, const QString& pictures)
{
    Json list = Json::array();
    // An order gets `serial % 3 + 1` lines. Serial 2 gets three lines with dish indices 2, 3, 0
    // and quantities 3, 1, 2.
    for (int d = 0; d <= serial % 3; ++d) {
        const int dishIndex = int((serial + d) % std::size(soldDishes));
        const Dish& dish = soldDishes[dishIndex];
        const std::string picture = DemoMenu::pictureUrl(pictures, DemoStaffSales::pictureOfDish + dishIndex).toStdString();
        const double qty = double(1 + (serial + d) % 3);
        // The second line is 10% off (3500 becomes 3150), and the third is marked to take away.
        const double discounted = d == 1 ? dish.price * 0.9 : dish.price;
        list.push_back(Json { { "id", saleId + "-line-" + std::to_string(d) }, { "memberSaleId", saleId }, { "productId", "p" + std::to_string(d) },
            { "itemName", dish.name }, { "imageUrl", picture }, { "categoryId", "g1" }, { "categoryName", "Хоол" }, { "price", dish.price },
            { "discountPercent", d == 1 ? 10.0 : 0.0 }, { "discountedPrice", discounted }, { "qty", qty }, { "priceTotal", discounted * qty },
            { "orderStatus", wireIndex(status) }, { "toTake", d == 2 } });
    }
    return list;
}

// A successful receipt gets a lottery number (serial 5 gives 10203045). A person's receipt is bill
// type "1"; otherwise it is "3" with a company customer.
Json receipt(bool success, bool person, double amount, int serial)
{
    return Json { { "amount", DemoText::receiptAmount(amount) }, { "lottery", success ? "AB " + std::to_string(10203040 + serial) : "" },
        { "qrData", "ebarimt-qr-" + std::to_string(serial) }, { "billType", person ? "1" : "3" }, { "customerNo", person ? "" : "5317878" },
        { "customerName", person ? "" : "Келваро ХХК" }, { "billId", "bill-" + std::to_string(serial) }, { "success", success } };
}

// Kind 0 holds nothing, 1 a failed company receipt, and 2 that failed one followed by a successful
// person's receipt.
Json receipts(int kind, double amount, int serial)
{
    Json list = Json::array();
    if (kind >= 1)
        list.push_back(receipt(false, false, amount, serial));
    if (kind == 2)
        list.push_back(receipt(true, true, amount, serial));
    return list;
}

// A single QPay payment (type 12, status 1) ten minutes after the order. Nothing is paid gives no
// payments.
Json payments(const std::string& saleId, const QDateTime& date, double paid)
{
    if (paid <= 0)
        return Json::array();
    return Json::array({ Json { { "id", saleId + "-pay" }, { "memberSaleId", saleId }, { "price", paid }, { "date", localIsoText(date.addSecs(600)) },
        { "paymentType", 12 }, { "paymentStatus", 1 }, { "paymentTypeName", "QPay" } } });
}

Json staffSale(const StaffSale& s, int serial, const QDateTime& now, const QString& pictures)
{
    const std::string id = serial == 2 ? DemoStaffSales::openVipId.toStdString() : "staff-sale-" + std::to_string(serial);
    // The minute is 15 + serial, so serial 16 is at minute 31, and orders of the same day and hour
    // still differ.
    const QDateTime date(now.date().addDays(-s.daysBack), QTime(s.hour, 15 + serial));
    Json sale { { "id", id }, { "no", DemoStaffSales::firstNo + serial }, { "tableNo", s.table }, { "saleDeviceType", s.deviceType },
        { "branchId", "b1" }, { "serviceEmployeeId", "" }, { "date", localIsoText(date) },
        { "arrivalTime", s.type == OrderType::pickup ? "13:30:00" : "00:00:00" }, { "orderType", wireIndex(s.type) }, { "voucherPercent", 0.0 },
        { "orderStatus", wireIndex(s.status) }, { "isPrint", false }, { "posApiBillType", 1 }, { "posApiCustomerName", "" },
        { "posApiCustomerNo", "" }, { "items", lines(id, serial, s.status, pictures) }, { "paymentMethods", Json::array() } };
    // Run before any payments exist, only to obtain `price` and `pricePay`. It may also reset the
    // status (under payment with nothing paid becomes pending), which is why the status is written
    // back below.
    DemoSales::recompute(sale);
    const double pricePay = sale["pricePay"].get<double>();
    const bool settled = s.status != OrderStatus::pending && s.status != OrderStatus::underPayment && s.status != OrderStatus::canceled;
    // Any status other than pending, under payment or cancelled counts as fully paid. Under
    // payment pays the floor of half: 29001 due gives 14500.
    const double paid = settled ? pricePay : s.status == OrderStatus::underPayment ? std::floor(pricePay / 2) : 0.0;
    sale["payments"] = payments(id, date, paid);
    sale["posapis"] = receipts(s.ebarimt, paid, serial);
    // Set after `recompute`, which had counted no payments.
    sale["pricePaid"] = paid;
    sale["orderStatus"] = wireIndex(s.status);
    return sale;
}

double real(const FakeRequest& request, const char* key)
{
    // A missing or non-numeric parameter reads as 0.
    return request.queryValue(QString::fromLatin1(key)).toDouble();
}

}

DemoStaffSales::DemoStaffSales(FakeBackend& api, DemoSales& store, const QDateTime& now, std::function<bool(const FakeRequest&)> isStaff,
    FakeBackend::Handler others)
    : m_store(store)
    , m_isStaff(std::move(isStaff))
    , m_others(std::move(others))
{
    int serial = 0;
    // `serial` runs on across both tables, so the second page's numbers follow the first's, and
    // `m_pages[0]` and `m_pages[1]` hold the two pages' ids.
    for (const auto& source : { std::span<const StaffSale>(firstPage), std::span<const StaffSale>(secondPage) }) {
        QStringList ids;
        for (const StaffSale& s : source) {
            const Json sale = staffSale(s, ++serial, now, api.baseUrl());
            store.add(sale);
            ids.append(QString::fromStdString(sale["id"].get<std::string>()));
        }
        m_pages.append(ids);
    }
    // The seeded orders were built with no methods. They now get the store's list, like an order
    // checkout creates.
    offer(store.paymentMethods);
    // In front of the customer's history, which it is given to hand on to.
    api.replace("GET", QStringLiteral("member/sales"), [this](const FakeRequest& r) { return list(r); });
    api.on("GET", QStringLiteral("member/sale/item/return"), [this](const FakeRequest& r) { return returnItem(r); });
    api.on("GET", QStringLiteral("member/sale/ebarimt/take/again"), [this](const FakeRequest& r) { return takeAgain(r); });
    api.on("GET", QStringLiteral("member/sale/update/service/employee"), [this](const FakeRequest& r) { return serviceEmployee(r); });
    api.on("POST", QStringLiteral("send/ebarimt"), sendMail);
}

Json DemoStaffSales::page(int number) const
{
    Json list = Json::array();
    // Page 1 is checkout's orders and then the first table. Page n is table n, and any other
    // number (including 0 for a missing parameter) is an empty list.
    const QStringList ids = number == 1 ? m_store.created() + m_pages.value(0) : m_pages.value(number - 1);
    for (const QString& id : ids)
        list.push_back(m_store.sale(id));
    return list;
}

void DemoStaffSales::offer(const Json& methods)
{
    for (const QStringList& ids : std::as_const(m_pages))
        for (const QString& id : ids)
            (*m_store.find(id))["paymentMethods"] = methods;
}

FakeResponse DemoStaffSales::list(const FakeRequest& request) const
{
    // A request goes to `m_others` only when both `m_others` and `m_isStaff` are set and the
    // request is not a staff one. Otherwise the staff pages answer.
    if (m_others && m_isStaff && !m_isStaff(request))
        return m_others(request);
    return FakeResponse::envelope(page(request.queryValue(QStringLiteral("page")).toInt()));
}

Json* DemoStaffSales::sale(const FakeRequest& request, const char* key)
{
    return m_store.find(request.queryValue(QString::fromLatin1(key)));
}

FakeResponse DemoStaffSales::returnItem(const FakeRequest& request)
{
    Json* found = sale(request, "saleId");
    if (!found)
        return FakeResponse::failure(QStringLiteral("Борлуулалт олдсонгүй"));
    const double qty = real(request, "qty");
    const std::string lineId = request.queryValue(QStringLiteral("saleItemId")).toStdString();
    for (Json& line : (*found)["items"]) {
        if (line.value("id", std::string()) != lineId)
            continue;
        const double left = line.value("qty", 0.0) - qty;
        // The quantity must be positive and no more than the line holds. Returning 1 of 3 leaves 2
        // with the total scaled to match; returning all 3 marks the line as returned.
        if (qty <= 0 || left < 0)
            return FakeResponse::failure(QStringLiteral("Буцаах тоо буруу байна"));
        line["qty"] = left;
        line["priceTotal"] = left * line.value("discountedPrice", 0.0);
        if (left == 0)
            line["orderStatus"] = wireIndex(OrderStatus::returned);
        // `pricePaid` is put back after `recompute`, so a return lowers `price` and `pricePay` but
        // not what was paid. An open order whose price drops below its payments becomes paid.
        const double paid = (*found)["pricePaid"].get<double>();
        DemoSales::recompute(*found);
        (*found)["pricePaid"] = paid;
        return FakeResponse::envelope(nullptr, true, QStringLiteral("Буцаалт хийгдлээ"));
    }
    return FakeResponse::failure(QStringLiteral("Бараа олдсонгүй"));
}

FakeResponse DemoStaffSales::takeAgain(const FakeRequest& request)
{
    Json* found = sale(request, "saleId");
    if (!found)
        return FakeResponse::failure(QStringLiteral("Борлуулалт олдсонгүй"));
    (*found)["posapis"].push_back(receipt(true, true, (*found)["pricePaid"].get<double>(), int((*found)["no"].get<qint64>() - firstNo)));
    return FakeResponse::envelope();
}

FakeResponse DemoStaffSales::serviceEmployee(const FakeRequest& request)
{
    Json* found = sale(request, "id");
    if (!found)
        return FakeResponse::failure(QStringLiteral("Борлуулалт олдсонгүй"));
    (*found)["serviceEmployeeId"] = request.queryValue(QStringLiteral("employeeId")).toStdString();
    return FakeResponse::envelope();
}

FakeResponse DemoStaffSales::sendMail(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    // Succeeds only when the email contains '@' and the body carries `posapis`. Nothing is stored
    // or sent.
    if (!request.queryValue(QStringLiteral("email")).contains(u'@') || !body || !body->contains("posapis"))
        return FakeResponse::failure(QStringLiteral("И-мэйл илгээж чадсангүй"));
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Илгээлээ"));
}
