#pragma once

#include "core/categoryGroups.h"
#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/inventoryItem.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The stock on hand of one material item, in its measure (filter 0) or in
// pieces (any other filter).
struct InvoiceBalance
{
    QString materialId;
    QString materialItemId;
    QString name;
    Measure measure = Measure::Gramm;
    double balance = 0;
    qint64 filter = 0;
    QString typeName;
    QString categoryName;

    static std::optional<InvoiceBalance> fromJson(const Json& json);

    // The balance in kilograms or litres for gram and millilitre items.
    QString higherUnitString() const;
    // A quantity of measure as the balances write it.
    static QString inHigherUnit(double quantity, Measure measure);
    // The balance as a count of pieces.
    QString balanceString() const;
    // The text a balance row shows: by piece or in the higher unit.
    QString shownBalance() const { return filter != 0 ? balanceString() : higherUnitString(); }

    // New count lines, one per row in order, each counted 0.
    static QList<InventoryItem> toInventoryItems(const QList<InvoiceBalance>& rows);

    // GET "invoice/balance", by piece or by measure.
    static QCoro::Task<MyResult> request(bool byPiece);
    // The same, failed with the reader's message when a row is unreadable.
    static QCoro::Task<MyResult> requestReadable(bool byPiece);
};

using InvoiceBalanceCategory = CategoryGroup<InvoiceBalance>;
