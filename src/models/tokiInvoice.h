#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A Toki invoice: the link into the Toki app and its QR code.
struct TokiInvoice
{
    QString deeplink;
    QString qrText;

    // The link that opens the Toki app: "toki://" before it on iOS, "" without one.
    QString launch() const;

    // "date" is required; every other listed key must keep its type.
    static std::optional<TokiInvoice> fromJson(const Json& json);

    // GET "toki/invoice/create" for amount of the order.
    static QCoro::Task<MyResult> requestCreate(QString memberSaleId, double amount);
};
