#pragma once

#include "models/memberSale.h"
#include "models/restaurantMenu.h"

#include <QList>
#include <QString>
#include <chrono>

// The checkout choices that go into a new order.
struct CheckoutValues
{
    OrderType orderType = OrderType::none;
    QString tableNo;
    std::chrono::microseconds arrivalTime {0};
    qint64 posApiBillType = 1;
    QString posApiCustomerNo;
    QString posApiCustomerName;

    // The app-wide values as checkout left them.
    static CheckoutValues current();
};

// The order that checkout creates, built from the cart.
namespace NewSale {

// base with the branch, the menu's order lines for cartLines, the
// checkout values and the bonus lines merged in.
MemberSale build(MemberSale base, const QString& branchId, const RestaurantMenu& menu, const QList<MemberSaleItem>& cartLines,
    const QList<MemberSaleItem>& bonusItems, const CheckoutValues& values);

// Each bonus line's free pieces go to the first line of its product: all of
// the line becomes free when the bonus covers it, otherwise the line keeps
// the paid pieces and the bonus line is appended. A bonus without a line of
// its product, or without pieces, changes nothing.
QList<MemberSaleItem> mergeBonusItems(QList<MemberSaleItem> items, const QList<MemberSaleItem>& bonusItems);

// What the order of the cart will cost: each line's discounted price times
// its pieces once the bonus lines are merged in, free pieces at 0.
double total(const RestaurantMenu& menu, const QList<MemberSaleItem>& cartLines, const QList<MemberSaleItem>& bonusItems);

// Whether the created order of a free checkout gets the zero payment: only
// when the server also asks nothing for it.
bool paysZero(const MemberSale& created, bool isFreeOrder);

}
