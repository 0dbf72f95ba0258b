/*
 * Creates the application object and queues the asynchronous start-up for the first pass of the
 * event loop. It holds the root window in runMyApp until the loop ends. startUp prepares push
 * handling on phones, loads the translations and makes the root, and showRoot then picks how the
 * root appears.
 */
#include "myAppStart.h"

#include "core/updateFolders.h"
#include "localizations/lang.h"
#include "myApp.h"
#include "notification/firebaseUtils.h"
#include "platform/platform.h"
#include "platform/pushService.h"
#include "platform/windowControl.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

static void showRoot(MyApp& root, QSize windowSize)
{
    if (Platform::isMobile() || windowSize.isValid()) {
        // A phone without a valid size is shown at whatever size it has, with no resize.
        if (windowSize.isValid())
            root.resize(windowSize);
        root.show();
        return;
    }
    // Desktop: no title bar, full screen, once the window can be shown.
    WindowControl& window = WindowControl::instance();
    window.attach(&root);
    window.setTitleBarHidden(true);
    window.setFullScreen(true);
}

// The start-up steps after the toolkit is ready, each awaited in turn.
static QCoro::Task<void> startUp(std::unique_ptr<MyApp>& root, QSize windowSize)
{
    if (Platform::isMobile()) {
        co_await FirebaseUtils::init();
        PushService::onBackgroundMessage = &MyApp::firebaseMessagingBackgroundHandler;
    }
    UpdateFolders::removeLeftovers();
    const std::optional<TranslationTables> tables = co_await initializeI18n();
    // Without tables, the root is never made and the loop exits with code 1.
    if (!tables) {
        QTextStream(stderr) << "kelvaro: the translation tables are missing" << Qt::endl;
        QCoreApplication::exit(1);
        co_return;
    }
    root = std::make_unique<MyApp>(*tables);
    showRoot(*root, windowSize);
}

int runMyApp(int argc, char* argv[], QSize windowSize)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    std::unique_ptr<MyApp> root;
    // The zero timer lets startUp await inside the running event loop. root is captured by
    // reference and lives on this stack, so the window lasts until exec returns.
    QTimer::singleShot(0, [&root, windowSize] { startUp(root, windowSize); });
    return app.exec();
}
