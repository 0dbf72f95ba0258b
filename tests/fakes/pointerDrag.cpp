#include "fakes/pointerDrag.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <algorithm>
#include <functional>

static QPointingDevice* touchScreen()
{
    static QPointingDevice* device = QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen);
    return device;
}

PointerDrag::PointerDrag(QWidget* widget, QPoint at, Pointer pointer)
    : m_widget(widget)
    , m_at(at)
    , m_pointer(pointer)
{
    send(QEvent::MouseButtonPress);
}

// Both pointers go through the window, as a person's do: the press reaches
// whatever lies under it, the row of a list included.
void PointerDrag::send(QEvent::Type type)
{
    if (!m_widget)
        return;
    QWidget* window = m_widget->window();
    const QPoint at = m_widget->mapTo(window, m_at);
    if (m_pointer == Pointer::mouse)
        sendMouse(window->windowHandle(), type, at);
    else
        sendTouch(window, type, at);
}

// QTest stamps a mouse event a millisecond after the one before it, and
// jumps a double-click interval after each release, so that no two clicks
// make a double click. Here the mouse is stamped with the time, as a
// person's is: taps closer than the interval make one. The jump after a
// release of ours is taken back, but not one after QTest's own clicks.
static void stampWithTheTime(const std::function<void()>& send)
{
    static QElapsedTimer clock;
    static qint64 offset = 0;
    // lastMouseTimestamp as our last event left it, and QTest's jump after it.
    static int ours = -1;
    static int jump = 0;
    if (!clock.isValid())
        clock.start();
    const int floor = QTest::lastMouseTimestamp == ours ? ours - jump : QTest::lastMouseTimestamp;
    qint64 stamp = clock.elapsed() + offset;
    if (stamp <= floor) {
        offset += floor + 1 - stamp;
        stamp = floor + 1;
    }
    // QTest adds a millisecond before it stamps.
    QTest::lastMouseTimestamp = int(stamp) - 1;
    send();
    ours = QTest::lastMouseTimestamp;
    jump = ours - int(stamp);
}

void PointerDrag::sendMouse(QWindow* window, QEvent::Type type, QPoint at)
{
    stampWithTheTime([window, type, at] { sendMouseNow(window, type, at); });
}

void PointerDrag::sendMouseNow(QWindow* window, QEvent::Type type, QPoint at)
{
    if (type == QEvent::MouseButtonPress)
        QTest::mousePress(window, Qt::LeftButton, {}, at);
    else if (type == QEvent::MouseMove)
        QTest::mouseMove(window, at);
    else
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
}

void PointerDrag::sendTouch(QWidget* window, QEvent::Type type, QPoint at)
{
    if (type == QEvent::MouseButtonPress)
        QTest::touchEvent(window, touchScreen()).press(0, at, window);
    else if (type == QEvent::MouseMove)
        QTest::touchEvent(window, touchScreen()).move(0, at, window);
    else
        QTest::touchEvent(window, touchScreen()).release(0, at, window);
}

void PointerDrag::moveBy(QPoint by)
{
    const int steps = std::max(1, (std::max(std::abs(by.x()), std::abs(by.y())) + 19) / 20);
    const QPoint from = m_at;
    for (int step = 1; step <= steps; ++step) {
        QTest::qWait(16);
        m_at = from + by * step / steps;
        send(QEvent::MouseMove);
    }
}

void PointerDrag::release()
{
    send(QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
}

void PointerDrag::tap(QWidget* widget, QPoint at, Pointer pointer)
{
    PointerDrag(widget, at, pointer).release();
}

void PointerDrag::tap(QWidget* widget, Pointer pointer)
{
    tap(widget, widget->rect().center(), pointer);
}

void PointerDrag::drag(QWidget* widget, QPoint at, QPoint by, Pointer pointer)
{
    PointerDrag held(widget, at, pointer);
    held.moveBy(by);
    held.release();
}

void PointerDrag::waitOutTheGesture()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
}
