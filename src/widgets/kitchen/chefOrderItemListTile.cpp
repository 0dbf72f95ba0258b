#include "widgets/kitchen/chefOrderItemListTile.h"

#include "components/imageBox.h"
#include "components/myText.h"
#include "core/formats.h"
#include "localizations/lang.h"
#include "widgets/kitchen/groundPainter.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QRegularExpression>
#include <cmath>

ChefOrderItemListTile::ChefOrderItemListTile(const ChefOrder& order, const ChefOrderItem& item, QWidget* parent)
    : QWidget(parent)
    , m_spoken(spoken(order, item))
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

    m_name = new MyText(item.name, TextStyle { .weight = 500, .size = nameSize, .color = Styles::dark, .maxLines = 2 });
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setFixedHeight(50);
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_name, 1);

    auto* picture = new ImageBox;
    picture->setFixedSize(50, 50);
    picture->setCorners(Corners::all(4));
    picture->setUrl(item.imageUrl);
    m_picture = picture;
    row->addWidget(picture);
}

// The badge's colour is read as the words to take away.
QString ChefOrderItemListTile::spoken(const ChefOrder& order, const ChefOrderItem& item)
{
    const QString dish = formatter.format(item.qty) + u' ' + item.name;
    const QString toTake = item.toTake ? QStringLiteral(", ") + Lang::get("to_take") : QString();
    return dish + toTake + QStringLiteral(", #") + order.no;
}

namespace {

// The row's margins, the badge and its spacing; the picture and its spacing.
constexpr double badgeWidth = 4 + 50 + 6 + 4;
constexpr double pictureWidth = 6 + 50;
// A name narrower than this leaves its words too small: the picture gives way.
constexpr double leastNameRoom = 100;
constexpr double leastSize = 10;

// The widest word of names at size, each word measured once a size.
double widestWord(const QStringList& names, double size)
{
    static QHash<std::pair<QString, double>, double> advances;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QFontMetricsF metrics(TextStyle { .weight = 500, .size = size }.font());
    double widest = 0;
    for (const QString& name : names) {
        for (const QString& word : name.split(blanks, Qt::SkipEmptyParts)) {
            auto known = advances.find({ word, size });
            if (known == advances.end())
                known = advances.insert({ word, size }, metrics.horizontalAdvance(word));
            widest = qMax(widest, known.value());
        }
    }
    return widest;
}

}

bool ChefOrderItemListTile::hasPictureRoom(double cardWidth)
{
    return cardWidth - badgeWidth - pictureWidth >= leastNameRoom;
}

double ChefOrderItemListTile::nameRoom(double cardWidth)
{
    return cardWidth - badgeWidth - (hasPictureRoom(cardWidth) ? pictureWidth : 0);
}

double ChefOrderItemListTile::fittingSize(const QStringList& names, double room)
{
    const double widest = widestWord(names, nameSize);
    if (widest <= room)
        return nameSize;
    // Advances grow with the size: start from the proportional guess and
    // step down by half pixels while a word is still too wide.
    double size = qMax(leastSize, std::floor(nameSize * room / widest * 2) / 2);
    while (size > leastSize && widestWord(names, size) > room)
        size -= 0.5;
    return size;
}

void ChefOrderItemListTile::fit(double cardWidth, double size)
{
    m_name->setFontSize(size);
    m_picture->setVisible(hasPictureRoom(cardWidth));
}

QColor ChefOrderItemListTile::badgeColor(bool toTake)
{
    return toTake ? Styles::officeBlue : Styles::accent;
}

void ChefOrderItemListTile::setGround(QWidget* widget, const QColor& color)
{
    new GroundPainter(color, widget);
}
