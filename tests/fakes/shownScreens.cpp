/*
 * Tracks each top-level window a test shows until it has been through the screen check and the
 * accessible-tree check. An application-wide filter adds a window to the unchecked set on its
 * first Show and watches its destruction; checkAtEnd or leaveUnchecked take it out, so a window
 * destroyed while still in the set is reported. Outside a test function such reports wait in
 * strays for takeStrays.
 */
#include "shownScreens.h"

#include "components/accessibleTree.h"
#include "screenCheck.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The windows shown and not yet checked.
QSet<const QObject*>& unchecked()
{
    static QSet<const QObject*> windows;
    return windows;
}

QStringList& strays()
{
    static QStringList names;
    return names;
}

// Popups, tooltips, the desktop and splash screens are never tracked.
bool isWatched(const QWidget* widget)
{
    if (!widget->isWindow())
        return false;
    const Qt::WindowType type = widget->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

void closedUnchecked(const QString& name)
{
    const QString message = QStringLiteral("the window %1 went without its screen check: a test window is a KitWindow or a ShownWindow, or has a ShownScreens::Guard").arg(name);
    // Between test functions there is no test to fail, so the message is kept instead.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    else
        strays() << message;
}

// Keeps each window a test shows until it is checked; one destroyed
// before that fails the running test.
class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The contains test keeps a window shown twice from getting a second destroyed connection.
        if (event->type() != QEvent::Show || !watched->isWidgetType() || !isWatched(static_cast<QWidget*>(watched)) || unchecked().contains(watched))
            return false;
        unchecked().insert(watched);
        const QString name = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(watched->metaObject()->className()), watched->objectName());
        // The name is taken now, while the window's own class is still there.
        connect(watched, &QObject::destroyed, this, [name](QObject* window) {
            // remove is true only for a window never checked, so a checked one closes quietly.
            if (unchecked().remove(window))
                closedUnchecked(name);
        });
        return false;
    }
};

// Lets the window's own animations (slides, fades, switches) end, a
// second at most.
void awaitStill(const QWidget* window)
{
    // The result is ignored: an animation still running after a second does not stop the check.
    static_cast<void>(QTest::qWaitFor([window] {
        for (const QAbstractAnimation* animation : window->findChildren<QAbstractAnimation*>())
            if (animation->state() == QAbstractAnimation::Running)
                return false;
        return true;
    }, 1000));
    // Then what they and the last replies queued: layouts, deferred redraws.
    for (int i = 0; i < 3; ++i) {
        // A round can queue more work, such as a layout asking for a redraw, so three rounds let
        // such chains settle.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString checkName()
{
    QString name = QStringLiteral("%1-%2").arg(QString::fromLatin1(QTest::currentTestFunction()), QString::fromLatin1(QTest::currentDataTag()));
    // Runs of other characters become one underscore: "open" and "two rows" give "open-two_rows".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
    return name;
}

}

void ShownScreens::install()
{
    static Watcher* watcher = new Watcher(qApp);
    qApp->installEventFilter(watcher);
}

void ShownScreens::checkAtEnd(QWidget* window)
{
    // Null, already checked or hidden windows, a test already failed, and no running test all end
    // here without a check.
    if (!window || !unchecked().remove(window) || !window->isVisible() || QTest::currentTestFailed() || !QTest::currentTestFunction())
        return;
    awaitStill(window);
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../screen-faults"));
    folder.mkpath(QStringLiteral("."));
    QStringList faults;
    if (const QString screen = ScreenCheck::run(window, folder, checkName()); !screen.isEmpty())
        faults << screen;
    if (const QStringList tree = treeFaults(window); !tree.isEmpty())
        faults << QStringLiteral("accessible tree: ") + tree.join(QStringLiteral("; "));
    if (!faults.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("as the test leaves it: ") + faults.join(u'\n')), __FILE__, __LINE__);
}

void ShownScreens::leaveUnchecked(QWidget* window)
{
    unchecked().remove(window);
}

QStringList ShownScreens::takeStrays()
{
    // Hands back the messages and leaves the list empty, so each is reported once.
    return std::exchange(strays(), {});
}
