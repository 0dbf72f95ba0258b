#include "components/imageBox.h"

#include "core/imageCache.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

ImageBox::ImageBox(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::setAsset(const QString& path)
{
    delete std::exchange(m_svg, nullptr);
    m_pixmap = QPixmap();
    if (path.endsWith(QLatin1String(".svg")))
        m_svg = new QSvgRenderer(path, this);
    else
        m_pixmap.load(path);
    update();
}

void ImageBox::setUrl(const QString& url)
{
    m_url = url;
    if (!url.isEmpty())
        load(url);
}

QCoro::Task<void> ImageBox::load(QString url)
{
    const QPointer<ImageBox> self(this);
    const std::optional<QByteArray> bytes = co_await ImageCache::instance().get(url);
    if (self && m_url == url && bytes && m_pixmap.loadFromData(*bytes))
        update();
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
    if (!hasImage())
        return;
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipPath(roundedPath(rect(), m_corners));
        if (m_svg) {
            QSizeF natural = m_svg->defaultSize();
            natural.scale(size(), Qt::KeepAspectRatioByExpanding);
            m_svg->render(&painter, QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural));
        } else {
            const QPixmap scaled = m_pixmap.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        }
        if (m_tint.isValid()) {
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(rect(), m_tint);
        }
    }
    QPainter(this).drawImage(0, 0, image);
}
