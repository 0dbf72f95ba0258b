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
    bool hasImage() const { return !m_pixmap.isNull() || m_svg; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load(QString url);

    QPixmap m_pixmap;
    QSvgRenderer* m_svg = nullptr;
    Corners m_corners;
    QColor m_tint;
    QString m_url;
};
