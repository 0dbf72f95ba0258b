/*
 * Fills the shared list of home tiles with the dine-in and pick-up tiles. Each call replaces the
 * list, and the icons are code points of the icon font.
 */
#include "core/homeMenu.h"

void HomeMenu::setDatas()
{
    Utils::homeMenus = {
        HomeMenu { QStringLiteral("1"), 0xe56c, QStringLiteral("restaurant_menu"), QStringLiteral("restaurant_menu_note") },
        HomeMenu { QStringLiteral("3"), 0xe8cc, QStringLiteral("pickup"), QStringLiteral("pickup_note") },
    };
}
