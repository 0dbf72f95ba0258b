#pragma once

#include <QString>
#include <QStringList>

class QObject;

// A desktop of its own for a test that reaches the program over the
// accessibility bus as a screen reader does: an X display (Xvfb) and a
// session bus, with the program's accessibility on. The test runs offscreen
// like the others; its function runs again inside such a session.
class ScreenReaderSession
{
public:
    // Whether this process runs inside a session.
    static bool inside();
    // Runs the test's current function, on its current data row, again in a
    // new session; whether that run passed (its output goes to the warnings
    // when it did not).
    static bool runCurrentTest(const QObject& test);
    // Waits for this program's shown node of role and name on the bus and
    // performs its action, as a screen reader does; the roles from the
    // program down to the node, empty when none showed (the reader's report
    // goes to the warnings).
    static QStringList perform(const QString& role, const QString& name, const QString& action);
    // Presses and releases the key of the X name (Return, space, Tab) on the
    // session's keyboard: through the X server, to the window with the X
    // input focus; whether it was sent.
    static bool press(const QString& key);
};
