/*
 * Parses a menu group and counts the cart pieces that belong to it by matching each cart line's
 * categoryId to the group id.
 */
#include "models/restaurantMenuGroup.h"

#include "core/jsonFields.h"

std::optional<RestaurantMenuGroup> RestaurantMenuGroup::fromJson(const Json& json)
{
    JsonFields f(json);
    RestaurantMenuGroup group;
    group.id = f.text("id");
    // "code" and "order" are read without being kept, so a malformed one still fails f.ok().
    f.checkText("code");
    group.name = f.text("name");
    group.iconName = f.text("iconName");
    f.optInteger("order");
    if (!f.ok())
        return std::nullopt;
    return group;
}

qint64 RestaurantMenuGroup::itemsQty(const QList<MemberSaleItem>& lines) const
{
    qint64 sum = 0;
    for (const MemberSaleItem& line : lines) {
        // Each line is truncated before it is added, so two lines of 1.7 give 2, not 3. A line
        // without qty adds 0.
        if (line.categoryId == id)
            sum += qint64(line.qty.value_or(0.0));
    }
    return sum;
}
