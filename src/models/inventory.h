#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/inventoryItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A stock count. A count made here has no line list until one is given.
struct Inventory
{
    QString id;
    std::optional<QDateTime> date;
    QString code;
    bool isSaled = false;
    bool isPurchased = false;
    std::optional<QList<InventoryItem>> items;

    static std::optional<Inventory> fromJson(const Json& json);
    // The lines of a JSON list; none for null.
    static std::optional<QList<InventoryItem>> requestItemsMapToJson(const Json& value);

    // Never saved.
    bool isNew() const { return id.isEmpty(); }

    // GET "inventories": every count.
    static QCoro::Task<MyResult> requestItems();
    // GET "inventory": one count with its lines.
    static QCoro::Task<MyResult> requestItem(const QString& id);
    // POST "inventory" with every line of the count.
    static QCoro::Task<MyResult> requestCreate(const Inventory& inventory);
    Json toCreateMap() const;
};
