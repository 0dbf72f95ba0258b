#pragma once

#include "components/navigator.h"
#include "fakes/demoStack.h"

#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// A demo mode walked as its user does, on the demo's own backend (one per
// test class): taps and keys typed one by one on what the top route
// shows. Each step is checked whole, by the screen check and the
// accessible tree; a request that no route of the demo answers is a fault.
class DemoWalk
{
public:
    // Starts the demo world as scripts/demo.sh does for mode; the pictures
    // of faulty steps go to <build>/demo-walks/.
    [[nodiscard]] bool start(QByteArrayView mode);

    DemoStack& stack() { return m_stack; }

    // A row's walk over the shown window and its navigator.
    void begin(QWidget* window, Navigator* navigator);
    QWidget* window() const { return m_window; }
    Navigator* navigator() const { return m_navigator; }

    // The last visible widget of that name on the top route, waiting a while
    // for it to show; null when none shows.
    QWidget* shown(const QString& name, int ms = 8000) const;
    // The top route when it is a T, else its last visible T.
    template <class T>
    T* shown(int ms = 8000) const
    {
        T* found = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            QWidget* route = m_navigator->topRoute();
            found = qobject_cast<T*>(route);
            for (T* widget : route->findChildren<T*>())
                if (!found && widget->isVisible())
                    found = widget;
            return found != nullptr;
        }, ms));
        if (!found && ms > 0)
            qWarning("no %s shown; on top: %s", T::staticMetaObject.className(), qPrintable(topRoute()));
        return found;
    }

    // The top route's name and the texts it shows.
    QString topRoute() const;
    // A click on the middle of widget (a fault when it is missing).
    bool tap(QWidget* widget, const QString& what);
    bool tap(const QString& name) { return tap(shown(name), name); }
    // Focuses editor and types text a key at a time.
    static void type(QWidget* editor, const QString& text);
    // Takes what editor holds away, as select-all and backspace do.
    static void clear(QLineEdit* editor);
    void pressEscape() const;
    // A tap on the barrier beside a dialog or sheet, at the window's top left.
    void tapBarrier() const;
    // The loading dialog once it shows the server's message, checked as
    // step and left by its close button.
    void refusal(const QString& step, const QString& message);
    // From the settings tab's login button, phone and the demo password
    // typed, until the login page has gone.
    void signIn(const QString& phone);
    // The language changed once as its user does: openers tapped in turn
    // open the language sheet, then a tap on English (on Mongolian when
    // English is current) and one beside the sheet. Both steps are checked
    // whole and fail on a text or name still in the language left.
    void changeLanguage(const QString& step, const QStringList& openers);

    // Once the window is still and its shown pictures have come, the screen
    // check and the accessible tree of the whole window add their faults as
    // <step>-<w>x<h>; so does each request no route answered since the last
    // step.
    void step(const QString& name);
    void fault(const QString& text) { m_faults << text; }
    // Fails the running test with every fault of the walk.
    void expectNoFaults();

private:
    void takeUnrouted();

    DemoStack m_stack;
    QDir m_folder;
    QWidget* m_window = nullptr;
    Navigator* m_navigator = nullptr;
    QStringList m_faults;
    qsizetype m_unroutedSeen[4] {};
};
