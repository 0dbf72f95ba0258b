/*
 * Swallows presses and releases inside the navigator that follow a route change too closely. When
 * the routes change, the device and time of the last press or release inside are noted. A new
 * press from that device within the double-click interval is eaten, and so is its release.
 */
#include "components/routeTapGuard.h"

#include "components/navigator.h"

#include <QApplication>
#include <QInputEvent>
#include <QStyleHints>

static bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin;
}

static bool isRelease(QEvent::Type type)
{
    return type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd;
}

RouteTapGuard::RouteTapGuard(Navigator* navigator)
    : QObject(navigator)
    , m_navigator(navigator)
{
    qApp->installEventFilter(this);
    connect(navigator, &Navigator::routesChanged, this, &RouteTapGuard::routeChanged);
}

bool RouteTapGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = isPress(event->type());
    if ((!press && !isRelease(event->type())) || !isInside(watched))
        return false;
    const auto& input = static_cast<const QInputEvent&>(*event);
    // A release is swallowed only if its press was; m_holding carries that from the press to the
    // release.
    const bool held = press ? holds(input) : m_holding;
    m_holding = press && held;
    // Every press or release inside is recorded, held or not, so that routeChanged picks up the
    // tap that caused the change.
    m_lastDevice = input.device();
    m_lastTime = input.timestamp();
    if (!held)
        return false;
    // A run of taps is one gesture: each held press and its release carry the guard on.
    m_guardTime = m_lastTime;
    event->accept();
    return true;
}

void RouteTapGuard::routeChanged()
{
    m_guardDevice = m_lastDevice;
    m_guardTime = m_lastTime;
}

bool RouteTapGuard::holds(const QInputEvent& press) const
{
    // A press needs a recorded device to be held. One from another device, or stamped before the
    // guard time, passes.
    if (!m_guardDevice || press.device() != m_guardDevice || press.timestamp() < m_guardTime)
        return false;
    // For example, with a 400 ms interval, a press 250 ms after the guard time is held, while one
    // at 450 ms passes.
    return press.timestamp() - m_guardTime < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool RouteTapGuard::isInside(const QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget == m_navigator || m_navigator->isAncestorOf(widget);
}
