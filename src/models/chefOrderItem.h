#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// One dish line of a kitchen order.
struct ChefOrderItem
{
    QString name;
    double qty = 0.0;
    bool toTake = false;
    QString memberSaleItemId;
    QString imageUrl;

    // The dish keys of one kitchen row.
    static std::optional<ChefOrderItem> fromJson(const Json& row);

    bool operator==(const ChefOrderItem&) const = default;
};
