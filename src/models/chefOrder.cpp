/*
 * Builds kitchen orders from the backend's flat rows, formats where an order goes, and wraps the
 * cook's order requests. readRow reads one row into a ChefOrder holding one dish. Repeated texts
 * and their parsed dates and durations are shared through a RowTexts cache. OrderRows runs every
 * row through one cache and merges rows that share an order number into the first order seen,
 * keeping orders in first-seen order. A pushed JSON text and a reply's data array both go through
 * OrderRows, and one unreadable row rejects the whole list.
 */
#include "models/chefOrder.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/jsonTextPool.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "models/member.h"

#include <QHash>

// Rows of one order repeat its texts: each distinct text is converted and
// parsed once.
struct RowTexts
{
    JsonTextPool texts;
    QHash<QString, std::optional<QDateTime>> dates;
    QHash<QString, std::optional<std::chrono::microseconds>> durations;
};

template <class T>
static std::optional<T> parsedOnce(QHash<QString, std::optional<T>>& parsed, const QString& text, std::optional<T> (*parse)(const QString&))
{
    auto found = parsed.find(text);
    // A failed parse is cached too, as nullopt, so a bad text is parsed only once.
    if (found == parsed.end())
        found = parsed.insert(text, parse(text));
    return *found;
}

static std::optional<ChefOrder> readRow(const Json& row, RowTexts& seen)
{
    JsonFields f(row);
    ChefOrder order;
    order.no = f.sharedText("no", seen.texts, JsonFields::required);
    const QString arrival = f.sharedText("arrivalTime", seen.texts, JsonFields::required);
    const std::optional<std::chrono::microseconds> arrivalTime = parsedOnce(seen.durations, arrival, Utils::parseDuration);
    // An unparsable text leaves zero here or an invalid QDateTime below, but the row then fails,
    // so these placeholders never leave readRow.
    order.arrivalTime = arrivalTime.value_or(std::chrono::microseconds(0));
    order.tableNo = f.sharedText("tableNo", seen.texts);
    order.orderType = f.enumeration("orderType", orderTypeCount, OrderType::none, JsonFields::required);
    order.deviceType = f.enumeration("deviceType", deviceTypeCount, DeviceType::mobile, JsonFields::required);
    order.memberId = f.sharedText("memberId", seen.texts);
    const QString date = f.sharedText("date", seen.texts, JsonFields::required);
    const std::optional<QDateTime> ordered = parsedOnce(seen.dates, date, parseDateTime);
    order.date = ordered.value_or(QDateTime());
    if (!arrivalTime || !ordered)
        f.fail();
    // The dish keys are read from the same row object, and both the order keys and the item must
    // read cleanly.
    std::optional<ChefOrderItem> item = ChefOrderItem::fromJson(row);
    if (!f.ok() || !item)
        return std::nullopt;
    order.items.append(std::move(*item));
    return order;
}

std::optional<ChefOrder> ChefOrder::fromJson(const Json& row)
{
    // A single row gets its own cache, since it has no repeats to share.
    RowTexts seen;
    return readRow(row, seen);
}

QString ChefOrder::located() const
{
    // A desktop order shows the table text whatever its order type.
    if (deviceType == DeviceType::desktop)
        return QStringLiteral("ТТ: ") + tableNo;
    switch (orderType) {
    case OrderType::restaurant: return QStringLiteral("Ширээ: ") + tableNo;
    case OrderType::pickup: return QStringLiteral("Цаг: ") + Utils::durationToStringHhmm(arrivalTime);
    case OrderType::vip: return QStringLiteral("VIP ширээ: ") + tableNo;
    // Delivery and any other type, including none, show the fixed text with no table or time.
    default: return QStringLiteral("Хүргэлт");
    }
}

ChefOrderCss ChefOrder::css()
{
    return ChefOrderCss(screenWidth());
}

QCoro::Task<MyResult> ChefOrder::requestOrders(OrderStatus status)
{
    return Utils::get(QStringLiteral("chef/orders"),
        Utils::query({ { "chefId", Member::getId() }, { "orderStatus", QString::number(wireIndex(status)) } }));
}

QCoro::Task<MyResult> ChefOrder::requestMenuUpdateStatus(ChefOrder order, OrderStatus status)
{
    Json body = Json::object();
    body["memberId"] = JsonText::toStd(order.memberId);
    body["memberSaleNo"] = JsonText::toStd(order.no);
    body["chefId"] = JsonText::toStd(Member::getId());
    body["orderStatus"] = wireIndex(status);
    return Utils::post(QStringLiteral("chef/menu/update/status"), std::move(body));
}

QCoro::Task<MyResult> ChefOrder::requestItemUpdateStatus(ChefOrder order, QString memberSaleItemId)
{
    Json body = Json::object();
    body["memberId"] = JsonText::toStd(order.memberId);
    body["memberSaleItemId"] = JsonText::toStd(memberSaleItemId);
    body["chefId"] = JsonText::toStd(Member::getId());
    // An item update always marks the dish ready; the status is not a parameter.
    body["orderStatus"] = wireIndex(OrderStatus::orderIsReady);
    return Utils::post(QStringLiteral("chef/item/update/status"), std::move(body));
}

namespace {

// Gathers rows into orders: a row of an order already read adds its dish.
class OrderRows
{
public:
    bool add(const Json& element)
    {
        std::optional<ChefOrder> row = readRow(element, m_seen);
        if (!row)
            return false;
        // Rows of one order need not be next to each other; the index maps each order number to
        // its position in m_orders.
        if (const auto found = m_indexOfNo.constFind(row->no); found != m_indexOfNo.cend()) {
            m_orders[*found].items.append(std::move(row->items.first()));
            return true;
        }
        // The position is recorded before appending, so it equals the new order's index.
        m_indexOfNo.insert(row->no, m_orders.size());
        m_orders.append(std::move(*row));
        return true;
    }

    QList<ChefOrder> take() { return std::move(m_orders); }

private:
    QList<ChefOrder> m_orders;
    QHash<QString, qsizetype> m_indexOfNo;
    RowTexts m_seen;
};

}

std::optional<QList<ChefOrder>> ChefOrder::listFromJsonText(QByteArrayView text)
{
    OrderRows rows;
    if (!JsonText::forEachElement(text, [&rows](const Json& element) { return rows.add(element); }))
        return std::nullopt;
    return rows.take();
}

std::optional<QList<ChefOrder>> MyResult::dataToChefOrders() const
{
    // Missing data counts as an empty list, while data that is not an array is an error.
    if (!hasData())
        return QList<ChefOrder>();
    if (!data->is_array())
        return std::nullopt;
    OrderRows rows;
    for (const Json& element : *data)
        if (!rows.add(element))
            return std::nullopt;
    return rows.take();
}
