#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One movement of the member's wallet; the amount shown is amount × att.
struct WalletHistory
{
    QString typeName;
    std::optional<QDateTime> date;
    double amount = 0.0;
    qint64 att = 0;

    static std::optional<WalletHistory> fromJson(const Json& json);

    static QCoro::Task<MyResult> requestWalletHistory();
    static QCoro::Task<MyResult> requestBalance();
    // Pays the gift card of a scanned QR text into the wallet.
    static QCoro::Task<MyResult> requestDepositGiftCard(QString qr);
};
