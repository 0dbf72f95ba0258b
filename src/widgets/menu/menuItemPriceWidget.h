#pragma once

#include "components/accessibleControl.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

class QPainter;

// What the price block of a menu tile shows: the texts come already in
// thousands ("12.5" for 12,500).
struct MenuItemPrice
{
    QString price;
    QString discountedPrice;
    double discountPercent = 0;
    double fontSize = 14;
    QColor color;

    bool isDiscounted() const { return discountPercent != 0; }
    // The struck-through row (empty without a discount), then the price row.
    QString oldText() const;
    QString text() const;
    QString spoken() const;

    QSizeF size() const;
    // Draws both rows with their top left corner at topLeft.
    void paint(QPainter& painter, QPointF topLeft) const;
};

// The price block as a widget of its own; menu tiles paint a MenuItemPrice
// themselves.
class MenuItemPriceWidget : public QWidget, public AccessibleControl
{
    Q_OBJECT
public:
    MenuItemPriceWidget(const QString& price, const QString& discountedPrice, double discountPercent, double fontSize,
        const QColor& color, QWidget* parent = nullptr);

    const MenuItemPrice& price() const { return m_price; }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText() const override { return m_price.spoken(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MenuItemPrice m_price;
};
