/*
 * Starts the whole app in a shown window on a temporary preference store and image cache, with a
 * fixed clock. The constructor only clears the shared sign-in, member and loading state. start()
 * sets the platform and writes the language and onboarding flag into preferences before MyApp is
 * constructed, then sizes, shows and activates it. The destructor stops the payment and chef hub
 * links before the app goes, then puts platform and language back to linux and "mn", so the next
 * test begins alike.
 */
#pragma once

#include "fakes/shownScreens.h"
#include "components/kitFixture.h"
#include "components/loading.h"
#include "core/imageCache.h"
#include "core/preferences.h"
#include "core/screenSize.h"
#include "fakes/fixedClock.h"
#include "myApp.h"
#include "platform/platform.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "providers/splashProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

// The app as scripts/demo.sh starts it, on a fresh store and image cache,
// with the clock at noon today.
struct DemoApp
{
    QTemporaryDir dir;
    // Every time the app reads comes from this clock, pinned to 12:00 on the day the test runs.
    FixedClock clock { QDateTime(QDate::currentDate(), QTime(12, 0)) };
    ShownWindow<MyApp> app;
    // Started in start() just before MyApp is built, so its elapsed time counts from the app's
    // construction.
    QElapsedTimer timer;

    DemoApp()
    {
        Preferences::setPath(dir.filePath(QStringLiteral("preferences.ini")));
        ImageCache::setFolder(dir.filePath(QStringLiteral("cache")));
        Utils::token.clear();
        DataProvider::instance().removeMember();
        Loading::instance().clear();
    }

    ~DemoApp()
    {
        // Hub links are dropped while the app and its pages still exist; the chef hub connection
        // may be absent, hence the check.
        PaymentHub::instance().disconnect();
        if (ChefHub::instance().connection())
            ChefHub::instance().connection()->stop();
        app.reset();
        ScreenSize::setMainWindow(nullptr);
        KitWindow::settle();
        Utils::token.clear();
        DataProvider::instance().removeMember();
        // These three restore what start() or a test may have changed on singletons that outlive
        // this object.
        Platform::set(PlatformKind::linux);
        Lang::instance().setLanguage(QStringLiteral("mn"));
        Utils::language = QStringLiteral("mn");
    }

    Navigator* navigator() const { return app->navigator(); }

    // Shown at size in language, its onboarding seen unless firstRun.
    void start(PlatformKind platform, QSize size, const QString& language, bool firstRun = false)
    {
        Platform::set(platform);
        SplashProvider::instance().init();
        // Both preference writes are checked, since a failed write would leave the app starting
        // with the previous language or onboarding state.
        QVERIFY(Preferences::instance().setText(QStringLiteral("language"), language));
        if (!firstRun)
            QVERIFY(Preferences::instance().setBoolean(QStringLiteral("isFirst"), false));
        timer.start();
        // The translations are awaited synchronously and dereferenced, so initializeI18n must
        // yield tables or the test crashes here.
        app = std::make_unique<MyApp>(*QCoro::waitFor(initializeI18n()));
        app->resize(size);
        app->show();
        // Made the active window so key clicks and focus go to the app rather than to no window.
        QApplication::setActiveWindow(app.get());
    }
};
