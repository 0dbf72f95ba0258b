/*
 * Checks on the SplashProvider singleton that each of four setters emits changed once, and that
 * init restores the loading state. The logo size and top are taken from a 1000 × 500 main window
 * given to ScreenSize.
 */
#include "core/screenSize.h"
#include "providers/splashProvider.h"
#include "testRegistry.h"

#include <QSignalSpy>
#include <QTest>

class TestSplashProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachOperationNotifiesOnceAndInitRestores()
    {
        QWidget window;
        window.resize(1000, 500);
        ScreenSize::setMainWindow(&window);
        SplashProvider& splash = SplashProvider::instance();
        QSignalSpy changed(&splash, &SplashProvider::changed);

        splash.setMessage(QStringLiteral("Салбарын мэдээлэл тохируулж байна"));
        splash.setStopProgress();
        splash.setData();
        splash.setIsLoading();
        QCOMPARE(changed.count(), 4);
        QCOMPARE(splash.logoSize, 100.0);
        QCOMPARE(splash.logoTop, 64.0);
        QVERIFY(splash.hideBottom && splash.stopProgress && !splash.isLoading);

        splash.init();
        QCOMPARE(changed.count(), 5);
        QVERIFY(splash.isLoading && !splash.stopProgress && !splash.hideBottom);
        QCOMPARE(splash.message, QString());
        QCOMPARE(splash.logoSize, 200.0);
        // A 200 logo centred in the 500-high window sits at (500 − 200) / 2 = 150, less 56, which
        // is 94.
        QCOMPARE(splash.logoTop, (500 - 200) / 2.0 - 56);
        ScreenSize::setMainWindow(nullptr);
    }
};

KELVARO_TEST(TestSplashProvider)
#include "tst_splashProvider.moc"
