/*
 * Parses order lines from JSON, writes a line back as a request body, and looks up lines by
 * product. The cart lines are read from DataProvider's shared saleItems list.
 */
#include "models/memberSaleItem.h"

#include "core/jsonFields.h"
#include "models/jsonValue.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"

std::optional<MemberSaleItem> MemberSaleItem::fromJson(const Json& json)
{
    JsonFields f(json);
    MemberSaleItem line;
    line.id = f.text("id");
    // These fields are read but not kept; the line has no members for them.
    f.optText("memberSaleId");
    f.optText("branchId");
    f.optInteger("memberSaleNo");
    f.optDateTime("date");
    line.productId = f.text("productId");
    line.itemName = f.text("itemName");
    line.imageUrl = f.text("imageUrl");
    line.categoryId = f.text("categoryId");
    line.categoryName = f.text("categoryName");
    line.price = f.optReal("price");
    line.discountPercent = f.optReal("discountPercent");
    line.discountedPrice = f.optReal("discountedPrice");
    line.qty = f.optReal("qty");
    line.priceTotal = f.optReal("priceTotal");
    line.orderStatus = f.enumeration("orderStatus", orderStatusCount, OrderStatus::none, JsonFields::required);
    line.toTake = f.optBoolean("toTake");
    f.optText("itemNote");
    f.optBoolean("isSendNotification");
    f.optInteger("floorNo");
    // Any failed read rejects the whole line.
    if (!f.ok())
        return std::nullopt;
    return line;
}

// Sends only the product, the name, the three prices, qty and toTake. The id and status are not
// sent.
Json MemberSaleItem::toMap() const
{
    Json map = Json::object();
    map["productId"] = textJson(productId);
    map["price"] = optionalJson(price);
    map["discountPercent"] = optionalJson(discountPercent);
    map["discountedPrice"] = optionalJson(discountedPrice);
    map["itemName"] = textJson(itemName);
    map["qty"] = optionalJson(qty);
    map["toTake"] = optionalJson(toTake);
    return map;
}

QColor MemberSaleItem::statusColor() const
{
    return MemberSale::colorOfStatus(orderStatus);
}

const MemberSaleItem* MemberSaleItem::find(const QList<MemberSaleItem>& lines, const QString& productId)
{
    for (const MemberSaleItem& line : lines) {
        if (line.productId == productId)
            return &line;
    }
    return nullptr;
}

// The list is not const here, so casting away const from the shared lookup gives a writable
// element. The pointer stays valid only until the list changes.
MemberSaleItem* MemberSaleItem::find(QList<MemberSaleItem>& lines, const QString& productId)
{
    return const_cast<MemberSaleItem*>(find(std::as_const(lines), productId));
}

// A reference into the DataProvider singleton, not a copy. Later changes to the cart show through
// it.
const QList<MemberSaleItem>& MemberSaleItem::cartLines()
{
    return DataProvider::instance().saleItems;
}
