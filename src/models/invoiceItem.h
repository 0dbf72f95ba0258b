#pragma once

#include "core/enums.h"
#include "core/jsonText.h"

#include <QString>
#include <optional>

// One line of a stock invoice.
struct InvoiceItem
{
    std::optional<QString> materialName;
    std::optional<QString> materialItemName;
    Measure measure = Measure::Gramm;
    double totalQty = 0;

    // A line needs a readable "date" and a "measure" 0 to 4.
    static std::optional<InvoiceItem> fromJson(const Json& json);
    // totalQty as "#,###.##", a blank and the unit of the measure.
    QString quantityText() const;
    // totalQty in the unit the balances show it in.
    QString higherUnitText() const;
};
