#pragma once

// Sizes of the menu screen's tiles for a screen width.
struct RestaurantMenuCss
{
    double itemNameSize = 0;
    double itemQtySize = 0;
    double itemSide = 0;
    double itemPriceSize = 0;
    double itemPadding = 0;
    double groupNameSize = 0;
    double groupIconSize = 0;

    static RestaurantMenuCss forWidth(double width, int itemColumns, int groupColumns);
};
