#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// A repeat-purchase bonus granted for a product.
struct RepeatPurchase
{
    QString productId;
    QString title;
    std::optional<qint64> bonusQty;
    std::optional<qint64> potentialQty;
    QString imageUrl;
    QString postUrl;

    static std::optional<RepeatPurchase> fromJson(const Json& json);
};
