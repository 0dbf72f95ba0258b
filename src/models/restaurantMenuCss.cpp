/*
 * Turns a screen width and the chosen column counts into the menu screen's tile, font and padding
 * sizes.
 */
#include "models/restaurantMenuCss.h"

RestaurantMenuCss RestaurantMenuCss::forWidth(double w, int itemColumns, int groupColumns)
{
    // Tiles share what is left after a 10-unit gap at each edge and between columns. For example,
    // width 400 with 3 columns gives (400 - 40) / 3 = 120. Both counts must be above zero.
    const double b = (w - (itemColumns + 1) * 10.0) / itemColumns;
    const double g = (w - (groupColumns + 1) * 4.0) / groupColumns;
    RestaurantMenuCss css;
    css.itemNameSize = b / 10;
    css.itemQtySize = b / 3.5;
    css.itemSide = b;
    css.itemPriceSize = b / 10.8449197861;
    css.itemPadding = itemColumns == 3 ? 8 : 12;
    css.groupNameSize = g / 8;
    css.groupIconSize = g / 4;
    return css;
}
