/*
 * Paints a menu product tile into a pixmap kept in QPixmapCache and blits it on each paint. The
 * picture is fetched and decoded lazily, only after the tile's first paint. Bytes come from
 * ImageCache and are decoded and rounded on a worker thread; the result is taken only if the tile,
 * its url and its picture size are unchanged. setItem, resizeEvent and a newly loaded picture all
 * go through dropPainted so the next paint rebuilds the image. A clear button is made the first
 * time the count reaches one and is then only shown or hidden.
 */
#include "widgets/menu/menuItemGridTile.h"

#include "components/kitAccessibility.h"
#include "components/myIconButton.h"
#include "core/imageCache.h"
#include "core/styles.h"
#include "providers/dataProvider.h"

#include <QBuffer>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {

constexpr double tileRadius = 12;
constexpr int tileClearSize = 20;
constexpr int tileNameLines = 3;
// The price's own ground round its text.
constexpr double priceGroundX = 6;
constexpr double priceGroundY = 2;
constexpr double priceGroundRadius = 6;

// The picture decoded straight at the size that covers side x side, then
// cropped to the square; run off the interface thread.
QImage decodeCovering(const QByteArray& bytes, int side)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Reads only the header. An empty size, a failed read or a non-positive side all give a null
    // image.
    const QSize natural = reader.size();
    if (natural.isEmpty() || side <= 0)
        return {};
    // Asks the reader to decode at the covering size. For example, 800x600 with side 200 becomes
    // 267x200.
    reader.setScaledSize(natural.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    // Crops the centre: from 267x200 at side 200, x starts at 33 and y at 0.
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}

// The square picture stretched over the tile's box and rounded with it, so
// that painting the tile needs no clip.
QImage roundedOver(const QImage& square, const QSize& box, double radius)
{
    if (square.isNull() || box.isEmpty())
        return {};
    // Transparent outside the rounded clip, so the corners show the tile's ground.
    QImage rounded(box, QImage::Format_ARGB32_Premultiplied);
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedPath(QRectF(rounded.rect()), Corners::all(radius)));
    // The square is stretched into box, which need not be square.
    painter.drawImage(QRectF(rounded.rect()), square);
    return rounded;
}

QImage tilePicture(const QByteArray& bytes, int side, const QSize& box, double radius)
{
    // Works only on QImage, so it can run off the interface thread; the pixmap is made after the
    // await.
    return roundedOver(decodeCovering(bytes, side), box, radius);
}

QString inThousands(std::optional<double> value)
{
    // An absent value shows as 0; 12500 becomes 12.5 before formatting.
    return ExtendedDouble::toMoney(value.value_or(0.0) / 1000);
}

}

MenuItemGridTile::MenuItemGridTile(const RestaurantMenuItem& item, const RestaurantMenuCss& css, QWidget* parent)
    : InkTile(parent)
    , m_item(item)
    , m_css(css)
{
    setObjectName(QStringLiteral("MenuItemGridTile"));
    setCorners(Corners::all(tileRadius));
    // Reads m_item at tap time, so it adds the tile's current state.
    setOnTap([this] { DataProvider::instance().addMemberSaleItem(m_item); });
    // m_item already equals item and m_qty is 0, so a zero count returns at once and makes no
    // clear button.
    setItem(item, item.qty());
}

MenuItemGridTile::~MenuItemGridTile()
{
    QPixmapCache::remove(m_painted);
}

void MenuItemGridTile::setItem(const RestaurantMenuItem& item, qint64 qty)
{
    // The same state keeps the painted image in the cache.
    if (qty == m_qty && item == m_item)
        return;
    // Compared before m_item is overwritten.
    const bool named = item.name != m_item.name;
    // A new url drops the old picture and lets the next paint ask again.
    if (item.imageUrl != m_item.imageUrl) {
        m_picture = QPixmap();
        m_asked = false;
    }
    m_item = item;
    m_qty = qty;
    // The button is made once. Being a child of the tile, it is placed now because no resize may
    // follow.
    if (m_qty >= 1 && !m_clear) {
        IconButtonLook look;
        look.backgroundColor = Qt::transparent;
        look.iconColor = Qt::white;
        look.iconSize = tileClearSize;
        look.padding = {};
        // Removes every piece of the current product, not just one.
        look.onTap = [this] { DataProvider::instance().removeAllMemberSaleItem(m_item); };
        m_clear = new MyIconButton(Icons::clear, look, this);
        m_clear->setObjectName(QStringLiteral("clearMenuItem"));
        placeClear();
    }
    if (m_clear)
        m_clear->setVisible(m_qty >= 1);
    if (named)
        KitAccessibility::nameChanged(this);
    dropPainted();
}

