#pragma once

#include "models/restaurantMenuItem.h"
#include "models/restaurantMenuItemCartCss.h"

#include <QWidget>

class Button;
class ImageBox;
class MyText;
class QHBoxLayout;

// One product of the cart: its picture under the piece count, name and
// note, plus and minus, the remove button, the take-away switch of a
// restaurant order, the amount with its free pieces and the packages it
// needs. Takes the product's later states in place.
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
    // Takes the product's new state (same id) and its pieces in the cart;
    // the same state keeps the tile as painted.
    void setProduct(RestaurantMenuItem product);

private:
    QWidget* picture();
    QWidget* texts();
    QWidget* buttons();
    QWidget* bottomBar();
    QWidget* amount();
    // Fills what follows the product's state: its pieces, free pieces,
    // take-away switch and packages.
    void showState();
    void showAmount(qint64 pieces);
    void showPackages(qint64 pieces);
    QWidget* packages();

    RestaurantMenuItem m_product;
    RestaurantMenuItemCartCss m_css;
    // The pieces shown.
    qint64 m_pieces = 0;
    ImageBox* m_picture = nullptr;
    MyText* m_qty = nullptr;
    MyText* m_name = nullptr;
    MyText* m_note = nullptr;
    Button* m_remove = nullptr;
    Button* m_toTake = nullptr;
    QHBoxLayout* m_bar = nullptr;
    QHBoxLayout* m_amountRow = nullptr;
    MyText* m_crossed = nullptr;
    MyText* m_payable = nullptr;
    QWidget* m_packages = nullptr;
    MyText* m_packageCount = nullptr;
    MyText* m_packagePrice = nullptr;
};
