/*
 * Sizes and paints a menu price: an optional struck-through old price in a smaller font above the
 * current one. The rows' colours depend on whether a coloured block is set. MenuItemPrice does the
 * measuring and painting. MenuItemPriceWidget wraps one, passes mouse events through and sizes
 * itself from it.
 */
#include "widgets/menu/menuItemPriceWidget.h"

#include "core/styles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {

constexpr int priceWeight = 500;
constexpr double struckScale = 0.6;

QFont struckFont(double size)
{
    // At 60% of the size: a font size of 14 gives 8.4.
    QFont font = Styles::font(size * struckScale, priceWeight);
    font.setStrikeOut(true);
    return font;
}

}

QString MenuItemPrice::oldText() const
{
    // Without a discount the row is empty and adds no height.
    return isDiscounted() ? price + QStringLiteral("к") : QString();
}

QString MenuItemPrice::text() const
{
    return discountedPrice + QStringLiteral("к");
}

QString MenuItemPrice::spoken() const
{
    // Both texts, space separated, when discounted.
    return isDiscounted() ? oldText() + u' ' + text() : text();
}

QSizeF MenuItemPrice::size() const
{
    const QFontMetricsF main(Styles::font(fontSize, priceWeight));
    QSizeF size(main.horizontalAdvance(text()), main.height());
    if (isDiscounted()) {
        const QFontMetricsF old(struckFont(fontSize));
        // As wide as the wider row and as tall as both rows stacked.
        size = QSizeF(qMax(size.width(), old.horizontalAdvance(oldText())), size.height() + old.height());
    }
    return size;
}

void MenuItemPrice::paint(QPainter& painter, QPointF topLeft) const
{
    // save and restore leave the caller's font and pen as they were; the tile paints its name
    // right after the price.
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    QPointF at = topLeft;
    if (isDiscounted()) {
        const QFont font = struckFont(fontSize);
        painter.setFont(font);
        painter.setPen(ink(color));
        const QFontMetricsF metrics(font);
        painter.drawText(at + QPointF(0, metrics.ascent()), oldText());
        // The price row moves down by the struck row's full height, matching size().
        at.ry() += metrics.height();
    }
    const QFont font = Styles::font(fontSize, priceWeight);
    painter.setFont(font);
    // Accent only for a discounted price drawn without a block; on a block both rows use color,
    // made readable on it.
    painter.setPen(ink(isDiscounted() && !block ? Styles::accent : color));
    painter.drawText(at + QPointF(0, QFontMetricsF(font).ascent()), text());
    painter.restore();
}

QColor MenuItemPrice::ink(const QColor& wanted) const
{
    return block ? Styles::readableOn(wanted, *block) : wanted;
}

MenuItemPriceWidget::MenuItemPriceWidget(const QString& price, const QString& discountedPrice, double discountPercent,
    double fontSize, const QColor& color, QWidget* parent)
    : MenuItemPriceWidget(MenuItemPrice {price, discountedPrice, discountPercent, fontSize, color}, parent)
{
}

MenuItemPriceWidget::MenuItemPriceWidget(const MenuItemPrice& price, QWidget* parent)
    : QWidget(parent)
    , m_price(price)
{
    // Taps pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("MenuItemPriceWidget"));
}

QSize MenuItemPriceWidget::sizeHint() const
{
    const QSizeF size = m_price.size();
    // Rounded up, so 40.2 by 30.1 asks for 41 by 31 and no text is cut.
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void MenuItemPriceWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_price.paint(painter, QPointF(0, 0));
}
