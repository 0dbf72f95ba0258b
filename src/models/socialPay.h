#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A SocialPay invoice: type 0 opens its payment page, any other type shows
// its QR code for the SocialPay app.
struct SocialPay
{
    qint64 type = 0;
    QString redirectUrl;
    QString qrLink;
    QString message;

    bool opensPage() const { return type == 0; }

    // "date" is required; every other listed key must keep its type; a
    // missing "type" counts as the QR code.
    static std::optional<SocialPay> fromJson(const Json& json);

    // GET "socialpay/invoice/create/membersale" for amount of the order.
    static QCoro::Task<MyResult> requestCreate(QString memberSaleId, double amount);
};
