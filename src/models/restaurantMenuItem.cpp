/*
 * Parses a menu product and derives its cart figures: the pieces come from the matching cart line,
 * the take-away packages from the package rule, and the order line from the product's own fields.
 * fromJson without a pool forwards to the pooled overload. qty, totalPackage2 and toSaleItem all
 * read the same cart line through MemberSaleItem::find, so they agree on the piece count.
 */
#include "models/restaurantMenuItem.h"

#include "core/appValues.h"
#include "core/jsonFields.h"
#include "core/jsonTextPool.h"

#include <cmath>

std::optional<RestaurantMenuItem> RestaurantMenuItem::fromJson(const Json& json)
{
    // A fresh pool per call shares nothing with the ids of other products.
    JsonTextPool pool;
    return fromJson(json, pool);
}

std::optional<RestaurantMenuItem> RestaurantMenuItem::fromJson(const Json& json, JsonTextPool& pool)
{
    JsonFields f(json);
    RestaurantMenuItem item;
    item.id = f.text("id");
    f.checkText("code");
    item.name = f.text("name");
    item.categoryId = f.sharedText("categoryId", pool);
    item.price = f.optReal("price");
    item.imageUrl = f.text("imageUrl");
    item.note = f.text("note");
    item.isActive = f.optBoolean("isActive");
    // Set from the global order type at parse time, so a later change of order type leaves loaded
    // products as they were.
    item.toTake = Utils::orderType == OrderType::pickup;
    item.packageId = f.sharedText("packageId", pool);
    item.packageQty = f.optInteger("packageQty");
    item.packageInQty = f.optInteger("packageInQty");
    item.discountPercent = f.optReal("discountPercent");
    item.discountedPrice = f.optReal("discountedPrice");
    if (!f.ok())
        return std::nullopt;
    return item;
}

qint64 RestaurantMenuItem::qty(const QList<MemberSaleItem>& lines) const
{
    const MemberSaleItem* line = MemberSaleItem::find(lines, id);
    return line ? qint64(line->qty.value_or(0.0)) : 0;
}

qint64 RestaurantMenuItem::packagesFor(qint64 pieces) const
{
    const qint64 per = packageQty.value_or(0);
    const qint64 in = packageInQty.value_or(0);
    // An absent or zero count on either side means there is no package rule.
    if (in == 0 || per == 0)
        return 0;
    // The result is rounded up. For example, 5 pieces with packageQty 1 and packageInQty 2 need
    // ceil(5 * 1 / 2) = 3 packages.
    return qint64(std::ceil(double(pieces) * double(per) / double(in)));
}

qint64 RestaurantMenuItem::totalPackage2(const QList<MemberSaleItem>& lines) const
{
    return packagesFor(qty(lines));
}

MemberSaleItem RestaurantMenuItem::toSaleItem(const QList<MemberSaleItem>& lines) const
{
    const qint64 inCart = qty(lines);
    // Without a cart line, or with a line that truncates to 0, the order line is for one piece.
    return toSaleItemOf(inCart != 0 ? inCart : 1);
}

MemberSaleItem RestaurantMenuItem::toSaleItemOf(qint64 pieces) const
{
    MemberSaleItem line;
    line.productId = id;
    line.categoryId = categoryId;
    line.price = price;
    line.discountPercent = discountPercent;
    line.discountedPrice = discountedPrice;
    line.qty = double(pieces);
    // The line total starts at 0 and the status at none, whatever the product's price.
    line.priceTotal = 0.0;
    line.orderStatus = OrderStatus::none;
    line.toTake = toTake;
    return line;
}
