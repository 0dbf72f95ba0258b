/*
 * Reads one employee share of a recorded production from JSON, keeping the employee id and qty.
 * qty stays an optional, so a share read without it holds no value rather than 0; the other fields
 * are read through f but not kept.
 */
#include "models/makeTechnologyItem.h"

#include "core/jsonFields.h"

std::optional<MakeTechnologyItem> MakeTechnologyItem::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    MakeTechnologyItem item;
    item.employeeId = f.text("employeeId");
    item.qty = f.optReal("qty");
    for (const char* key : {"id", "makeTechnologyId", "code", "branchId", "materialItemId"})
        f.optText(key);
    f.optDateTime("date");
    f.optReal("price");
    f.optReal("salary");
    if (!f.ok())
        return std::nullopt;
    return item;
}
