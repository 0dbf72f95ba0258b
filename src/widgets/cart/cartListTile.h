#pragma once

#include "models/restaurantMenuItem.h"
#include "models/restaurantMenuItemCartCss.h"

#include <QWidget>

// One product of the cart: its picture under the piece count, name and
// note, plus and minus, the remove button, the take-away switch of a
// restaurant order, the amount with its free pieces and the packages it
// needs. Reads the cart when it is made; the sheet makes it anew.
class CartListTile : public QWidget
{
    Q_OBJECT
public:
    CartListTile(RestaurantMenuItem product, RestaurantMenuItemCartCss css, QWidget* parent = nullptr);

    // What the amount shows: the full price crossed out when there are free
    // pieces, and what is left to pay (never below 0).
    struct Amount
    {
        std::optional<double> crossed;
        double payable = 0;
    };
    static Amount amountOf(const RestaurantMenuItem& product, qint64 pieces);

    const RestaurantMenuItem& product() const { return m_product; }

private:
    QWidget* picture(qint64 pieces);
    QWidget* texts();
    QWidget* buttons();
    QWidget* bottomBar(qint64 pieces);
    QWidget* amount(qint64 pieces);
    QWidget* packages(qint64 pieces);

    RestaurantMenuItem m_product;
    RestaurantMenuItemCartCss m_css;
};
