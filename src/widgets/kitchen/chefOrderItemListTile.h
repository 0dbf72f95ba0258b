#pragma once

#include "models/chefOrder.h"

#include <QWidget>

// One dish row of a kitchen card: the quantity badge (blue to take away,
// orange to eat in), the name on at most two lines and the dish picture.
class ChefOrderItemListTile : public QWidget
{
    Q_OBJECT
public:
    ChefOrderItemListTile(const ChefOrder& order, const ChefOrderItem& item, QWidget* parent = nullptr);

    static constexpr int rowHeight = 58;
    static QColor badgeColor(bool toTake);
    // Paints widget's ground in colour, under what it paints.
    static void setGround(QWidget* widget, const QColor& color);
};
