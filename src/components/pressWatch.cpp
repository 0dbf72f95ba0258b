/*
 * An application-wide filter sets m_down on a press or double click inside the widget. It clears
 * the flag on the next release, ended touch or cancelled touch. Only a release that finds the flag
 * set queues onRelease.
 */
#include "components/pressWatch.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

PressWatch::PressWatch(QWidget* widget, std::function<void()> onRelease)
    : QObject(widget)
    , m_widget(widget)
    , m_onRelease(std::move(onRelease))
{
    qApp->installEventFilter(this);
}

bool PressWatch::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        m_down = m_down || isWithin(watched);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        // std::exchange reads and clears the flag in one step, so one press queues at most one
        // call.
        if (std::exchange(m_down, false))
            QTimer::singleShot(0, this, m_onRelease);
        break;
    default:
        break;
    }
    // No event is ever consumed; the filter only watches.
    return false;
}

bool PressWatch::isWithin(const QObject* watched) const
{
    return watched->isWidgetType() && (watched == m_widget || m_widget->isAncestorOf(static_cast<const QWidget*>(watched)));
}
