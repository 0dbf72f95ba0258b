/*
 * Serves a fake backend's request orders between the demo branch and the branch named by zaisanId,
 * held in memory as JSON. The constructor seeds two orders, swaps in the branch list, and
 * registers three handlers. `list` filters the orders by date window and branch. `create` appends
 * an order built from the demo back office's materials. `store` applies an invoice to an order's
 * lines and then lets `moveStatus` derive the order's status. The counter `m_next` names each
 * created order's id and code.
 */
#include "fakes/demoRequestOrders.h"
#include "fakes/demoText.h"

#include "core/enums.h"
#include "fakes/demoBackOffice.h"

#include <QFile>
#include <algorithm>

using DemoText::isoText;

namespace {

// One order line. `orderId` is null, `materialId` is the item id with "m-" in front, `sentQty`
// copies `requestQty`, and the received quantity and total start at zero. The material's name
// fills both name fields.
Json line(const std::string& id, const std::string& branchId, const std::string& supplierId, const std::string& material,
    const std::string& materialItemId, int measure, double requestQty, double giveQty, double price)
{
    return Json { { "id", id }, { "orderId", nullptr }, { "branchId", branchId }, { "supplierId", supplierId },
        { "materialId", "m-" + materialItemId }, { "materialName", material }, { "materialItemId", materialItemId },
        { "materialItemName", material }, { "measure", measure }, { "requestQty", requestQty }, { "sentQty", requestQty },
        { "giveQty", giveQty }, { "recievedQty", 0.0 }, { "price", price }, { "totalPrice", 0.0 } };
}

// An order with status 1 whose `date` and `createdDate` are the same moment. The note comes as a C
// string, so `create` overwrites it afterwards with the request's note.
Json order(const std::string& id, const std::string& code, const QDateTime& date, const std::string& branchId,
    const char* branchName, const char* note, Json items)
{
    return Json { { "id", id }, { "date", isoText(date) }, { "code", code }, { "branchId", branchId }, { "branchName", branchName },
        { "status", 1 }, { "note", note }, { "createdUser", "Менежер" }, { "createdDate", isoText(date) }, { "items", std::move(items) } };
}

// What the backend makes of an order's status once an invoice changed its
// lines: received when every line came in, sent when every line went out.
void moveStatus(Json& order)
{
    // True when every line holds a positive value under key; a line missing the key counts as 0.
    // For an order with no lines, `all_of` gives true.
    const auto every = [&](const char* key) {
        return std::all_of(order["items"].begin(), order["items"].end(), [key](const Json& l) { return l.value(key, 0.0) > 0; });
    };
    // Received is checked first so that a fully received order never drops to sent. When neither
    // test holds, the status stays as it was.
    if (every("recievedQty"))
        order["status"] = wireIndex(RequestOrderStatus::received);
    else if (every("giveQty"))
        order["status"] = wireIndex(RequestOrderStatus::sent);
}

// Both branches start from the bundled fixture. If the resource cannot be read, `readAll` is
// empty, the parse fails, and an empty object is returned.
Json demoBranch()
{
    QFile file(QStringLiteral(":/fixtures/demo/branch.json"));
    file.open(QIODevice::ReadOnly);
    return JsonText::parse(file.readAll()).value_or(Json::object());
}

}

// The fixture branch with its id, code, name and two flags overwritten. Every other field is the
// demo branch's own.
Json DemoRequestOrders::zaisan()
{
    Json branch = demoBranch();
    branch["id"] = zaisanId;
    branch["code"] = zaisanId;
    branch["name"] = "Келваро Зайсан";
    branch["salaryType"] = 0;
    branch["isPickup"] = false;
    return branch;
}

Json DemoRequestOrders::branches()
{
    return Json::array({ demoBranch(), zaisan() });
}

Json DemoRequestOrders::orders(const QDateTime& now)
{
    const std::string& us = demoBranchId;
    return Json::array({
        order("ro-1", "ЗХ-0001", now.addDays(-1), us, "Келваро Төв", "Долоо хоногийн захиалга",
            Json::array({ line("ro-1-1", us, zaisanId, "Гурил 1-р зэрэг", "mi-01", 0, 10.0, 10.0, 2500.0),
                line("ro-1-2", us, zaisanId, "Сүү", "mi-03", 1, 6.0, 6.0, 3200.0) })),
        order("ro-2", "ЗХ-0002", now.addDays(-2), zaisanId, "Келваро Зайсан", "Яаралтай",
            Json::array({ line("ro-2-1", zaisanId, us, "Үхрийн мах", "mi-06", 0, 4.0, 0.0, 18000.0),
                line("ro-2-2", zaisanId, "UB03", "Өндөг", "mi-05", 4, 2.0, 2.0, 9000.0) })),
    });
}

