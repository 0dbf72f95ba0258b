/*
 * Parses one request order line and formats its quantities for the order pages. requestOrderQty
 * turns a present quantity into text with formatter and a missing one into an empty string, so
 * each hint keeps its labels even when a value is absent. orderSubTitle builds on inHintRecieve,
 * while inHintOut stands alone with the sent quantity.
 */
#include "models/requestOrderItem.h"

#include "core/formats.h"
#include "core/jsonFields.h"

static QString requestOrderQty(const std::optional<double>& qty)
{
    return qty ? formatter.format(*qty) : QString();
}

std::optional<RequestOrderItem> RequestOrderItem::fromJson(const Json& json)
{
    // A non-object entry is rejected before any field is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    RequestOrderItem item;
    item.id = f.text("id");
    item.branchId = f.optText("branchId");
    item.supplierId = f.optText("supplierId");
    item.materialName = f.text("materialName");
    item.materialItemId = f.text("materialItemId");
    item.materialItemName = f.text("materialItemName");
    // JsonFields::required makes a missing measure fail the parse; Gramm is only the value passed
    // in as the default.
    item.measure = f.enumeration("measure", measureCount, Measure::Gramm, JsonFields::required);
    item.requestQty = f.optReal("requestQty");
    item.sentQty = f.optReal("sentQty");
    item.giveQty = f.optReal("giveQty");
    item.recievedQty = f.optReal("recievedQty");
    item.price = f.optReal("price");
    item.totalPrice = f.optReal("totalPrice");
    // These keys and the two lists below are read and dropped; only their effect on f.ok()
    // matters.
    for (const char* key : {"orderId", "code", "materialId", "sentUser", "giveUser", "recievedUser"})
        f.optText(key);
    for (const char* key : {"date", "sentDate", "giveDate", "recievedDate"})
        f.optDateTime(key);
    for (const char* key : {"requestSize", "totalRequestQty", "sentSize", "totalSentQty", "giveSize", "totalGiveQty",
             "recievedSize", "totalRecievedQty"})
        f.optReal(key);
    if (!f.ok())
        return std::nullopt;
    return item;
}

QString RequestOrderItem::name() const
{
    return materialName.isEmpty() ? materialItemName : materialName;
}

QString RequestOrderItem::orderSubTitle() const
{
    // Adds the received quantity after the receive hint, so a line with request 5, give 4 and no
    // received value ends with an empty received value.
    return inHintRecieve() + QStringLiteral(", Хүлээн авсан: ") + requestOrderQty(recievedQty);
}

QString RequestOrderItem::inHintOut() const
{
    return QStringLiteral("Захиалсан: ") + requestOrderQty(sentQty);
}

QString RequestOrderItem::inHintRecieve() const
{
    return QStringLiteral("Захиалсан: ") + requestOrderQty(requestQty) + QStringLiteral(", Олгосон: ") + requestOrderQty(giveQty);
}
