#pragma once

#include "components/navigator.h"

#include <QApplication>
#include <QInputEvent>
#include <QStyleHints>

// Keeps the rest of a tap gesture out of the route that the gesture opened
// or closed: a press within the double-click interval of the last press or
// release before a route changed reaches nothing in the navigator, nor does
// its release, so a double tap never answers the question its first tap
// opened. A deliberate tap after the interval goes through. Times are the
// events' own, compared for one device only: each device keeps its clock.
class RouteTapGuard : public QObject
{
public:
    explicit RouteTapGuard(Navigator* navigator)
        : QObject(navigator)
        , m_navigator(navigator)
    {
        qApp->installEventFilter(this);
        connect(navigator, &Navigator::routesChanged, this, &RouteTapGuard::routeChanged);
    }

    // Sees an event at each widget it propagates to: the same time decides the same.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool press = isPress(event->type());
        if ((!press && !isRelease(event->type())) || !isInside(watched))
            return false;
        const auto& input = static_cast<const QInputEvent&>(*event);
        const bool held = press ? holds(input) : m_holding;
        m_holding = press && held;
        m_lastDevice = input.device();
        m_lastTime = input.timestamp();
        if (held)
            event->accept();
        return held;
    }

private:
    static bool isPress(QEvent::Type type)
    {
        return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin;
    }

    static bool isRelease(QEvent::Type type) { return type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd; }

    void routeChanged()
    {
        m_guardDevice = m_lastDevice;
        m_guardTime = m_lastTime;
    }

    bool holds(const QInputEvent& press) const
    {
        if (!m_guardDevice || press.device() != m_guardDevice || press.timestamp() < m_guardTime)
            return false;
        return press.timestamp() - m_guardTime < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    }

    bool isInside(const QObject* watched) const
    {
        if (!watched->isWidgetType())
            return false;
        const auto* widget = static_cast<const QWidget*>(watched);
        return widget == m_navigator || m_navigator->isAncestorOf(widget);
    }

    Navigator* m_navigator;
    // The last press or release that reached the navigator.
    const QInputDevice* m_lastDevice = nullptr;
    quint64 m_lastTime = 0;
    // That one, when a route last changed.
    const QInputDevice* m_guardDevice = nullptr;
    quint64 m_guardTime = 0;
    // The press now down was held: its release is too.
    bool m_holding = false;
};
