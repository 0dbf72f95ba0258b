/*
 * Drives WindowControl on a real widget, then checks that a RecordingWindowControl takes over
 * WindowControl::instance while it exists. A ShownScreens::Guard is held for the window from the
 * moment it is shown until the test ends.
 */
#include "fakes/shownScreens.h"
#include "fakes/recordingWindowControl.h"
#include "testRegistry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

// The platform's window control on a real (offscreen) window.
class TestWindowControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actsOnTheAttachedWindow()
    {
        QWidget window;
        WindowControl control;
        // Before attach there is no window: isFullScreen reports false, and setFullScreen(true)
        // must do no harm.
        QVERIFY(!control.isFullScreen());
        control.setFullScreen(true);
        control.attach(&window);
        window.show();
        const ShownScreens::Guard checked(&window);
        control.setTitleBarHidden(true);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        // Once attached, full-screen changes act on the window and are reported back by
        // isFullScreen.
        control.setFullScreen(true);
        QVERIFY(control.isFullScreen());
        control.setFullScreen(false);
        QVERIFY(!control.isFullScreen());
        control.setTitleBarHidden(false);
        QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
        const QSize screen = control.screenSize();
        QCOMPARE(screen, QGuiApplication::primaryScreen()->size());
        // Half the screen width and 56 px less than its height; on a 1920x1080 screen that is
        // 960x1024.
        control.setSize(QSize(screen.width() / 2, screen.height() - 56));
        QCOMPARE(window.size(), QSize(screen.width() / 2, screen.height() - 56));
        control.center();
        // The frame, not just the client area, is centred within the available geometry rather
        // than the full screen.
        QCOMPARE(window.frameGeometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
    }

    void recordingControlStandsIn()
    {
        RecordingWindowControl fake;
        // Constructing the fake is enough to redirect instance to it.
        QCOMPARE(&WindowControl::instance(), &fake);
        WindowControl::instance().setFullScreen(false);
        WindowControl::instance().setSize(QSize(1280, 744));
        QCOMPARE(fake.calls, (QStringList {"fullScreen off", "size 1280x744"}));
        // The fake answers isFullScreen with false after being told to turn full screen off.
        QVERIFY(!WindowControl::instance().isFullScreen());
    }
};

KELVARO_TEST(TestWindowControl)
#include "tst_windowControl.moc"
