/*
 * Reads one stock count line from JSON, keeping the names, material ids, the booked balance and
 * the counted qty.
 */
#include "models/inventoryItem.h"

#include "core/enums.h"
#include "core/jsonFields.h"

std::optional<InventoryItem> InventoryItem::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    InventoryItem item;
    item.id = f.text("id");
    // These keys, like filter, size, measure, gap and totalQty below, are read through f but not
    // kept; gap is computed again by InventoryItem::gap().
    for (const char* key : {"invoiceId", "code", "branchId"})
        f.optText(key);
    f.optDateTime("date", JsonFields::required);
    item.name = f.text("name");
    item.materialId = f.text("materialId");
    item.materialItemId = f.text("materialItemId");
    item.typeName = f.text("typeName");
    item.categoryName = f.text("categoryName");
    f.optInteger("filter");
    f.optReal("size");
    f.enumeration("measure", measureCount, Measure::Gramm);
    item.balance = f.real("balance");
    item.qty = f.real("qty");
    f.optReal("gap");
    f.optReal("totalQty");
    // One failed read among all the fields rejects the line.
    if (!f.ok())
        return std::nullopt;
    return item;
}
