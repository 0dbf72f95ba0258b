#pragma once

#include <QPointer>
#include <QSize>
#include <QWidget>

// The desktop window of the program: full screen, title bar, size and
// place. Acts on the window attached by the entry point.
class WindowControl
{
public:
    virtual ~WindowControl() = default;

    void attach(QWidget* window) { m_window = window; }
    QWidget* window() const { return m_window; }

    virtual bool isFullScreen() const;
    virtual void setFullScreen(bool fullScreen);
    virtual void setTitleBarHidden(bool hidden);
    virtual void setSize(QSize size);
    // Centres the window on its screen.
    virtual void center();
    // The size of the window's screen.
    virtual QSize screenSize() const;

    static WindowControl& instance();
    // Installs another control; nullptr restores the platform's. Not owned.
    static void setInstance(WindowControl* control);

private:
    QPointer<QWidget> m_window;
};
