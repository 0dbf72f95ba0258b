#include "components/fingerScroll.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPointer>
#include <QScroller>

// The pressed row, or the first of its parents that takes the release, is
// let go far off itself. The release goes to the widgets themselves: sent
// through the application, the scroller would take it for the finger's.
static void letGo(QWidget* pressed, QWidget* viewport)
{
    const QPointF far(-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX);
    for (QWidget* widget = pressed; widget && widget != viewport; widget = widget->parentWidget()) {
        QMouseEvent release(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        static_cast<QObject*>(widget)->event(&release);
        if (release.isAccepted())
            return;
    }
}

static const char* const ownDragsProperty = "kelvaroOwnDrags";

void keepOwnDrags(QWidget* widget)
{
    widget->setProperty(ownDragsProperty, true);
}

static bool takesOwnDrags(const QWidget* pressed, const QWidget* viewport)
{
    for (const QWidget* widget = pressed; widget && widget != viewport; widget = widget->parentWidget())
        if (widget->property(ownDragsProperty).toBool())
            return true;
    return false;
}

// Keeps the row a press in viewport fell on, from the scroller's asking
// whether it may start there, and lets it go once the press drags. A press
// on a widget that takes its own drags starts no scroll.
class PressedRow : public QObject
{
public:
    explicit PressedRow(QWidget* viewport)
        : QObject(viewport)
        , m_viewport(viewport)
    {
        viewport->installEventFilter(this);
    }

    void dragged() { letGo(std::exchange(m_pressed, nullptr), m_viewport); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ScrollPrepare)
            return QObject::eventFilter(watched, event);
        m_pressed = m_viewport->childAt(static_cast<QScrollPrepareEvent*>(event)->startPos().toPoint());
        if (!takesOwnDrags(m_pressed, m_viewport))
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }

private:
    QWidget* m_viewport;
    QPointer<QWidget> m_pressed;
};

void followFinger(QAbstractScrollArea* area)
{
    QWidget* viewport = area->viewport();
    // A finger's touches reach the kit as the mouse events Qt makes of them.
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport);
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    const QVariant stop = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, stop);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, stop);
    scroller->setScrollerProperties(properties);
    auto* pressed = new PressedRow(viewport);
    QObject::connect(scroller, &QScroller::stateChanged, pressed, [pressed](QScroller::State state) {
        if (state == QScroller::Dragging)
            pressed->dragged();
    });
}
