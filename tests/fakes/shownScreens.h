#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

// Every window a test shows is checked as the test leaves it: the screen
// check and the accessible tree of whatever it shows then, routes, sheets
// and dialogs alike. The kit's test window checks itself as it goes; any
// other window a test shows has a Guard made right after it. A window
// that closes unchecked fails the running test.
class ShownScreens
{
public:
    // Watches the application's windows; the test main does it once.
    static void install();

    // Checks window as the test leaves it, once what moves by itself has
    // come to rest; a fault fails the running test, the marked picture in
    // screen-faults/ of the build folder. A test that failed already is
    // not checked again.
    static void checkAtEnd(QWidget* window);

    // A window that shows faults on purpose, to test the check itself.
    static void leaveUnchecked(QWidget* window);

    // Windows that closed unchecked outside any test function, taken.
    static QStringList takeStrays();

    // Checks its window as it goes, before the window does.
    class Guard
    {
    public:
        explicit Guard(QWidget* window)
            : m_window(window)
        {
        }
        ~Guard() { checkAtEnd(m_window); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        QPointer<QWidget> m_window;
    };
};

// A window a test owns and shows, as a std::unique_ptr that checks it whole
// before it goes: when replaced, reset or destroyed.
template <class W>
class ShownWindow
{
public:
    ShownWindow() = default;
    ~ShownWindow() { reset(); }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    ShownWindow& operator=(std::unique_ptr<W> window)
    {
        reset(window.release());
        return *this;
    }

    void reset(W* window = nullptr)
    {
        if (m_window)
            ShownScreens::checkAtEnd(m_window.get());
        m_window.reset(window);
    }

    W* get() const { return m_window.get(); }
    W* operator->() const { return m_window.get(); }
    W& operator*() const { return *m_window; }
    explicit operator bool() const { return bool(m_window); }

private:
    std::unique_ptr<W> m_window;
};
