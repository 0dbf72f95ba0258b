#include "components/imageBox.h"
#include "fakes/demoStack.h"
#include "fakes/screenCheck.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "widgets/kitchen/chefOrderCompleted.h"
#include "widgets/kitchen/chefOrderIsReady.h"
#include "widgets/kitchen/chefOrderPaid.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/settings.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"
#include "widgets/demoApp.h"

#include <QCheckBox>
#include <QDir>
#include <algorithm>

// The demo's modes as the README starts them: the app on the demo backend,
// the local service keeping the mode's device key, in each language, at the
// sizes the mode is shown at; every first page passes the screen check.
class TestDemoModes : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoApp> demo;
    std::unique_ptr<DemoStack> stack;
    QStringList faults;

    Navigator* navigator() const { return demo->navigator(); }
    MyApp* app() const { return demo->app.get(); }

    // The demo backend with the mode's device key, as the fake backend
    // program has it.
    void startBackend(QByteArrayView mode)
    {
        stack = std::make_unique<DemoStack>();
        QVERIFY(stack->start(mode));
    }

    template <class T>
    T* waitForShown(int ms = 10000) const
    {
        T* found = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            QWidget* route = navigator()->topRoute();
            found = qobject_cast<T*>(route);
            for (T* widget : route->findChildren<T*>())
                if (widget->isVisible())
                    found = widget;
            return found != nullptr;
        }, ms));
        return found;
    }

    [[nodiscard]] bool tap(const QString& name) const
    {
        QWidget* target = nullptr;
        const auto shown = [&] {
            for (QWidget* widget : navigator()->topRoute()->findChildren<QWidget*>(name))
                if (widget->isVisible())
                    target = widget;
            return target != nullptr;
        };
        if (!QTest::qWaitFor(shown, 5000)) {
            qWarning("no visible %s", qPrintable(name));
            return false;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
        KitWindow::settle();
        return true;
    }

    // Once the page is still and its shown pictures have come, the screen
    // check's report of the window, if any, is kept.
    void check(const QString& name)
    {
        KitWindow::awaitStill(app());
        // Asked anew each time: a push from a hub remakes the page's rows.
        const auto picturesCame = [this] {
            const QList<ImageBox*> images = navigator()->topRoute()->findChildren<ImageBox*>();
            return std::all_of(images.begin(), images.end(), [](const ImageBox* image) { return !image->isVisible() || image->hasImage(); });
        };
        QTRY_VERIFY2(picturesCame(), qPrintable(name));
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo-renders"));
        QVERIFY(folder.mkpath(QStringLiteral(".")));
        const QString shot = QStringLiteral("%1-%2x%3-%4.png").arg(name).arg(app()->width()).arg(app()->height()).arg(Utils::language);
        QVERIFY(app()->grab().save(folder.filePath(shot)));
        if (const QString report = ScreenCheck::run(app(), folder, QStringLiteral("%1-%2").arg(name).arg(app()->width())); !report.isEmpty())
            faults << report;
    }

    void expectNoFaults(const char* mode)
    {
        qInfo("%s started and checked in %lld ms", mode, demo->timer.elapsed());
        // A failure's message is cut short: the whole reports go first.
        for (const QString& report : std::as_const(faults))
            qWarning("%s", qPrintable(report));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Rows of a desktop mode: each language, landscape and portrait.
    static void addDesktopRows()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : { "mn", "en" })
            for (const QSize size : { QSize(1280, 800), QSize(800, 1280) })
                QTest::addRow("%s %dx%d", language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }

private Q_SLOTS:
    void initTestCase() { ChefHub::instance().timing = scaledTiming(20); }

    void init()
    {
        faults.clear();
        demo = std::make_unique<DemoApp>();
    }

    void cleanup()
    {
        demo.reset();
        stack.reset();
    }

    void kioskHome_data() { addDesktopRows(); }

    // `scripts/demo.sh`: the kiosk terminal signs in by its key and shows home.
    void kioskHome()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        startBackend("kiosk");
        demo->start(PlatformKind::windows, size, language);
        QVERIFY(waitForShown<HomeWidget>());
        check(QStringLiteral("kiosk-home"));
        expectNoFaults("kiosk");
    }

    void kioskMenu_data() { addDesktopRows(); }

    // The kiosk's restaurant tile opens the menu with the demo's pictures; a
    // tap on the first product shows its count over them.
    void kioskMenu()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        startBackend("kiosk");
        demo->start(PlatformKind::windows, size, language);
        QVERIFY(waitForShown<HomeWidget>());
        QVERIFY(tap(QStringLiteral("homeMenu_1")));
        auto* menu = waitForShown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->itemTiles().isEmpty(), 10000);
        MenuItemGridTile* first = menu->itemTiles().first();
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        QTRY_COMPARE(first->qty(), 1);
        const auto tilesPictured = [menu] {
            const QList<MenuItemGridTile*> tiles = menu->itemTiles();
            return std::all_of(tiles.begin(), tiles.end(), [](const MenuItemGridTile* tile) {
                return tile->visibleRegion().isEmpty() || tile->item().imageUrl.isEmpty() || tile->hasPicture();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(tilesPictured(), 10000);
        check(QStringLiteral("kiosk-menu"));
        expectNoFaults("kiosk menu");
    }

    void kitchenTabs_data() { addDesktopRows(); }

    // `scripts/demo.sh kitchen`: the cook signs in by the kitchen's key; the
    // new, ready and completed tabs with the demo's orders.
    void kitchenTabs()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        demo->clock.at = QDateTime::currentDateTime();
        startBackend("kitchen");
        stack->server.pingScaled(20);
        demo->start(PlatformKind::windows, size, language);
        const auto expectCards = [this](auto* page, qsizetype cards) {
            QVERIFY(page);
            QTRY_COMPARE_WITH_TIMEOUT(page->cards().size(), cards, 10000);
            QTRY_VERIFY(!page->frame()->isRefreshing());
        };
        expectCards(waitForShown<ChefOrderPaid>(), 4);
        check(QStringLiteral("kitchen-new"));
        QVERIFY(tap(QStringLiteral("tab1")));
        expectCards(waitForShown<ChefOrderIsReady>(), 2);
        check(QStringLiteral("kitchen-ready"));
        QVERIFY(tap(QStringLiteral("tab2")));
        expectCards(waitForShown<ChefOrderCompleted>(), 2);
        check(QStringLiteral("kitchen-completed"));
        expectNoFaults("kitchen");
    }

    void phoneFirstPages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("mn") << QStringLiteral("mn");
        QTest::newRow("en") << QStringLiteral("en");
    }

    // `scripts/demo.sh phone` on a fresh store: each onboarding page, the
    // terms, then the shell's home and settings tabs.
    void phoneFirstPages()
    {
        QFETCH(QString, language);
        // The fake backend as `demo.sh phone` starts it, with the kiosk's key.
        startBackend("kiosk");
        demo->start(PlatformKind::android, QSize(390, 844), language, true);
        auto* onboarding = waitForShown<OnBoardWidget>();
        QVERIFY(onboarding);
        // The last page's button replaces the onboarding by the terms.
        const int pages = onboarding->pageCount();
        for (int page = 1; page <= pages; ++page) {
            check(QStringLiteral("phone-onboarding%1").arg(page));
            QVERIFY(tap(QStringLiteral("next")));
        }
        QVERIFY(waitForShown<TermAndConditionWidget>());
        check(QStringLiteral("phone-terms"));
        QVERIFY(tap(QStringLiteral("approveRow")));
        QVERIFY(tap(QStringLiteral("continue")));
        QVERIFY(waitForShown<HomeWidget>());
        check(QStringLiteral("phone-home"));
        QVERIFY(tap(QStringLiteral("tab3")));
        QVERIFY(waitForShown<Settings>());
        check(QStringLiteral("phone-settings"));
        expectNoFaults("phone");
    }
};

KELVARO_TEST(TestDemoModes)
#include "tst_demoModes.moc"
