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

    m_name = new MyText(item.name, nameStyle());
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

// The widest word of texts in style, each word measured once a weight and size.
double widestWord(const QStringList& texts, const TextStyle& style)
{
    static QHash<std::pair<QString, std::pair<int, double>>, double> advances;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Made for the first word not measured yet.
    std::optional<QFontMetricsF> metrics;
    double widest = 0;
    for (const QString& text : texts) {
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
            const std::pair<QString, std::pair<int, double>> key { word, { style.weight, style.size } };
            auto known = advances.find(key);
            if (known == advances.end()) {
                if (!metrics)
                    metrics.emplace(style.font());
                known = advances.insert(key, metrics->horizontalAdvance(word));
            }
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

double ChefOrderItemListTile::fittingSize(const QStringList& texts, double room, const TextStyle& style, double least)
{
    const double widest = widestWord(texts, style);
    if (widest <= room)
        return style.size;
    // Advances grow with the size: start from the proportional guess and
    // step down by half pixels while a word is still too wide.
    TextStyle fitted = style;
    fitted.size = qMax(least, std::floor(style.size * room / widest * 2) / 2);
    while (fitted.size > least && widestWord(texts, fitted) > room)
        fitted.size -= 0.5;
    return fitted.size;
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
