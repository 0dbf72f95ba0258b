#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A PassPay invoice: PassPay's order number and the order's address.
struct PassPayInvoice
{
    QString orderId;
    QString orderUrl;

    // "pass://", the PassPay link host, "/order/" and the order number; "" without one.
    QString deeplink() const;

    // "date" is required; every other listed key must keep its type.
    static std::optional<PassPayInvoice> fromJson(const Json& json);

    // GET "pass/invoice/create/membersale" for amount of the order.
    static QCoro::Task<MyResult> requestCreate(QString memberSaleId, double amount);
};
