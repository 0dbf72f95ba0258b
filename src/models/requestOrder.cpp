/*
 * Parses material request orders between branches, decides from the current branch what it still
 * has to give or receive, and sends the list and create requests. The status checks compare each
 * line's branch ids with Utils::branch.id, so they depend on the branch loaded there.
 * requestCreate builds its body with toMap, which wraps the lines from toMapItems.
 */
#include "models/requestOrder.h"

#include "core/jsonFields.h"
#include "core/utils.h"
#include "models/branch.h"
#include "models/branchMaterialItem.h"

#include <algorithm>

std::optional<QList<RequestOrderItem>> RequestOrder::requestOrderItemsMapToJson(const Json& value)
{
    return readJsonList<RequestOrderItem>(value, RequestOrderItem::fromJson);
}

std::optional<RequestOrder> RequestOrder::fromJson(const Json& json)
{
    // A non-object entry is rejected before any field is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    RequestOrder order;
    order.id = f.text("id");
    order.date = f.optDateTime("date");
    order.code = f.text("code");
    order.branchName = f.text("branchName");
    order.status = f.enumeration("status", requestOrderStatusCount, RequestOrderStatus::none, JsonFields::required);
    order.note = f.text("note");
    order.items = f.list<RequestOrderItem>("items", RequestOrderItem::fromJson);
    // These keys and the two dates below are read and dropped; only their effect on f.ok()
    // matters.
    for (const char* key : {"branchId", "createdUser", "modifiedUser"})
        f.optText(key);
    f.optDateTime("createdDate");
    f.optDateTime("modifiedDate");
    if (!f.ok())
        return std::nullopt;
    return order;
}

bool RequestOrder::isShowAlert() const
{
    const std::optional<QString>& branchId = Utils::branch.id;
    // supplies decides which quantity the next check looks at: giveQty when the branch supplies
    // any line, recievedQty otherwise.
    const bool supplies = std::any_of(items.cbegin(), items.cend(), [&](const RequestOrderItem& item) {
        return item.supplierId == branchId;
    });
    return std::any_of(items.cbegin(), items.cend(), [&](const RequestOrderItem& item) {
        // Only an exact 0 counts, because a missing quantity is nullopt and never equals 0.0. For
        // a supplying branch with lines whose giveQty is 0 and missing, the result is true thanks
        // to the first line.
        return (supplies ? item.giveQty : item.recievedQty) == 0.0;
    });
}

// Some line names the current branch in branchKey and has qtyKey 0.
static bool currentBranchOwes(const QList<RequestOrderItem>& items, std::optional<QString> RequestOrderItem::*branchKey,
    std::optional<double> RequestOrderItem::*qtyKey)
{
    const std::optional<QString>& branchId = Utils::branch.id;
    // Without a loaded, non-empty branch id no line can match, so the answer is false.
    if (!branchId || branchId->isEmpty())
        return false;
    return std::any_of(items.cbegin(), items.cend(), [&](const RequestOrderItem& item) {
        // The member pointers choose the fields: isCanGive pairs supplierId with giveQty, and
        // isCanRecieve pairs branchId with recievedQty.
        return item.*qtyKey == 0.0 && item.*branchKey == branchId;
    });
}

bool RequestOrder::isCanGive() const
{
    return currentBranchOwes(items, &RequestOrderItem::supplierId, &RequestOrderItem::giveQty);
}

bool RequestOrder::isCanRecieve() const
{
    return currentBranchOwes(items, &RequestOrderItem::branchId, &RequestOrderItem::recievedQty);
}

QCoro::Task<MyResult> RequestOrder::requestItems(const QString& start, const QString& end, const QString& filterBranchId)
{
    // All three values go into the query unchanged.
    return Utils::get(QStringLiteral("requestOrders"),
        Utils::query({{"start", start}, {"end", end}, {"filterBranchId", filterBranchId}}));
}

QCoro::Task<MyResult> RequestOrder::requestCreate(const QList<BranchMaterialItem>& items, const QString& note)
{
    return Utils::post(QStringLiteral("requestOrder"), toMap(items, note));
}

// The body is an object with note and items, the items coming from toMapItems.
Json RequestOrder::toMap(const QList<BranchMaterialItem>& items, const QString& note)
{
    Json map = Json::object();
    map["note"] = JsonText::toStd(note);
    map["items"] = toMapItems(items);
    return map;
}

Json RequestOrder::toMapItems(const QList<BranchMaterialItem>& items)
{
    Json list = Json::array();
    for (const BranchMaterialItem& item : items) {
        Json line = Json::object();
        line["materialItemId"] = JsonText::toStd(item.materialItemId);
        // Each material's qty becomes requestQty: an item with id M1 and qty 2.5 becomes
        // {materialItemId: M1, requestQty: 2.5}.
        line["requestQty"] = item.qty;
        list.push_back(std::move(line));
    }
    return list;
}

std::optional<QList<RequestOrder>> MyResult::dataToRequestOrders() const
{
    return dataToList<RequestOrder>(RequestOrder::fromJson);
}
