/*
 * Reads stock invoices with their lines from JSON and asks the server for those of a date range
 * and type. fromJson reads the header fields through JsonFields and the lines through
 * requestOrderItemsMapToJson, which applies InvoiceItem::fromJson to each element.
 */
#include "models/invoice.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<QList<InvoiceItem>> Invoice::requestOrderItemsMapToJson(const Json& value)
{
    QList<InvoiceItem> items;
    // Null counts as an empty list; any other value that is not an array fails.
    if (value.is_null())
        return items;
    if (!value.is_array())
        return std::nullopt;
    for (const Json& element : value) {
        std::optional<InvoiceItem> item = InvoiceItem::fromJson(element);
        // One bad element fails the whole list: [line, 5] gives nullopt, not one line.
        if (!item)
            return std::nullopt;
        items.append(std::move(*item));
    }
    return items;
}

std::optional<Invoice> Invoice::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    Invoice invoice;
    invoice.id = f.text("id");
    f.optText("requestOrderId");
    invoice.date = f.optDateTime("date");
    invoice.code = f.text("code");
    f.optText("branchId");
    f.optInteger("type");
    f.optReal("price");
    invoice.note = f.text("note");
    f.optText("userName");
    f.optDateTime("createdDate");
    f.optText("modifiedUserName");
    f.optDateTime("modifiedDate");
    // The lines are read apart from f, so both their result and f.ok() must pass.
    std::optional<QList<InvoiceItem>> items = requestOrderItemsMapToJson(f.value("items"));
    if (!items || !f.ok())
        return std::nullopt;
    invoice.items = std::move(*items);
    return invoice;
}

QCoro::Task<MyResult> Invoice::requestItems(const QString& start, const QString& end, InvoiceType type)
{
    return Utils::get(QStringLiteral("invoices"),
        Utils::query({{"start", start}, {"end", end}, {"type", QString::number(int(type))}}));
}

std::optional<QList<Invoice>> MyResult::dataToInvoices() const
{
    return dataToList<Invoice>(Invoice::fromJson);
}
