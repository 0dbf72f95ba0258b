#include "fakes/pointerDrag.h"

#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <algorithm>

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

void PointerDrag::send(QEvent::Type type)
{
    if (!m_widget)
        return;
    // Through the window, as the system sends them: the widget under the
    // point takes the press, and the release goes to it wherever it moved.
    QWidget* window = m_widget->window();
    const QPoint at = m_widget->mapTo(window, m_at);
    if (m_pointer == Pointer::mouse) {
        QWindow* handle = window->windowHandle();
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(handle, Qt::LeftButton, {}, at);
        else if (type == QEvent::MouseMove)
            QTest::mouseMove(handle, at);
        else
            QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        return;
    }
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
