#pragma once

#include "components/inkTile.h"
#include "models/restaurantMenuCss.h"
#include "models/restaurantMenuGroup.h"

#include <functional>

// A group of the menu grid: icon over name on a rounded box, light when
// selected; an orange dot while the group has pieces in the cart.
class MenuGroupGridTile : public InkTile
{
    Q_OBJECT
public:
    MenuGroupGridTile(const RestaurantMenuGroup& group, const RestaurantMenuCss& css, std::function<void()> onTap,
        QWidget* parent = nullptr);

    const RestaurantMenuGroup& group() const { return m_group; }
    // Takes the group's new state (same id).
    void setGroup(const RestaurantMenuGroup& group);
    bool showsDot() const;

    QString accessibleText() const override { return m_group.name; }
    void addAccessibleState(QAccessible::State& state) const override { state.checked = m_group.selected; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RestaurantMenuGroup m_group;
    RestaurantMenuCss m_css;
};
