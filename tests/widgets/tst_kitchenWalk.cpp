/*
 * Walks the kitchen demo once for each pair of language and screen size, and checks each tab's
 * card count before it records a step. initTestCase scales the hub timing and the fake server's
 * ping by the same factor of 20, then starts the shared walk once. Each data row builds a fresh
 * DemoApp and hands its app and navigator to the walk with begin. It then taps through new orders,
 * the reload question, the ready and completed tabs, and the language change.
 */
#include "fakes/demoWalk.h"
#include "testRegistry.h"
#include "widgets/demoApp.h"
#include "widgets/kitchen/chefOrderCompleted.h"
#include "widgets/kitchen/chefOrderIsReady.h"
#include "widgets/kitchen/chefOrderPaid.h"

// `scripts/demo.sh kitchen` walked whole at each size a kitchen display
// has: the new orders with the reload question, the ready and the
// completed tabs, in each language.
class TestKitchenWalk : public QObject
{
    Q_OBJECT

    DemoWalk walk;

    // Acts as the gate between taps, so a step is never recorded on a tab that is still loading.
    template <class Tab>
    void expectTab(qsizetype cards, const QString& step)
    {
        auto* tab = walk.shown<Tab>();
        // A missing tab fails with the step name as its message, which shows which screen was
        // absent.
        QVERIFY2(tab, qPrintable(step));
        // Cards arrive after the tab is shown, so the count is retried for up to 10 seconds until
        // it matches.
        QTRY_COMPARE_WITH_TIMEOUT(tab->cards().size(), cards, 10000);
        QTRY_VERIFY(!tab->frame()->isRefreshing());
        walk.step(step);
    }

private Q_SLOTS:
    void initTestCase()
    {
        ChefHub::instance().timing = scaledTiming(20);
        QVERIFY(walk.start("kitchen"));
        walk.stack().server.pingScaled(20);
    }

    void walksEveryTab_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        // Two languages times four sizes gives eight rows, named for example "mn 390x844".
        for (const char* language : { "mn", "en" })
            for (const QSize size : { QSize(1920, 1080), QSize(1280, 800), QSize(800, 1280), QSize(390, 844) })
                QTest::addRow("%s %dx%d", language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }

    void walksEveryTab()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        DemoApp demo;
        demo.clock.at = QDateTime::currentDateTime();
        demo.start(PlatformKind::windows, size, language);
        walk.begin(demo.app.get(), demo.navigator());
        expectTab<ChefOrderPaid>(4, QStringLiteral("kitchen-new"));
        QVERIFY(walk.tap(QStringLiteral("reload")));
        QVERIFY(walk.shown(QStringLiteral("no")));
        walk.step(QStringLiteral("kitchen-reload"));
        QVERIFY(walk.tap(QStringLiteral("no")));
        QVERIFY(walk.tap(QStringLiteral("tab1")));
        expectTab<ChefOrderIsReady>(2, QStringLiteral("kitchen-ready"));
        QVERIFY(walk.tap(QStringLiteral("tab2")));
        expectTab<ChefOrderCompleted>(2, QStringLiteral("kitchen-completed"));
        walk.changeLanguage(QStringLiteral("kitchen-language"), { QStringLiteral("tab3"), QStringLiteral("change_language") });
        qInfo("walked in %lld ms", demo.timer.elapsed());
        walk.expectNoFaults();
    }
};

KELVARO_TEST(TestKitchenWalk)
#include "tst_kitchenWalk.moc"
