/*
 * Keeps the demo kitchen's dish rows in one list, one row per dish, with the rows of an order
 * sharing its "no", and answers the cook's fake routes from it. Lists filter the rows by status.
 * Moves go through move, which lets a row step only from paid to ready or from ready to completed,
 * and each successful move pushes the paid rows to the kitchen hub. A timer adds a paid order on
 * each tick, first completing the oldest paid order once the paid rows reach the limit, then
 * pushes again.
 */
#include "fakes/demoKitchen.h"

#include "fakes/demoMenu.h"

#include <QDateTime>
#include <algorithm>

namespace {

struct KitchenDish
{
    const char* name;
    double qty;
    bool toTake;
};

// Orders pick dishes from here by order number plus dish position, wrapping at six.
const KitchenDish kitchenDishes[] = {
    { "Цуйван", 1.0, false },
    { "Бууз", 10.0, false },
    { "Хуушуур", 4.0, true },
    { "Банштай шөл", 2.0, false },
    { "Ногоотой салат", 1.0, true },
    { "Сүүтэй цай", 3.0, false },
};

// Order type, device type and table of the demo orders in turn.
struct DemoPlace
{
    int orderType;
    int deviceType;
    const char* table;
};

// Picked by order number modulo 5, so order 1001 takes the second entry, which has no table.
const DemoPlace places[] = { { 1, 0, "A03" }, { 3, 0, "" }, { 4, 0, "VIP2" }, { 2, 0, "" }, { 1, 1, "T07" } };

constexpr int paid = 3;
constexpr int ready = 5;
constexpr int completed = 9;

// The one status a move to status is made from; none for a status the kitchen does not move to.
std::optional<int> statusBefore(int status)
{
    if (status == ready)
        return paid;
    if (status == completed)
        return ready;
    return std::nullopt;
}

QString refusalOf(int status)
{
    if (status == ready)
        return QStringLiteral("Захиалгыг бэлэн болсон төлөвт шилжүүлэх боломжгүй");
    if (status == completed)
        return QStringLiteral("Захиалгыг биелэсэн төлөвт шилжүүлэх боломжгүй");
    return QStringLiteral("Захиалгын төлөв буруу байна");
}

}

DemoKitchen::DemoKitchen(FakeBackend& api, FakeHub& hub, std::chrono::milliseconds newOrderEvery)
    : m_api(api)
    , m_hub(hub)
{
    // Seeds eight orders: four paid, two ready, two completed. addOrder makes every row paid, so
    // each order's status is set again afterwards.
    for (int status : { paid, paid, paid, paid, ready, ready, completed, completed }) {
        addOrder();
        // Walks back from the end over the rows that share the last order's number, which are the
        // rows addOrder just appended.
        for (qsizetype i = rows.size() - 1; i >= 0 && rows[i]["no"] == rows.last()["no"]; --i)
            rows[i]["orderStatus"] = status;
    }
    api.on("GET", QStringLiteral("chef/orders"), [this](const FakeRequest& r) {
        return FakeResponse::envelope(rowsOf(r.queryValue(QStringLiteral("orderStatus")).toInt()));
    });
    api.on("POST", QStringLiteral("chef/menu/update/status"), [this](const FakeRequest& r) { return moveOrder(r); });
    api.on("POST", QStringLiteral("chef/item/update/status"), [this](const FakeRequest& r) { return moveDish(r); });
    m_newOrders.setInterval(newOrderEvery);
    connect(&m_newOrders, &QTimer::timeout, this, [this] {
        // Checked before adding: with 12 or more paid rows, the whole oldest paid order is
        // completed, then a new order arrives and the hub gets the new paid list.
        if (qsizetype(rowsOf(paid).size()) >= paidRowsAtMost)
            completeOldestPaid();
        addOrder();
        pushPaid();
    });
    m_newOrders.start();
}

Json DemoKitchen::rowsOf(int status) const
{
    Json found = Json::array();
    for (const Json& row : rows)
        if (row.value("orderStatus", 0) == status)
            found.push_back(row);
    return found;
}

