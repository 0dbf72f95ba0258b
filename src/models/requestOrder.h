#pragma once

#include "core/enums.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/requestOrderItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

struct BranchMaterialItem;

// One branch's order of materials from the branches that supply them.
struct RequestOrder
{
    QString id;
    std::optional<QDateTime> date;
    QString code;
    QString branchName;
    RequestOrderStatus status = RequestOrderStatus::none;
    QString note;
    QList<RequestOrderItem> items;

    // An order needs a "status" 0 to 6.
    static std::optional<RequestOrder> fromJson(const Json& json);
    // The lines of a JSON list; none for null.
    static std::optional<QList<RequestOrderItem>> requestOrderItemsMapToJson(const Json& value);

    // The current branch supplies a line and some line is not given yet, or
    // it supplies none and some line is not received yet.
    bool isShowAlert() const;
    // The current branch supplies a line that it has not given, or ordered
    // one that it has not received. Both false while no branch is loaded.
    bool isCanGive() const;
    bool isCanRecieve() const;

    // GET "requestOrders" for the days start to end (exclusive), "" as the
    // branch filter for all.
    static QCoro::Task<MyResult> requestItems(const QString& start, const QString& end, const QString& filterBranchId);
    // POST "requestOrder" with the given materials and their quantities.
    static QCoro::Task<MyResult> requestCreate(const QList<BranchMaterialItem>& items, const QString& note);
    static Json toMap(const QList<BranchMaterialItem>& items, const QString& note);
    static Json toMapItems(const QList<BranchMaterialItem>& items);
};
