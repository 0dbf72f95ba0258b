#include "components/inkTile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

InkTile::InkTile(QWidget* parent)
    : QWidget(parent)
{
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(500);
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        if (!m_onLongPress)
            return;
        m_longPressed = true;
        m_onLongPress();
    });
}

void InkTile::setFill(const QColor& fill)
{
    m_fill = fill;
    update();
}

void InkTile::setCorners(const Corners& corners)
{
    m_corners = corners;
    update();
}

void InkTile::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = roundedPath(fillArea(), m_corners);
    painter.fillPath(shape, m_fill);
    if (m_pressed)
        painter.fillPath(shape, QColor(0, 0, 0, 31));
}

void InkTile::mousePressEvent(QMouseEvent* event)
{
    if (!m_onTap && !m_onLongPress) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_longPress.start();
    update();
}

void InkTile::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    m_longPress.stop();
    update();
    if (!m_longPressed && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
