#pragma once

#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "core/chefOrderCss.h"
#include "models/chefOrderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>
#include <qcoro/qcorotask.h>

// A kitchen order, made from the backend's flat rows: one row a dish line,
// each carrying its order's fields too.
struct ChefOrder
{
    QString no;
    std::chrono::microseconds arrivalTime { 0 };
    QString tableNo;
    OrderType orderType = OrderType::none;
    DeviceType deviceType = DeviceType::mobile;
    QString memberId;
    QDateTime date;
    QList<ChefOrderItem> items;

    // The order keys of one row, holding that row's one dish line.
    static std::optional<ChefOrder> fromJson(const Json& row);
    // The orders of a JSON list of rows, as pushed by the kitchen hub, read
    // row by row; nothing when the text is no list or a row is unreadable.
    static std::optional<QList<ChefOrder>> listFromJsonText(QByteArrayView text);
    // Where the order goes: table, pick-up time or delivery.
    QString located() const;
    // The card layout for the current window.
    static ChefOrderCss css();

    // Backend requests; chefId is the signed-in cook.
    static QCoro::Task<MyResult> requestOrders(OrderStatus status);
    static QCoro::Task<MyResult> requestMenuUpdateStatus(ChefOrder order, OrderStatus status);
    static QCoro::Task<MyResult> requestItemUpdateStatus(ChefOrder order, QString memberSaleItemId);

    bool operator==(const ChefOrder&) const = default;
};
