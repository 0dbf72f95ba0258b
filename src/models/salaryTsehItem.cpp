/*
 * Parses one piece-rate production line, rejecting any line whose date is missing or unreadable.
 */
#include "models/salaryTsehItem.h"

#include "core/jsonFields.h"

std::optional<SalaryTsehItem> SalaryTsehItem::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    SalaryTsehItem item;
    item.name = f.text("name");
    item.qty = f.real("qty");
    item.salary = f.real("salary");
    const std::optional<QDateTime> date = f.optDateTime("date", JsonFields::required);
    f.optText("employeeId");
    if (!f.ok())
        return std::nullopt;
    // Reached only after f.ok() has passed, and the date is required, so date holds a value here.
    item.date = *date;
    return item;
}
