/*
 * Reads stock counts from JSON, asks the server for them and posts a new count. fromJson builds an
 * Inventory with its lines through InventoryItem::fromJson, and the MyResult readers at the end
 * apply it to a reply's data. toCreateMap turns a count back into the body that requestCreate
 * posts, sending each line's gap as qty minus balance.
 */
#include "models/inventory.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<QList<InventoryItem>> Inventory::requestItemsMapToJson(const Json& value)
{
    return readJsonList<InventoryItem>(value, InventoryItem::fromJson);
}

std::optional<Inventory> Inventory::fromJson(const Json& json)
{
    // A non-object value gives no count before any field is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    Inventory inventory;
    inventory.id = f.text("id");
    // branchId and createdDate are read through f but not kept in the count.
    f.optText("branchId");
    inventory.date = f.optDateTime("date");
    inventory.code = f.text("code");
    inventory.isSaled = f.boolean("isSaled");
    inventory.isPurchased = f.boolean("isPurchased");
    f.optDateTime("createdDate");
    inventory.items = f.list<InventoryItem>("items", InventoryItem::fromJson);
    // ok() is asked once, after every read, so one failed field rejects the whole count.
    if (!f.ok())
        return std::nullopt;
    return inventory;
}

QCoro::Task<MyResult> Inventory::requestItems()
{
    // The start and end are fixed, so the list covers only counts dated in that window.
    return Utils::get(QStringLiteral("inventories"),
        Utils::query({{"start", QStringLiteral("2022-01-01")}, {"end", QStringLiteral("2050-01-01")}}));
}

QCoro::Task<MyResult> Inventory::requestItem(const QString& id)
{
    return Utils::get(QStringLiteral("inventory"), Utils::query({{"id", id}}));
}

QCoro::Task<MyResult> Inventory::requestCreate(const Inventory& inventory)
{
    return Utils::post(QStringLiteral("inventory"), inventory.toCreateMap());
}

Json Inventory::toCreateMap() const
{
    // A count with no line list walks this empty list, so "items" is sent as an empty array rather
    // than left out.
    static const QList<InventoryItem> noLines;
    Json lines = Json::array();
    for (const InventoryItem& item : items ? *items : noLines) {
        Json line = Json::object();
        line["id"] = JsonText::toStd(item.id);
        line["materialId"] = JsonText::toStd(item.materialId);
        line["materialItemId"] = JsonText::toStd(item.materialItemId);
        line["balance"] = item.balance;
        line["qty"] = item.qty;
        // gap is worked out here, not read: balance 5 and qty 3 send gap -2.
        line["gap"] = item.gap();
        lines.push_back(std::move(line));
    }
    Json map = Json::object();
    map["id"] = JsonText::toStd(id);
    map["items"] = std::move(lines);
    return map;
}

std::optional<Inventory> MyResult::dataToInventory() const
{
    return dataToRecord(Inventory::fromJson, Inventory());
}

std::optional<QList<Inventory>> MyResult::dataToInventories() const
{
    return dataToList<Inventory>(Inventory::fromJson);
}
