/*
 * Parses a take-away package. qty is not read from JSON and stays 0.
 */
#include "models/restaurantMenuPackage.h"

#include "core/jsonFields.h"

std::optional<RestaurantMenuPackage> RestaurantMenuPackage::fromJson(const Json& json)
{
    JsonFields f(json);
    RestaurantMenuPackage package;
    package.id = f.text("id");
    // "code" is read but not kept, yet a wrong type still fails f.ok().
    f.checkText("code");
    package.name = f.text("name");
    package.price = f.optReal("price");
    if (!f.ok())
        return std::nullopt;
    return package;
}
