#include "models/invoice.h"

#include "core/jsonFields.h"
#include "core/utils.h"
#include "models/branchMaterialItem.h"
#include "models/requestOrderItem.h"

std::optional<QList<InvoiceItem>> Invoice::requestOrderItemsMapToJson(const Json& value)
{
    QList<InvoiceItem> items;
    if (value.is_null())
        return items;
    if (!value.is_array())
        return std::nullopt;
    for (const Json& element : value) {
        std::optional<InvoiceItem> item = InvoiceItem::fromJson(element);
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

QCoro::Task<MyResult> Invoice::requestCreate(const QList<RequestOrderItem>& items, InvoiceType type, const QString& requestOrderId)
{
    return Utils::post(QStringLiteral("invoice"), toCreateMap(items, type, requestOrderId));
}

Json Invoice::toCreateMap(const QList<RequestOrderItem>& items, InvoiceType type, const QString& requestOrderId)
{
    Json map = Json::object();
    map["requestOrderId"] = JsonText::toStd(requestOrderId);
    map["type"] = int(type);
    map["note"] = "";
    map["items"] = toCreateMapItems(items);
    return map;
}

Json Invoice::toCreateMapItems(const QList<RequestOrderItem>& items)
{
    Json lines = Json::array();
    for (const RequestOrderItem& item : items) {
        Json line = Json::object();
        line["materialItemId"] = JsonText::toStd(item.materialItemId);
        line["measureType"] = wireIndex(item.measure);
        line["qty"] = item.typedQty;
        line["price"] = item.price ? Json(*item.price) : Json(nullptr);
        lines.push_back(std::move(line));
    }
    return lines;
}

QCoro::Task<MyResult> Invoice::requestCreateLoss(const QList<BranchMaterialItem>& materials, const QString& note, bool foodA)
{
    return Utils::post(QStringLiteral("invoice"), toCreateLossMap(materials, note, foodA));
}

Json Invoice::toCreateLossMap(const QList<BranchMaterialItem>& materials, const QString& note, bool foodA)
{
    Json map = Json::object();
    map["requestOrderId"] = nullptr;
    map["foodA"] = foodA;
    map["type"] = int(InvoiceType::loss);
    map["note"] = JsonText::toStd(note);
    map["items"] = toCreateLossMapItems(materials);
    return map;
}

Json Invoice::toCreateLossMapItems(const QList<BranchMaterialItem>& materials)
{
    Json items = Json::array();
    for (const BranchMaterialItem& material : materials) {
        Json item = Json::object();
        item["materialItemId"] = JsonText::toStd(material.materialItemId);
        item["qty"] = material.qty;
        items.push_back(std::move(item));
    }
    return items;
}

QCoro::Task<MyResult> Invoice::requestRemoveLoss(const QString& id)
{
    return Utils::del(QStringLiteral("invoice/loss"), Utils::query({{"id", id}}));
}

QCoro::Task<MyResult> Invoice::requestMaterialSpend()
{
    return Utils::get(QStringLiteral("member/sale/materials/spend"));
}

std::optional<QList<Invoice>> MyResult::dataToInvoices() const
{
    return dataToList<Invoice>(Invoice::fromJson);
}
