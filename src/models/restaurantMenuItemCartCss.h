/*
 * Holds the cart sheet sizes that RestaurantMenuItemCartCss::forWidth computes. A default-made
 * value has every size at 0 and one column.
 */
#pragma once

// Sizes of the cart sheet and its tiles for a screen width.
struct RestaurantMenuItemCartCss
{
    double tileWidth = 0;
    double tileHeight = 0;
    double buttonsWidth = 0;
    double buttonsHeight = 0;
    double bottomBarHeight = 0;
    double pictureSide = 0;
    double nameSize = 0;
    double qtySize = 0;
    double amountSize = 0;
    double noteSize = 0;
    double buttonIconSize = 0;
    // Either 1 or 2. forWidth sets 2 only for widths of 1000 or more.
    int columns = 1;
    double buttonIconSpacing = 0;
    double unit = 0;
    double footerHeight = 0;
    double orderButtonHeight = 0;
    double orderButtonTextSize = 0;
    double headerHeight = 0;
    double cellAspectRatio = 0;

    static RestaurantMenuItemCartCss forWidth(double width);
};
