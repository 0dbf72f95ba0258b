/*
 * Builds a new order from the cart, the free bonus lines and a snapshot of the checkout values,
 * and works out its total. build and total merge bonuses the same way, so the shown total matches
 * the order sent.
 */
#include "models/newSale.h"

#include "core/appValues.h"

CheckoutValues CheckoutValues::current()
{
    // Copies the app-wide checkout values at the moment of the call.
    return CheckoutValues {Utils::orderType, Utils::tableNo, Utils::arrivalTime, Utils::posApiBillType, Utils::posApiCustomerNo,
        Utils::posApiCustomerName};
}

namespace NewSale {

MemberSale build(MemberSale base, const QString& branchId, const RestaurantMenu& menu, const QList<MemberSaleItem>& cartLines,
    const QList<MemberSaleItem>& bonusItems, const CheckoutValues& values)
{
    // base is taken by value, so the caller's order is left unchanged. Its items are replaced
    // entirely.
    base.branchId = branchId;
    base.items = mergeBonusItems(menu.itemsToSaleItems(cartLines), bonusItems);
    base.orderType = values.orderType;
    base.tableNo = values.tableNo;
    base.arrivalTime = values.arrivalTime;
    base.posApiBillType = values.posApiBillType;
    base.posApiCustomerNo = values.posApiCustomerNo;
    base.posApiCustomerName = values.posApiCustomerName;
    return base;
}

QList<MemberSaleItem> mergeBonusItems(QList<MemberSaleItem> items, const QList<MemberSaleItem>& bonusItems)
{
    for (const MemberSaleItem& bonus : bonusItems) {
        MemberSaleItem* line = MemberSaleItem::find(items, bonus.productId);
        const double free = bonus.qty.value_or(0.0);
        // A bonus is skipped when no cart line has its product or when its qty is zero or less.
        if (!line || free <= 0)
            continue;
        const double pieces = line->qty.value_or(0.0);
        // For example, with a line of 3 and a bonus of 1, the line drops to 2 and the bonus is
        // appended as its own line. With a bonus of 3 or more, the whole line becomes free and
        // nothing is appended.
        if (free >= pieces) {
            line->discountPercent = 100.0;
            line->discountedPrice = 0.0;
            continue;
        }
        line->qty = pieces - free;
        items.append(bonus);
    }
    return items;
}

double total(const RestaurantMenu& menu, const QList<MemberSaleItem>& cartLines, const QList<MemberSaleItem>& bonusItems)
{
    double sum = 0.0;
    // An appended bonus line adds its own discountedPrice times its qty.
    for (const MemberSaleItem& line : mergeBonusItems(menu.itemsToSaleItems(cartLines), bonusItems))
        sum += line.discountedPrice.value_or(0.0) * line.qty.value_or(0.0);
    return sum;
}

bool paysZero(const MemberSale& created, bool isFreeOrder)
{
    // Needs the backend's pricePay to be present; a missing pricePay gives false even for a free
    // order.
    return isFreeOrder && created.pricePay && *created.pricePay <= 0.0;
}

}
