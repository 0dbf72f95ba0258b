/*
 * Derives the cart sheet's sizes from the screen width, capped at 500. Above that width the tiles
 * stop growing, and a second column is added only from 1000. Every other size follows from the
 * capped width a and the tile height a / 3.
 */
#include "models/restaurantMenuItemCartCss.h"

#include <algorithm>

RestaurantMenuItemCartCss RestaurantMenuItemCartCss::forWidth(double w)
{
    const double a = std::min(w, 500.0);
    // Two columns from width 1000 upward, otherwise one.
    const int c = w >= 1000 ? 2 : 1;
    const double e = a / 3;
    const double f = e / 3.5;
    const double s = 8 * a / 390;
    const double l = e - f - 2 * s;
    const double m = (l - 1) / 2;
    const double o = m / 4;
    const double button = 48 * a / 390;

    RestaurantMenuItemCartCss css;
    css.tileWidth = a / c * c;
    css.tileHeight = e;
    css.buttonsWidth = m;
    css.buttonsHeight = l;
    css.bottomBarHeight = f;
    css.pictureSide = l;
    css.nameSize = a / 22;
    css.qtySize = l / 2.3;
    css.amountSize = f / 2.2;
    css.noteSize = a / 27;
    css.buttonIconSize = m - 2 * o - 1;
    css.columns = c;
    css.buttonIconSpacing = o;
    css.unit = s;
    css.footerHeight = button + 2 * s;
    css.orderButtonHeight = button;
    css.orderButtonTextSize = button / 3.2;
    css.headerHeight = 64 * a / 390;
    // There are three bands. Up to 500 the ratio is a fixed 3. From 1000 it is each column's width
    // over the tile height, so 1200 / 2 / 166.67 = 3.6. In between it is the width over 166.67, so
    // 700 gives 4.2.
    if (w <= 500)
        css.cellAspectRatio = 3;
    else if (w >= 1000)
        css.cellAspectRatio = w / c / e;
    else
        css.cellAspectRatio = w / 166.66666666666666;
    return css;
}
