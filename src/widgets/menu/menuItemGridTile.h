#pragma once

#include "components/inkTile.h"
#include "components/paintedInk.h"
#include "models/restaurantMenuCss.h"
#include "models/restaurantMenuItem.h"
#include "widgets/menu/menuItemPriceWidget.h"

#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <qcoro/qcorotask.h>

class MyIconButton;

// A product of the menu grid: its picture, name and price painted on a
// rounded square, the price on a light ground of its own; with pieces in
// the cart, the count on a dark right half under the whole name, and a
// clear button. A tap adds one piece.
class MenuItemGridTile : public InkTile, public PaintedInk
{
    Q_OBJECT
public:
    MenuItemGridTile(const RestaurantMenuItem& item, const RestaurantMenuCss& css, QWidget* parent = nullptr);
    ~MenuItemGridTile() override;

    const RestaurantMenuItem& item() const { return m_item; }
    // Takes the product's new state (same id) and its cart count; the
    // same state keeps the tile as painted.
    void setItem(const RestaurantMenuItem& item, qint64 qty);
    qint64 qty() const { return m_qty; }
    MenuItemPrice price() const;
    // In the top right corner; readers reach it as a child of the tile.
    MyIconButton* clearButton() const { return m_clear; }
    bool hasPicture() const { return !m_picture.isNull(); }
    bool askedPicture() const { return m_asked; }

    QString accessibleText() const override { return m_item.name; }
    QString accessibleDetail() const override;
    QList<QRect> paintedInk() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadPicture();
    void placeClear();
    // The tile's ground within its shadow, and its picture's size in pixels.
    QRectF box() const;
    QSize pictureSize() const;
    void paintTile(QPainter& painter) const;
    void paintCount(QPainter& painter, const QRectF& box) const;
    void paintPrice(QPainter& painter) const;
    void paintName(QPainter& painter) const;
    QPointF priceAt() const;
    QRectF countRect() const;
    // The name's lines as painted, at most three, the last one elided.
    QStringList nameLines() const;
    QRectF nameRect(const QStringList& lines) const;
    // Drops the painted tile, so the next paint draws it again.
    void dropPainted();

    RestaurantMenuItem m_item;
    RestaurantMenuCss m_css;
    qint64 m_qty = 0;
    QPixmap m_picture;
    bool m_asked = false;
    QPointer<MyIconButton> m_clear;
    // The tile as last painted, in the shared pixmap cache.
    QPixmapCache::Key m_painted;
};
