#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A payment card stored with QPay.
struct QpayCard
{
    QString cardId;
    QString cardNumber;
    QString cardIssuer;
    bool cardIssuerShow = false;
    QString cardIssuerLogo;
    QString cardFace;

    static std::optional<QpayCard> fromJson(const Json& json);

    // The signed-in member's cards.
    static QCoro::Task<MyResult> request();
    // GET "qpay/wallet/payment": the data is a QpayCardPayResponse.
    static QCoro::Task<MyResult> pay(QString memberSaleId, QString cardId, double amount);
    // DELETE "qpay/card/delete".
    static QCoro::Task<MyResult> requestDelete(QString cardId);
};
