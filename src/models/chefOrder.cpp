#include "models/chefOrder.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "models/durationField.h"
#include "models/member.h"

#include <QHash>

// Rows of one order repeat its date text: each text is parsed once.
using DateCache = QHash<QString, std::optional<QDateTime>>;

static std::optional<ChefOrder> readRow(const Json& row, DateCache& dates)
{
    JsonFields f(row);
    ChefOrder order;
    order.no = f.text("no", JsonFields::required);
    order.arrivalTime = readDuration(f, "arrivalTime", JsonFields::required).value_or(std::chrono::microseconds(0));
    order.tableNo = f.text("tableNo");
    order.orderType = f.enumeration("orderType", orderTypeCount, OrderType::none, JsonFields::required);
    order.deviceType = f.enumeration("deviceType", deviceTypeCount, DeviceType::mobile, JsonFields::required);
    order.memberId = f.text("memberId");
    if (const std::optional<QString> date = f.optText("date", JsonFields::required)) {
        auto cached = dates.find(*date);
        if (cached == dates.end())
            cached = dates.insert(*date, parseDateTime(*date));
        if (*cached)
            order.date = **cached;
        else
            f.fail();
    }
    std::optional<ChefOrderItem> item = ChefOrderItem::fromJson(row);
    if (!f.ok() || !item)
        return std::nullopt;
    order.items.append(std::move(*item));
    return order;
}

std::optional<ChefOrder> ChefOrder::fromJson(const Json& row)
{
    DateCache dates;
    return readRow(row, dates);
}

QString ChefOrder::located() const
{
    if (deviceType == DeviceType::desktop)
        return QStringLiteral("ТТ: ") + tableNo;
    switch (orderType) {
    case OrderType::restaurant: return QStringLiteral("Ширээ: ") + tableNo;
    case OrderType::pickup: return QStringLiteral("Цаг: ") + Utils::durationToStringHhmm(arrivalTime);
    case OrderType::vip: return QStringLiteral("VIP ширээ: ") + tableNo;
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
    body["orderStatus"] = wireIndex(OrderStatus::orderIsReady);
    return Utils::post(QStringLiteral("chef/item/update/status"), std::move(body));
}

std::optional<QList<ChefOrder>> MyResult::dataToChefOrders() const
{
    if (!hasData())
        return QList<ChefOrder>();
    if (!data->is_array())
        return std::nullopt;
    QList<ChefOrder> orders;
    QHash<QString, qsizetype> indexOfNo;
    DateCache dates;
    for (const Json& element : *data) {
        std::optional<ChefOrder> row = readRow(element, dates);
        if (!row)
            return std::nullopt;
        if (const auto found = indexOfNo.constFind(row->no); found != indexOfNo.cend()) {
            orders[*found].items.append(std::move(row->items.first()));
            continue;
        }
        indexOfNo.insert(row->no, orders.size());
        orders.append(std::move(*row));
    }
    return orders;
}
