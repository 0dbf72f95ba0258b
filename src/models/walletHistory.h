#pragma once

#include "core/jsonText.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One movement of the member's wallet; the amount shown is amount × att.
struct WalletHistory
{
    QString typeName;
    std::optional<QDateTime> date;
    double amount = 0.0;
    qint64 att = 0;

    static std::optional<WalletHistory> fromJson(const Json& json);
};