DemoRequestOrders::DemoRequestOrders(FakeBackend& api, const QDateTime& now)
    : m_orders(orders(now))
{
    // The request orders' branches take over from the customer demo's.
    api.replace("GET", QStringLiteral("visibledBranches"), FakeResponse::envelope(branches()));
    // These handlers capture `this`, so this object must outlive any call the backend makes to
    // them.
    api.on("GET", QStringLiteral("requestOrders"), [this](const FakeRequest& r) { return list(r); });
    api.on("POST", QStringLiteral("requestOrder"), [this](const FakeRequest& r) { return create(r); });
    api.on("POST", QStringLiteral("invoice"), [this](const FakeRequest& r) { return store(r); });
}

FakeResponse DemoRequestOrders::list(const FakeRequest& request) const
{
    // The window is [start, end): an order dated on end is left out. For example, start 2024-05-01
    // and end 2024-05-02 keep only orders of 1 May.
    const QDate start = QDate::fromString(request.queryValue(QStringLiteral("start")), Qt::ISODate);
    const QDate end = QDate::fromString(request.queryValue(QStringLiteral("end")), Qt::ISODate);
    const std::string branch = JsonText::toStd(request.queryValue(QStringLiteral("filterBranchId")));
    Json shown = Json::array();
    for (const Json& order : m_orders) {
        const QDate day = QDateTime::fromString(JsonText::toQString(order["date"].get<std::string>()), Qt::ISODate).date();
        if (day < start || day >= end)
            continue;
        // An empty filter shows everything. Otherwise an order shows when its branch is the filter
        // or any line's supplier is. Filtering by demoBranchId keeps ro-1 (its own branch) and
        // ro-2 (line ro-2-1 is supplied by the demo branch).
        const bool involved = branch.empty() || order["branchId"] == branch
            || std::any_of(order["items"].begin(), order["items"].end(), [&](const Json& l) { return l["supplierId"] == branch; });
        if (involved)
            shown.push_back(order);
    }
    return FakeResponse::envelope(shown);
}

FakeResponse DemoRequestOrders::create(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    if (!body || !body->contains("items") || !(*body)["items"].is_array())
        return FakeResponse::failure(QStringLiteral("Захиалгын мэдээлэл буруу"));
    // The id uses `m_next` before the increment further down. With the starting value 3, the new
    // order is "ro-3" with code "ЗХ-0003", and its lines are "ro-3-1", "ro-3-2", and so on.
    const std::string id = "ro-" + std::to_string(m_next);
    Json items = Json::array();
    for (const Json& item : (*body)["items"]) {
        // One unknown material refuses the whole request. Nothing is pushed and `m_next` is not
        // advanced, so the next attempt reuses the same id.
        const Json material = DemoBackOffice::material(item.value("materialItemId", ""));
        if (material.is_null())
            return FakeResponse::failure(QStringLiteral("Материал олдсонгүй"));
        items.push_back(line(id + "-" + std::to_string(items.size() + 1), demoBranchId, zaisanId, material["name"].get<std::string>(),
            material["materialItemId"].get<std::string>(), material["smallMeasure"].get<int>(), item.value("requestQty", 0.0), 0.0,
            material["price"].get<double>()));
    }
    char code[16];
    std::snprintf(code, sizeof code, "ЗХ-%04d", m_next++);
    m_orders.push_back(order(id, code, QDateTime::currentDateTime(), demoBranchId, "Келваро Төв", "", std::move(items)));
    m_orders.back()["note"] = (*body).value("note", "");
    return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
}

// A giving sets the given quantity of the lines, a receiving the received
// quantity with the price; either moves the order's status.
FakeResponse DemoRequestOrders::store(const FakeRequest& request)
{
    const std::optional<Json> body = request.json();
    if (!body || !body->contains("requestOrderId") || !(*body)["requestOrderId"].is_string())
        return FakeResponse::failure(QStringLiteral("Баримтын мэдээлэл буруу"));
    // Type 10 is a giving. Any other type, including a missing one (read as -1), is treated as a
    // receiving.
    const bool giving = body->value("type", -1) == 10;
    for (Json& order : m_orders) {
        if (order["id"] != (*body)["requestOrderId"])
            continue;
        // Every order line whose material item matches a sent line is updated, so two lines of the
        // same material both take the sent quantity.
        for (const Json& sent : (*body)["items"])
            for (Json& item : order["items"]) {
                if (item["materialItemId"] != sent.value("materialItemId", ""))
                    continue;
                const double qty = sent.value("qty", 0.0);
                if (giving) {
                    item["giveQty"] = qty;
                    continue;
                }
                // A missing or non-numeric price records 0. Otherwise the total is quantity times
                // price, for example 4 × 18000 = 72000.
                const double price = sent["price"].is_number() ? sent["price"].get<double>() : 0.0;
                item["recievedQty"] = qty;
                item["price"] = price;
                item["totalPrice"] = qty * price;
            }
        // The reply is success once the order is found, even when no line matched.
        moveStatus(order);
        return FakeResponse::envelope(nullptr, true, QStringLiteral("Амжилттай"));
    }
    return FakeResponse::failure(QStringLiteral("Захиалга олдсонгүй"));
}
