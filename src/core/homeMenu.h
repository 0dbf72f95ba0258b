#pragma once

#include <QList>
#include <QString>

// A tile of the home tab: its title and note are translation keys.
class HomeMenu
{
public:
    QString id;
    char16_t icon = 0; // code point of the icon font
    QString title;
    QString note;

    // The dine-in and pick-up tiles.
    static void setDatas();
};

namespace Utils {
inline QList<HomeMenu> homeMenus;
}
