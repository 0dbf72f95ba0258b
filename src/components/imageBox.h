#pragma once

#include "core/styles.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QSvgRenderer;

// An image that covers its box, clipped to rounded corners: a raster or
// SVG asset, or a network image through the image cache. Without a source it stays empty.
class ImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit ImageBox(QWidget* parent = nullptr);

    void setAsset(const QString& path);
    void setUrl(const QString& url);
    void setCorners(const Corners& corners);
    void setTint(const QColor& tint);
    bool hasImage() const { return !m_pixmap.isNull() || showsSvg(); }
    // An asset or an address was given, so an image is to come.
    bool hasSource() const { return !m_asset.isEmpty() || !m_url.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load(QString url);
    // The image covering the box, clipped and tinted, drawn once per look
    // and size; boxes showing the same asset at one size share it.
    QPixmap frame();
    QPixmap drawFrame();
    QString frameKey() const;
    bool showsSvg() const { return m_asset.endsWith(QLatin1String(".svg")); }

    QPixmap m_pixmap;
    QString m_asset;
    QPixmap m_frame;
    QString m_frameKey;
    // Read on the first frame that is not shared yet.
    QSvgRenderer* m_svg = nullptr;
    Corners m_corners;
    QColor m_tint;
    QString m_url;
};
