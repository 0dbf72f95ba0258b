/*
 * Applies full screen, frame, size and position to the attached window. Each call does nothing
 * while no window is attached. The screen used is the window's own, or else the primary one.
 */
#include "platform/windowControl.h"

#include <QGuiApplication>
#include <QScreen>

static WindowControl* installedWindowControl = nullptr;

WindowControl& WindowControl::instance()
{
    static WindowControl platform;
    return installedWindowControl ? *installedWindowControl : platform;
}

void WindowControl::setInstance(WindowControl* control)
{
    installedWindowControl = control;
}

static QScreen* screenOf(const QWidget* window)
{
    return window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

bool WindowControl::isFullScreen() const
{
    return m_window && m_window->isFullScreen();
}

void WindowControl::setFullScreen(bool fullScreen)
{
    if (!m_window)
        return;
    if (fullScreen) {
        // The window is first spread over its screen's whole geometry, then switched to full
        // screen.
        m_window->setGeometry(screenOf(m_window)->geometry());
        m_window->showFullScreen();
    } else {
        m_window->showNormal();
    }
}

void WindowControl::setTitleBarHidden(bool hidden)
{
    if (!m_window)
        return;
    const bool shown = m_window->isVisible();
    m_window->setWindowFlag(Qt::FramelessWindowHint, hidden);
    // Changing the flags hides a shown window.
    if (shown)
        m_window->show();
}

void WindowControl::setSize(QSize size)
{
    if (m_window)
        m_window->resize(size);
}

void WindowControl::center()
{
    if (!m_window)
        return;
    QRect frame = m_window->frameGeometry();
    // The frame geometry counts the title bar, and the available geometry leaves out panels and
    // docks, so the whole window is centred in the usable area.
    frame.moveCenter(screenOf(m_window)->availableGeometry().center());
    m_window->move(frame.topLeft());
}

QSize WindowControl::screenSize() const
{
    QScreen* screen = screenOf(m_window);
    // The full screen size, panels included; an empty size when there is no screen at all.
    return screen ? screen->size() : QSize();
}
