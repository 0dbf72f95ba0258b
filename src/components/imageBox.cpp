/*
 * Paints an image that covers the box, clipped to rounded corners and optionally tinted, from a
 * raster or SVG asset or from bytes fetched through ImageCache. paintEvent asks frame for a pixmap
 * keyed by asset, size, corners and tint, and drawFrame renders only when that key changes. Asset
 * frames also go into QPixmapCache and are shared between boxes; network frames stay in the box.
 */
#include "components/imageBox.h"

#include "core/imageCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

// A raster asset decoded once for the process.
QPixmap assetPixmap(const QString& path)
{
    const QString key = QStringLiteral("asset:") + path;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap) && pixmap.load(path))
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}

ImageBox::ImageBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::setAsset(const QString& path)
{
    // The renderer belongs to the previous asset; drawFrame creates a new one lazily when the new
    // path is an SVG.
    delete std::exchange(m_svg, nullptr);
    m_pixmap = QPixmap();
    m_asset = path;
    m_frameKey.clear();
    if (!showsSvg())
        m_pixmap = assetPixmap(path);
    update();
}

void ImageBox::setUrl(const QString& url)
{
    m_url = url;
    m_asset.clear();
    delete std::exchange(m_svg, nullptr);
    if (!url.isEmpty())
        load(url);
}

QCoro::Task<void> ImageBox::load(QString url)
{
    // The box may be deleted, or its URL replaced, while the fetch is pending; self and the m_url
    // comparison drop such stale replies.
    const QPointer<ImageBox> self(this);
    const std::optional<QByteArray> bytes = co_await ImageCache::instance().get(url);
    if (self && m_url == url && bytes && m_pixmap.loadFromData(*bytes)) {
        // The key has no part for network pixels, so it is cleared to make frame redraw with the
        // new pixmap.
        m_frameKey.clear();
        update();
    }
}

void ImageBox::setCorners(const Corners& corners)
{
    m_corners = corners;
    update();
}

void ImageBox::setTint(const QColor& tint)
{
    m_tint = tint;
    update();
}

void ImageBox::paintEvent(QPaintEvent*)
{
    if (hasImage())
        QPainter(this).drawPixmap(0, 0, frame());
}

// What the frame shows; empty for a network image, which is not shared.
QString ImageBox::frameKey() const
{
    return QStringLiteral("imageBox:%1:%2x%3:%4,%5,%6,%7:%8")
        .arg(m_asset)
        .arg(width())
        .arg(height())
        .arg(m_corners.topLeft)
        .arg(m_corners.topRight)
        .arg(m_corners.bottomRight)
        .arg(m_corners.bottomLeft)
        .arg(m_tint.isValid() ? m_tint.name(QColor::HexArgb) : QString());
}

QPixmap ImageBox::frame()
{
    // A resize, new corners or a new tint change the key, so no setter has to drop m_frame.
    const QString key = frameKey();
    if (key == m_frameKey && !m_frame.isNull())
        return m_frame;
    const bool shared = !m_asset.isEmpty();
    if (!shared || !QPixmapCache::find(key, &m_frame)) {
        m_frame = drawFrame();
        if (shared)
            QPixmapCache::insert(key, m_frame);
    }
    m_frameKey = key;
    return m_frame;
}

QPixmap ImageBox::drawFrame()
{
    if (showsSvg() && !m_svg)
        m_svg = new QSvgRenderer(m_asset, this);
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(roundedPath(rect(), m_corners));
        if (m_svg) {
            QSizeF natural = m_svg->defaultSize();
            // Cover scaling: a 100x100 SVG in a 200x50 box grows to 200x200 and is drawn at y -75,
            // and the clip cuts off the overflow.
            natural.scale(size(), Qt::KeepAspectRatioByExpanding);
            m_svg->render(&painter, QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural));
        } else {
            const QPixmap scaled = m_pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        }
        if (m_tint.isValid()) {
            // SourceIn keeps each drawn pixel's alpha and replaces its colour, turning the image
            // into a silhouette in the tint.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(rect(), m_tint);
        }
    }
    return QPixmap::fromImage(std::move(image));
}
