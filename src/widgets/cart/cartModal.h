#pragma once

#include "models/branch.h"
#include "models/repeatPurchase.h"
#include "models/restaurantMenuItem.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The cart sheet of a branch's menu. Completes with the text the sheet was
// closed with ("back" after a VIP order was made or extended), or nothing.
QCoro::Task<std::optional<QString>> cartModal(Branch branch);

namespace Cart {

// The menu's products with pieces in the cart, in menu order.
QList<RestaurantMenuItem> products();

// What is left to pay before discounts once the free pieces are taken off.
double payable(const QList<RestaurantMenuItem>& products);
// Nothing to pay and nothing to take away, whose packages may cost.
bool isFreeOrder(const QList<RestaurantMenuItem>& products);

// The sheet's height share of a screen of width x height holding that
// many products, at most 0.95.
double sheetShare(int products, double width, double height);

// Grants the bonuses of a repeat-purchase check to the cart's products:
// each product's free pieces and one bonus line each; a bonus of a product
// not in the cart is left out.
void grantBonuses(const QList<RepeatPurchase>& bonuses);

// The first bonus's image or post address that is not "" (an absent one
// counts and gives ""); "" when every one is "".
QString firstAddress(const QList<RepeatPurchase>& bonuses, QString RepeatPurchase::*field);

}
