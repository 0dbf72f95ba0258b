/*
 * A home tab tile that paints a cached white rounded box with a soft shadow under InkTile's ink.
 * It shows the menu icon and the localized title, both sized from the content width. The ink fill
 * and the box use the same inset, so the tap ripple stays inside the white box.
 */
#include "tab1/homeMenuTile.h"

#include "components/iconView.h"
#include "components/kitAccessibility.h"
#include "components/myText.h"
#include "localizations/lang.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QVBoxLayout>

namespace {

constexpr double radius = 12;
constexpr int shadow = 3;

// The light box and its shadow at a tile size, drawn once for every tile of that size.
QPixmap tileGround(QSize size)
{
    // The cache key holds only the size, so every tile of one size shares a single drawing.
    const QString key = QStringLiteral("homeMenuTile:%1x%2").arg(size.width()).arg(size.height());
    QPixmap ground;
    if (QPixmapCache::find(key, &ground))
        return ground;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by 3 on every side, which leaves room for the shadow rings.
    const QRectF box = QRectF(QPointF(), QSizeF(size)).adjusted(shadow, shadow, -shadow, -shadow);
    // Three rings at alpha 10 each, sized from i = 3 down to 1. Each ring grows i pixels outward
    // and is shifted 1 pixel down. Where they overlap near the box they add up, so the shadow is
    // darker close to the box and leans downward.
    for (int i = shadow; i > 0; --i) {
        QPainterPath ring;
        ring.addRoundedRect(box.adjusted(-i, -i + 1, i, i + 1), radius + i, radius + i);
        painter.fillPath(ring, QColor(0, 0, 0, 10));
    }
    QPainterPath fill;
    fill.addRoundedRect(box, radius, radius);
    painter.fillPath(fill, Qt::white);
    painter.end();
    ground = QPixmap::fromImage(std::move(image));
    // If the cache evicts this entry, the next paint draws it again.
    QPixmapCache::insert(key, ground);
    return ground;
}

}

HomeMenuTile::HomeMenuTile(const HomeMenu& menu, int contentWidth, std::function<void()> onTap, QWidget* parent)
    : InkTile(parent)
{
    setObjectName(QStringLiteral("homeMenu_") + menu.id);
    setCorners(Corners::all(radius));
    // Keeps the ink inside the same inset as the white box, not over the shadow.
    setFillRect([this] { return rect().adjusted(shadow, shadow, -shadow, -shadow); });
    setOnTap(std::move(onTap));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch();
    // For example, a content width of 360 gives an icon size of about 33.
    column->addWidget(new IconView(menu.icon, contentWidth / 10.9, Styles::accent), 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto* title = new MyText(QString(),
        TextStyle { .weight = 500, .size = contentWidth / 26.1818181818, .color = Styles::dark, .alignment = Qt::AlignCenter });
    title->setObjectName(QStringLiteral("title"));
    // The title starts empty. This callback sets the text from the key, which is captured by copy,
    // and reports the name change for accessibility.
    Lang::bind(title, [this, title, key = menu.title] {
        title->setText(Lang::get(key));
        KitAccessibility::nameChanged(this);
    });
    column->addWidget(title);
    column->addStretch();
}

void HomeMenuTile::paintEvent(QPaintEvent* event)
{
    // The ground is painted before InkTile's own painting, so the ink appears over the white box.
    QPainter(this).drawPixmap(0, 0, tileGround(size()));
    InkTile::paintEvent(event);
}
