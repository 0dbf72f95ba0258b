/*
 * Reads the dish fields of one kitchen row. orderStatus is read and checked but not kept, toTake
 * is read as required, and the other keys use JsonFields' default presence.
 */
#include "models/chefOrderItem.h"

#include "core/enums.h"
#include "core/jsonFields.h"

std::optional<ChefOrderItem> ChefOrderItem::fromJson(const Json& row)
{
    JsonFields f(row);
    ChefOrderItem item;
    item.name = f.text("name");
    item.qty = f.real("qty");
    f.enumeration("orderStatus", orderStatusCount, OrderStatus::none);
    item.toTake = f.boolean("toTake", JsonFields::required);
    item.memberSaleItemId = f.text("memberSaleItemId");
    item.imageUrl = f.text("imageUrl");
    if (!f.ok())
        return std::nullopt;
    return item;
}
