#pragma once

#include <QGuiApplication>
#include <QPointingDevice>
#include <QStyleHints>
#include <QTest>
#include <QWidget>

// A finger on the touch screen: taps go through the window as the
// platform's touch events, and Qt makes the mouse events of them. The
// events carry the time they are made at.
namespace Finger {

// The one touch screen of the tests.
inline QPointingDevice* screen()
{
    static QPointingDevice* const device = QTest::createTouchDevice();
    return device;
}

// A tap at a point of widget.
inline void tapAt(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    const QPoint point = widget->mapTo(window, at);
    QTest::touchEvent(window, screen()).press(0, point, window);
    QTest::touchEvent(window, screen()).release(0, point, window);
}

// A tap at widget's centre.
inline void tap(QWidget* widget)
{
    tapAt(widget, widget->rect().center());
}

// The system's double-click interval and a margin: a tap after it starts
// a gesture of its own.
inline void waitOutTheGesture()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
}

}
