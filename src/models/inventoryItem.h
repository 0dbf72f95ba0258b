#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// One line of a stock count: the booked balance and the counted quantity.
struct InventoryItem
{
    QString id;
    QString name;
    QString materialId;
    QString materialItemId;
    QString typeName;
    QString categoryName;
    double balance = 0;
    double qty = 0;

    // A line needs a readable "date"; a "measure" must be 0 to 4.
    static std::optional<InventoryItem> fromJson(const Json& json);

    double gap() const { return qty - balance; }
};
