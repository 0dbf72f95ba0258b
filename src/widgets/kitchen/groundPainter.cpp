/*
 * Fills the whole widget with the colour on each paint event, then returns false so the event goes
 * on and the widget paints over that ground.
 */
#include "widgets/kitchen/groundPainter.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

GroundPainter::GroundPainter(const QColor& color, QWidget* widget)
    : QObject(widget)
    , m_color(color)
{
    widget->installEventFilter(this);
}

bool GroundPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        auto* widget = static_cast<QWidget*>(watched);
        QPainter painter(widget);
        painter.fillRect(widget->rect(), m_color);
    }
    return false;
}
