#pragma once

#include "components/iconView.h"

#include <QList>
#include <QString>

// A tile of the home tab: its title and note are translation keys.
class HomeMenu
{
public:
    QString id;
    Icon icon = 0;
    QString title;
    QString note;

    // The dine-in and pick-up tiles.
    static void setDatas();
};

namespace Utils {
inline QList<HomeMenu> homeMenus;
}
