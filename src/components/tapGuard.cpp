/*
 * Filters every application event and swallows presses inside the navigator, with their releases,
 * when they belong to a quick tap run. eventFilter stamps each press and release in m_lastDevice
 * and m_lastTime. routeChanged copies that stamp into the guard, which holdsForRoute measures
 * against. holdsForRow compares each press with the spot and widget where its run began.
 */
#include "components/tapGuard.h"

#include "components/navigator.h"

#include <QApplication>
#include <QInputEvent>
#include <QPointingDevice>
#include <QStyleHints>

static bool isPress(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || type == QEvent::TouchBegin;
}

static bool isRelease(QEvent::Type type)
{
    return type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd;
}

// Whether press comes within the double-click interval after since, from device.
static bool isWithinInterval(const QPointerEvent& press, const QInputDevice* device, quint64 since)
{
    // The >= test stops the unsigned subtraction from wrapping. The device must match and be
    // non-null: with a 500 ms interval, since + 499 is within.
    return device && press.device() == device && press.timestamp() >= since
        && press.timestamp() - since < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

static QPointF spotOf(const QPointerEvent& event)
{
    return event.points().isEmpty() ? QPointF() : event.points().constFirst().globalPosition();
}

static bool isNear(QPointF spot, QPointF other, int distance)
{
    return QLineF(spot, other).length() <= distance;
}

// The widget a press at spot lands on, in watched's window.
static QWidget* widgetUnder(const QWidget* watched, QPointF spot)
{
    QWidget* window = watched->window();
    QWidget* under = window->childAt(window->mapFromGlobal(spot).toPoint());
    // Where no child lies under the spot, the window itself is the target.
    return under ? under : window;
}

TapGuard::TapGuard(Navigator* navigator)
    : QObject(navigator)
    , m_navigator(navigator)
{
    qApp->installEventFilter(this);
    connect(navigator, &Navigator::routesChanged, this, &TapGuard::routeChanged);
}

bool TapGuard::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = isPress(event->type());
    // Only presses and releases inside the navigator are judged; every other event passes
    // untouched and leaves the stamps alone.
    if ((!press && !isRelease(event->type())) || !isInside(watched))
        return false;
    const auto& input = static_cast<const QPointerEvent&>(*event);
    // A release repeats its press's verdict from m_holding and m_holdingForRoute, then clears both
    // for the next press.
    const bool forRoute = press ? holdsForRoute(input) : m_holdingForRoute;
    const bool held = press ? holdsForRow(input, static_cast<const QWidget*>(watched)) || forRoute : m_holding;
    m_holding = press && held;
    m_holdingForRoute = press && forRoute;
    // Stamped whether held or not, so the interval always runs from the latest press or release.
    m_lastDevice = input.device();
    m_lastTime = input.timestamp();
    if (!held)
        return false;
    // A run of taps is one gesture: each press held for a route and its release carry the guard on.
    if (forRoute)
        m_guardTime = m_lastTime;
    event->accept();
    return true;
}

void TapGuard::routeChanged()
{
    m_guardDevice = m_lastDevice;
    m_guardTime = m_lastTime;
}

bool TapGuard::holdsForRoute(const QPointerEvent& press) const
{
    return isWithinInterval(press, m_guardDevice, m_guardTime);
}

bool TapGuard::holdsForRow(const QPointerEvent& press, const QWidget* watched)
{
    const QPointF spot = spotOf(press);
    QWidget* under = widgetUnder(watched, spot);
    if (!continuesRun(press, spot)) {
        // A new run starts here: this press is never held for its row, and it records the widget
        // that later presses must find.
        m_run = Run { .spot = spot, .first = under };
        return false;
    }
    // If the first widget has been destroyed, the QPointer is null and every later press of the
    // run is held.
    return !m_run.first || under != m_run.first;
}

bool TapGuard::continuesRun(const QPointerEvent& press, QPointF spot) const
{
    if (!isWithinInterval(press, m_lastDevice, m_lastTime))
        return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool touch = press.pointingDevice() && press.pointingDevice()->type() == QInputDevice::DeviceType::TouchScreen;
    return isNear(spot, m_run.spot, touch ? hints->touchDoubleTapDistance() : hints->mouseDoubleClickDistance());
}

bool TapGuard::isInside(const QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    return widget == m_navigator || m_navigator->isAncestorOf(widget);
}
