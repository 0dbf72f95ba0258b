#pragma once

#include "components/accessibleControl.h"
#include "components/paintedInk.h"

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QWidget>
#include <optional>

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
    // The coloured block the price stands on, if any: both rows then take
    // color, made readable on it, the new price too.
    std::optional<QColor> block {};

    bool isDiscounted() const { return discountPercent != 0; }
    // The struck-through row (empty without a discount), then the price row.
    QString oldText() const;
    QString text() const;
    QString spoken() const;

    QSizeF size() const;
    // Draws both rows with their top left corner at topLeft.
    void paint(QPainter& painter, QPointF topLeft) const;

private:
    QColor ink(const QColor& wanted) const;
};

// The price block as a widget of its own; menu tiles paint a MenuItemPrice
// themselves.
class MenuItemPriceWidget : public QWidget, public AccessibleControl, public PaintedInk
{
    Q_OBJECT
public:
    MenuItemPriceWidget(const QString& price, const QString& discountedPrice, double discountPercent, double fontSize,
        const QColor& color, QWidget* parent = nullptr);
    // The price on a coloured block of its own.
    MenuItemPriceWidget(const MenuItemPrice& price, QWidget* parent = nullptr);

    const MenuItemPrice& price() const { return m_price; }

    QSize sizeHint() const override;
    QAccessible::Role accessibleRole() const override { return QAccessible::StaticText; }
    QString accessibleText() const override { return m_price.spoken(); }
    QList<QRect> paintedInk() const override { return {rect()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MenuItemPrice m_price;
};
