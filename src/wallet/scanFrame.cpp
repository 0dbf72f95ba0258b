/*
 * Paints the latest camera picture across the widget, shades everything outside a centred square
 * and marks that square's corners in the accent colour.
 */
#include "wallet/scanFrame.h"

#include "core/styles.h"

#include <QPainter>
#include <QPainterPath>

ScanFrame::ScanFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScanFrame"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ScanFrame::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

QRect ScanFrame::square() const
{
    // The square is at most 300 pixels and fits the widget: a 400 by 250 widget gives a 250-pixel
    // square at (75, 0).
    const int edge = std::min({ side, width(), height() });
    return QRect((width() - edge) / 2, (height() - edge) / 2, edge, edge);
}

void ScanFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_picture.isNull())
        painter.drawImage(rect(), m_picture.scaled(size(), Qt::KeepAspectRatioByExpanding));
    const QRect hole = square();
    QPainterPath shade;
    shade.addRect(rect());
    // With the path's default odd-even fill, the inner square is left unshaded.
    shade.addRect(hole);
    painter.fillPath(shade, QColor(0, 0, 0, 140));
    painter.setPen(QPen(Styles::accent, 6, Qt::SolidLine, Qt::SquareCap));
    const int mark = 30;
    for (const QPoint corner : { hole.topLeft(), hole.topRight(), hole.bottomLeft(), hole.bottomRight() }) {
        // Strokes point inward: left corners draw right, right corners left, top corners down and
        // bottom corners up, each 30 pixels long.
        const int dx = corner.x() == hole.left() ? mark : -mark;
        const int dy = corner.y() == hole.top() ? mark : -mark;
        painter.drawLine(corner, corner + QPoint(dx, 0));
        painter.drawLine(corner, corner + QPoint(0, dy));
    }
}
