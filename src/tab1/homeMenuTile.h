#pragma once

#include "components/inkTile.h"
#include "core/homeMenu.h"

// A tile of the home tab: a light box with a shadow, the menu's icon above
// its title; the whole tile is the tap target.
class HomeMenuTile : public InkTile
{
    Q_OBJECT
public:
    // Icon and title sizes follow the content width.
    HomeMenuTile(const HomeMenu& menu, int contentWidth, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