void MenuItemGridTile::dropPainted()
{
    // Clearing the key makes the next paintEvent miss the cache and repaint.
    QPixmapCache::remove(m_painted);
    m_painted = {};
    update();
}

MenuItemPrice MenuItemGridTile::price() const
{
    // A missing discount percent counts as 0, which MenuItemPrice treats as no discount.
    return {inThousands(m_item.price), inThousands(m_item.discountedPrice), m_item.discountPercent.value_or(0.0), m_css.itemPriceSize,
        Styles::dark};
}

QString MenuItemGridTile::accessibleDetail() const
{
    const QString price = this->price().spoken();
    // A count of 2 appends ", ×2" to the spoken price.
    return m_qty >= 1 ? price + QStringLiteral(", ×") + QString::number(m_qty) : price;
}

void MenuItemGridTile::resizeEvent(QResizeEvent* event)
{
    InkTile::resizeEvent(event);
    // The picture is made for one box size in device pixels; another size drops it and lets the
    // next paint load again.
    if (m_picture.size() != pictureSize()) {
        m_picture = QPixmap();
        m_asked = false;
    }
    placeClear();
    dropPainted();
}

QRectF MenuItemGridTile::box() const
{
    // One pixel free on three sides and two at the bottom, room for the shadow drawn one pixel
    // lower.
    return QRectF(rect()).adjusted(1, 1, -1, -2);
}

QSize MenuItemGridTile::pictureSize() const
{
    // A 120x120 tile at ratio 2 gives a box of 118x117 and a picture of 236x234.
    return (box().size() * devicePixelRatio()).toSize();
}

void MenuItemGridTile::placeClear()
{
    // A 20x20 square six pixels in from the top and right edges.
    if (m_clear)
        m_clear->setGeometry(width() - tileClearSize - 6, 6, tileClearSize, tileClearSize);
}

QCoro::Task<void> MenuItemGridTile::loadPicture()
{
    // self and url are checked after each await, because the tile may be destroyed or given
    // another product while it waits.
    const QPointer<MenuItemGridTile> self(this);
    const QString url = m_item.imageUrl;
    const std::optional<QByteArray> bytes = co_await ImageCache::instance().get(url);
    if (!self || !bytes || url != m_item.imageUrl)
        co_return;
    // The square covers the whole width in device pixels, then is stretched into the box.
    const int side = int(width() * devicePixelRatio());
    const QSize box = pictureSize();
    // The radius is scaled because the image is in device pixels.
    const QImage picture = co_await QtConcurrent::run(tilePicture, *bytes, side, box, tileRadius * devicePixelRatio());
    // A resize during decoding drops the result; resizeEvent has already reset m_asked, so the
    // next paint asks again.
    if (!self || url != m_item.imageUrl || box != pictureSize())
        co_return;
    m_picture = QPixmap::fromImage(picture);
    // Drawn at the logical box size, not at the device-pixel size.
    m_picture.setDevicePixelRatio(devicePixelRatio());
    dropPainted();
}

