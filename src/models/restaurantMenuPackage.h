#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// A take-away package; qty is the count the cart needs.
struct RestaurantMenuPackage
{
    QString id;
    QString name;
    std::optional<double> price;
    double qty = 0.0;

    static std::optional<RestaurantMenuPackage> fromJson(const Json& json);
};
