#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One payment of an order.
struct MemberSalePayment
{
    QString id;
    QString memberSaleId;
    std::optional<double> price;
    std::optional<QDateTime> date;
    std::optional<qint64> paymentType;
    std::optional<qint64> paymentStatus;
    QString paymentTypeName;

    static std::optional<MemberSalePayment> fromJson(const Json& json);

    // Refunds the payment id of the order saleId.
    static QCoro::Task<MyResult> requestReturn(QString id, QString saleId);
};