// Only painted tiles, the ones in view, ask for their picture; a scroll
// blits the tile painted last.
void MenuItemGridTile::paintEvent(QPaintEvent*)
{
    if (!m_asked && !m_item.imageUrl.isEmpty()) {
        m_asked = true;
        loadPicture();
    }
    QPixmap painted;
    // The cache may evict the entry at any time; a miss repaints the whole tile into a new pixmap.
    if (!QPixmapCache::find(m_painted, &painted)) {
        painted = QPixmap(size() * devicePixelRatio());
        painted.setDevicePixelRatio(devicePixelRatio());
        painted.fill(Qt::transparent);
        QPainter onto(&painted);
        paintTile(onto);
        // The painter is ended before the pixmap is copied into the cache.
        onto.end();
        m_painted = QPixmapCache::insert(painted);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, painted);
    // Drawn on the widget, outside the cached image, so focus changes need no dropPainted.
    if (KitAccessibility::showsFocusRing(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        KitAccessibility::paintFocusRing(painter, box(), tileRadius);
    }
}

void MenuItemGridTile::paintTile(QPainter& painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = this->box();
    const Corners corners = Corners::all(tileRadius);
    // Shadow, ground, picture and fade go down first; the count, price and name go on top.
    fillRounded(painter, box.translated(0, 1), corners, Styles::cardShadow);
    fillRounded(painter, box, corners, Styles::cream);
    if (!m_picture.isNull())
        painter.drawPixmap(box.topLeft(), m_picture);
    // Black at alpha 170 at the bottom fades out 60% of the way up, so the white name reads on a
    // light picture.
    QLinearGradient fade(box.bottomLeft(), box.topLeft());
    fade.setColorAt(0, QColor(0, 0, 0, 170));
    fade.setColorAt(0.6, QColor(0, 0, 0, 0));
    fillRounded(painter, box, corners, fade);
    if (m_qty >= 1)
        paintCount(painter, box);
    paintPrice(painter);
    paintName(painter);
}

void MenuItemGridTile::paintCount(QPainter& painter, const QRectF& box) const
{
    const QRectF half(box.center().x(), box.top(), box.width() / 2, box.height());
    painter.fillPath(roundedPath(half, {0, tileRadius, tileRadius, 0}), Styles::withOpacity(Styles::dark, 0.8));
    painter.setPen(Styles::cream);
    painter.setFont(Styles::font(m_css.itemQtySize, 500));
    painter.drawText(half, Qt::AlignCenter, QString::number(m_qty));
}

QRectF MenuItemGridTile::countRect() const
{
    // Bounds of the count's text alone, taken in the whole widget's right half.
    const QRectF half(width() / 2.0, 0, width() / 2.0, height());
    const QFontMetricsF metrics(Styles::font(m_css.itemQtySize, 500));
    return metrics.boundingRect(half, Qt::AlignCenter, QString::number(m_qty));
}

QPointF MenuItemGridTile::priceAt() const
{
    // Offset by the ground's margins, so the ground itself starts at the padding: with padding 8,
    // the text sits at (14, 10) and the ground at (8, 8).
    return QPointF(m_css.itemPadding + priceGroundX, m_css.itemPadding + priceGroundY);
}

// A white ground under the dark price: it reads on any picture.
void MenuItemGridTile::paintPrice(QPainter& painter) const
{
    const MenuItemPrice shown = price();
    // The text's rectangle grown by 6 on each side and by 2 above and below.
    const QRectF ground = QRectF(priceAt(), shown.size()).adjusted(-priceGroundX, -priceGroundY, priceGroundX, priceGroundY);
    painter.fillPath(roundedPath(ground, Corners::all(priceGroundRadius)), Qt::white);
    shown.paint(painter, priceAt());
}

QStringList MenuItemGridTile::nameLines() const
{
    const QFont font = Styles::font(m_css.itemNameSize, 500);
    const QFontMetricsF metrics(font);
    // Never below 1, so the layout never gets a zero or negative width.
    const double lineWidth = qMax(1.0, width() - 3 * m_css.itemPadding);
    QStringList lines;
    QTextLayout layout(m_item.name, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        // The third line takes the whole rest of the name from its start, elided to one line, so
        // the name never needs more than three lines.
        if (lines.size() == tileNameLines - 1) {
            lines.append(metrics.elidedText(m_item.name.mid(line.textStart()), Qt::ElideRight, lineWidth));
            break;
        }
        // Trimming drops the space left where a line wraps.
        lines.append(m_item.name.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

// The lines stand from the bottom left corner up.
QRectF MenuItemGridTile::nameRect(const QStringList& lines) const
{
    const QFontMetricsF metrics(Styles::font(m_css.itemNameSize, 500));
    double widest = 0;
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    const double inset = m_css.itemPadding;
    const double bottom = height() - inset;
    // Three lines with spacing 18, a height of 150 and padding 8 give a top of 88 and a bottom of
    // 142.
    return QRectF(inset, bottom - lines.size() * metrics.lineSpacing(), widest, lines.size() * metrics.lineSpacing());
}

// Painted last: over the count's dark half the name stays whole and white.
void MenuItemGridTile::paintName(QPainter& painter) const
{
    const QFont font = Styles::font(m_css.itemNameSize, 500);
    const QFontMetricsF metrics(font);
    const QStringList lines = nameLines();
    painter.setFont(font);
    painter.setPen(Qt::white);
    const double inset = m_css.itemPadding;
    // The last line's descent ends at the padding. With the values above and a descent of 4, the
    // baselines fall at 102, 120 and 138.
    double baseline = height() - inset - metrics.descent() - (lines.size() - 1) * metrics.lineSpacing();
    for (const QString& text : lines) {
        painter.drawText(QPointF(inset, baseline), text);
        baseline += metrics.lineSpacing();
    }
}

QList<QRect> MenuItemGridTile::paintedInk() const
{
    // The price's text without its ground, the name, and the count's text while there is one, each
    // rounded out to whole pixels.
    QList<QRect> ink {QRectF(priceAt(), price().size()).toAlignedRect(), nameRect(nameLines()).toAlignedRect()};
    if (m_qty >= 1)
        ink << countRect().toAlignedRect();
    return ink;
}
