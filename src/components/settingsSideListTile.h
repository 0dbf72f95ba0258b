#pragma once

#include "components/iconView.h"
#include "components/inkTile.h"

// A row of the back-office drawer: an icon on a coloured square and the title.
class SettingsSideListTile : public InkTile
{
    Q_OBJECT
public:
    SettingsSideListTile(Icon icon, const QString& title, std::function<void()> onTap, bool selected, const Corners& corners,
        bool divider, const QColor& iconBackground, QWidget* parent = nullptr);

    // 192 on phones; a third of the screen less 108 above 800.
    static double titleWidth(double screenWidth);
};
