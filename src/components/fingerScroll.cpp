#include "components/fingerScroll.h"

#include <QAbstractScrollArea>
#include <QScroller>

void followFinger(QAbstractScrollArea* area)
{
    QWidget* viewport = area->viewport();
    // A finger's touches reach the kit as the mouse events Qt makes of them.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant stop = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, stop);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, stop);
    scroller->setScrollerProperties(properties);
}
