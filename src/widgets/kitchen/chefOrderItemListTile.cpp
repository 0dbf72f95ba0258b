#include "widgets/kitchen/chefOrderItemListTile.h"

#include "components/imageBox.h"
#include "components/myText.h"
#include "core/formats.h"
#include "widgets/kitchen/groundPainter.h"

#include <QHBoxLayout>

ChefOrderItemListTile::ChefOrderItemListTile(const ChefOrder& order, const ChefOrderItem& item, QWidget* parent)
    : QWidget(parent)
    , m_spoken(QStringLiteral("%1 %2, #%3").arg(formatter.format(item.qty), item.name, order.no))
{
    setObjectName(QStringLiteral("ChefOrderItemListTile"));
    setProperty("orderNo", order.no);
    setFixedHeight(rowHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(6);

    auto* badge = new MyText(formatter.format(item.qty),
        TextStyle { .weight = 700, .size = 18, .color = Qt::white, .alignment = Qt::AlignCenter, .maxLines = 1 });
    badge->setObjectName(QStringLiteral("qty"));
    badge->setFixedSize(50, 50);
    setGround(badge, badgeColor(item.toTake));
    row->addWidget(badge);

    auto* name = new MyText(item.name, TextStyle { .weight = 500, .size = 20, .color = Styles::dark, .maxLines = 2, .minSize = 12 });
    name->setObjectName(QStringLiteral("name"));
    name->setFixedHeight(50);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(name, 1);

    auto* picture = new ImageBox;
    picture->setFixedSize(50, 50);
    picture->setCorners(Corners::all(4));
    picture->setUrl(item.imageUrl);
    row->addWidget(picture);
}

QColor ChefOrderItemListTile::badgeColor(bool toTake)
{
    return toTake ? Styles::officeBlue : Styles::accent;
}

void ChefOrderItemListTile::setGround(QWidget* widget, const QColor& color)
{
    new GroundPainter(color, widget);
}
