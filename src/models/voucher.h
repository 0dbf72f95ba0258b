#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A discount voucher of the member.
struct Voucher
{
    qint64 status = 0;
    QString imageUrl;

    static std::optional<Voucher> fromJson(const Json& json);
    // The translation key of a voucher's or gift card's status code.
    static QString statusKey(qint64 status);

    // Applies the voucher of promoCode to the order, or takes it off again.
    static QCoro::Task<MyResult> requestUse(QString promoCode, QString memberSaleId);
    static QCoro::Task<MyResult> requestReturn(QString memberSaleId);
};
