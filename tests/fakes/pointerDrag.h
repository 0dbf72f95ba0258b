#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QWindow;

// A drag of a finger on a touch screen or of the mouse over a widget, as a
// user makes it, stamped with the time: pressed at a point, moved a step a
// frame, let go. The point is widget's at each step: to hold it still on
// the screen while what lies under it moves, give the window.
class PointerDrag
{
public:
    enum class Pointer { finger, mouse };

    // Presses at (in widget's coordinates).
    PointerDrag(QWidget* widget, QPoint at, Pointer pointer);
    // Moves by in steps of at most 20 px, one a frame.
    void moveBy(QPoint by);
    // Lets go where the pointer stands.
    void release();

    // A press let go where it was made.
    static void tap(QWidget* widget, QPoint at, Pointer pointer);
    // A tap at widget's centre.
    static void tap(QWidget* widget, Pointer pointer);
    // A press moved by and let go.
    static void drag(QWidget* widget, QPoint at, QPoint by, Pointer pointer);
    // Waits out the system's double-click interval and a margin: a tap after
    // it starts a gesture of its own.
    static void waitOutTheGesture();

private:
    void send(QEvent::Type type);
    // Stamped with the time.
    static void sendMouse(QWindow* window, QEvent::Type type, QPoint at);
    static void sendMouseNow(QWindow* window, QEvent::Type type, QPoint at);
    static void sendTouch(QWidget* window, QEvent::Type type, QPoint at);

    QPointer<QWidget> m_widget;
    QPoint m_at;
    Pointer m_pointer;
};
