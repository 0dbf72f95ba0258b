#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A gift card of the member.
struct Giftcard
{
    QString promoCode;
    double amount = 0.0;
    qint64 status = 0;
    QString imageUrl;

    static std::optional<Giftcard> fromJson(const Json& json);

    // Pays the order with the gift card of promoCode.
    static QCoro::Task<MyResult> requestUse(QString promoCode, QString memberSaleId);
    // POST "member/voucher": a 23 % discount right for today, 10:00 to 18:00.
    static QCoro::Task<MyResult> requestVoucherCreate();
};
