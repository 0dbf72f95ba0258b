#pragma once

#include "components/accessibleControl.h"
#include "models/chefOrder.h"

#include <QWidget>

// One dish row of a kitchen card: the quantity badge (blue to take away,
// orange to eat in), the name on at most two lines and the dish picture.
// Readers hear the quantity, the name and the order's number.
class ChefOrderItemListTile : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    ChefOrderItemListTile(const ChefOrder& order, const ChefOrderItem& item, QWidget* parent = nullptr);

    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText() const override { return m_spoken; }

    static constexpr int rowHeight = 58;
    static QColor badgeColor(bool toTake);
    // Paints widget's ground in colour, under what it paints.
    static void setGround(QWidget* widget, const QColor& color);

private:
    QString m_spoken;
};
