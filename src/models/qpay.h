#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/qpayUrl.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A QPay invoice for an order: its QR text and the bank apps that pay it.
struct Qpay
{
    QString qrText;
    QString message;
    QList<QpayUrl> urls;

    // "date" is required; every other listed key must keep its type.
    static std::optional<Qpay> fromJson(const Json& json);

    // GET "qpay/invoice/create/membersale" for amount of the order.
    static QCoro::Task<MyResult> requestCreate(QString memberSaleId, double amount);
};