FakeResponse DemoKitchen::moveOrder(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json::object());
    const int status = body.value("orderStatus", 0);
    // An order moves by its "no", matched against memberSaleNo. On success the reply holds every
    // row now ready, not only the moved ones.
    if (const std::optional<QString> refused = move("no", body.value("memberSaleNo", std::string()), status, QStringLiteral("Захиалга олдсонгүй")))
        return FakeResponse::failure(*refused);
    return FakeResponse::envelope(rowsOf(ready));
}

FakeResponse DemoKitchen::moveDish(const FakeRequest& request)
{
    const Json body = request.json().value_or(Json::object());
    const int status = body.value("orderStatus", 0);
    if (const std::optional<QString> refused
        = move("memberSaleItemId", body.value("memberSaleItemId", std::string()), status, QStringLiteral("Бараа олдсонгүй")))
        return FakeResponse::failure(*refused);
    return FakeResponse::envelope();
}

std::optional<QString> DemoKitchen::move(const char* key, const std::string& value, int status, const QString& notFound)
{
    bool found = false;
    bool moved = false;
    for (Json& row : rows) {
        // A row without the key reads as empty text and cannot match a non-empty value.
        if (row.value(key, std::string()) != value)
            continue;
        found = true;
        // A row already at or past the target is skipped but still counts as found. A repeated
        // move of the same order is therefore refused, not reported missing.
        if (row.value("orderStatus", 0) != statusBefore(status))
            continue;
        row["orderStatus"] = status;
        moved = true;
    }
    if (!found)
        return notFound;
    if (!moved)
        return refusalOf(status);
    // Reached when at least one row moved, even if other matching rows stayed behind, so a partly
    // moved order still succeeds.
    pushPaid();
    return std::nullopt;
}

void DemoKitchen::completeOldestPaid()
{
    // Rows are kept in arrival order, so the first paid row belongs to the oldest order still
    // paid.
    const auto oldest = std::find_if(rows.cbegin(), rows.cend(), [](const Json& row) { return row.value("orderStatus", 0) == paid; });
    if (oldest == rows.cend())
        return;
    // Every row of that order is completed, including rows already ready.
    const std::string no = oldest->value("no", std::string());
    for (Json& row : rows)
        if (row.value("no", std::string()) == no)
            row["orderStatus"] = completed;
}

void DemoKitchen::addOrder()
{
    // Example: order 1001 takes places[1]. It is dated 35 seconds ago, since 1001 % 7 is 0. It
    // gets 1001 % 4 + 1 = 2 dishes, indexes 5 and 0.
    const int n = m_nextNo++;
    const DemoPlace& place = places[n % std::size(places)];
    const QDateTime at = QDateTime::currentDateTime().addSecs(-60 * (n % 7) - 35);
    for (int d = 0; d <= n % 4; ++d) {
        const int dishIndex = int((n + d) % std::size(kitchenDishes));
        const KitchenDish& dish = kitchenDishes[dishIndex];
        Json row = Json::object();
        row["no"] = std::to_string(n);
        // The arrival shown is half an hour after the order's time, as clock text only.
        row["arrivalTime"] = at.addSecs(1800).toString(QStringLiteral("HH:mm:ss")).toStdString();
        row["tableNo"] = place.table;
        row["orderType"] = place.orderType;
        row["deviceType"] = place.deviceType;
        row["memberId"] = "a1c0de00000000000000000000000002";
        row["date"] = at.toString(Qt::ISODate).toStdString();
        row["name"] = dish.name;
        row["qty"] = dish.qty;
        row["orderStatus"] = paid;
        row["toTake"] = dish.toTake;
        row["memberSaleItemId"] = std::to_string(n) + "-" + std::to_string(d);
        // The picture number is 9100 plus the dish index, and the URL is built by the menu's
        // picture URL.
        row["imageUrl"] = DemoMenu::pictureUrl(m_api.baseUrl(), pictureOfDish + dishIndex).toStdString();
        rows.append(row);
    }
}

void DemoKitchen::pushPaid()
{
    // The paid rows go as one base64 string of their JSON text. It is the only argument of
    // OnOrderChanged, sent to the cook's id.
    const QString message = QString::fromLatin1(JsonText::dump(rowsOf(paid)).toBase64());
    m_hub.push(QStringLiteral("chefHub"), cookId, QStringLiteral("OnOrderChanged"), Json::array({ JsonText::toStd(message) }));
}
