/*
 * Reads one invoice line from JSON and writes its total quantity as text. Only the material names,
 * measure and totalQty are kept; quantityText writes totalQty in its own measure, while
 * higherUnitText converts grams and millilitres through InvoiceBalance::inHigherUnit.
 */
#include "models/invoiceItem.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "localizations/lang.h"
#include "models/invoiceBalance.h"

std::optional<InvoiceItem> InvoiceItem::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    InvoiceItem item;
    for (const char* key : {"id", "invoiceId", "code"})
        f.optText(key);
    // date and measure are passed JsonFields::required, and totalQty is read with real rather than
    // optReal; the other fields are read but not kept.
    f.optDateTime("date", JsonFields::required);
    for (const char* key : {"branchId", "fromBranchId", "materialId"})
        f.optText(key);
    item.materialName = f.optText("materialName");
    f.optText("materialItemId");
    item.materialItemName = f.optText("materialItemName");
    f.optReal("size");
    item.measure = f.enumeration("measure", measureCount, Measure::Gramm, JsonFields::required);
    f.optReal("qty");
    f.optReal("price");
    item.totalQty = f.real("totalQty");
    f.optReal("totalPrice");
    f.optInteger("att");
    if (!f.ok())
        return std::nullopt;
    return item;
}

QString InvoiceItem::quantityText() const
{
    // The unit text comes from Lang by the key measureKey gives for the measure.
    return formatter.format(totalQty) + u' ' + Lang::get(QString::fromLatin1(measureKey(measure)));
}

QString InvoiceItem::higherUnitText() const
{
    return InvoiceBalance::inHigherUnit(totalQty, measure);
}
