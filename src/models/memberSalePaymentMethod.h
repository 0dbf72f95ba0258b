#pragma once

#include "core/jsonText.h"
#include "models/memberSalePayment.h"

#include <QList>
#include <QString>
#include <optional>

// A way of paying that the backend allows for an order.
struct MemberSalePaymentMethod
{
    std::optional<qint64> paymentType;
    QString name;
    QString imgUrl;

    static std::optional<MemberSalePaymentMethod> fromJson(const Json& json);
    // What the payments of this method's type add up to.
    double pricePaid(const QList<MemberSalePayment>& payments) const;
};
