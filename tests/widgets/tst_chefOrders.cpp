/*
 * Tests the kitchen's paid, ready and completed order tabs against a local HubServer, which serves
 * both the REST routes and the real-time hub. Each test gets a fresh server, whose chef/orders
 * route and two status-update routes answer with empty envelopes, and a new cook id to which hub
 * pushes are addressed. show builds a navigator holding one page. showLoadedPaidTab waits until
 * the hub is connected and the first load is done, so a later push always comes after it; push
 * sends OnOrderChanged with a kitchen message built from rows. cleanup destroys the navigator and
 * stops the singleton hub connection before the server goes.
 */
#include "fakes/shownScreens.h"
#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/inkTile.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/refreshFrame.h"
#include "core/utils.h"
#include "components/imageBox.h"
#include "fakes/demoKitchen.h"
#include "fakes/demoMenuRoutes.h"
#include "fakes/pointerDrag.h"
#include "fakes/fixedClock.h"
#include "fakes/hubServer.h"
#include "fakes/kitchenRows.h"
#include "fakes/pointerDrag.h"
#include "localizations/lang.h"
#include "myStateful.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"
#include "testRegistry.h"
#include "widgets/kitchen/chefOrderCard.h"
#include "widgets/kitchen/chefOrderCompleted.h"
#include "widgets/kitchen/chefOrderIsReady.h"
#include "widgets/kitchen/chefOrderItemListTile.h"
#include "widgets/kitchen/chefOrderPaid.h"

#include <QDir>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>
#include <functional>

// Builds a JSON array of kitchen rows from number and dish pairs. Rows sharing a number form one
// order's dishes: rows 7, 8, 7 give two cards, with order 7 holding both of its dishes.
static Json kitchenRows(std::initializer_list<std::pair<const char*, const char*>> dishes)
{
    Json rows = Json::array();
    for (const auto& [no, name] : dishes)
        rows.push_back(kitchenRow(QString::fromUtf8(no), QString::fromUtf8(name)));
    return rows;
}

// The card's dish names, in the order findChildren returns its item tiles.
static QStringList dishNames(const ChefOrderCard* card)
{
    QStringList names;
    for (const ChefOrderItemListTile* tile : card->findChildren<ChefOrderItemListTile*>())
        names.append(tile->findChild<MyText*>(QStringLiteral("name"))->text());
    return names;
}

// The spacing of text's lines, which its size sets.
static int lineSpacing(const MyText* text)
{
    // Height for the current width divided by the number of visible lines, rounded up: a
    // three-line text 58 px high gives ceil(19.33) = 20. The text must show at least one line.
    return int(std::ceil(double(text->heightForWidth(text->width())) / double(text->visibleLines().size())));
}

// The row or header under a point of root.
static InkTile* tileAt(QWidget* root, QPoint at)
{
    // Climbs from the deepest child under the point through its parents, so a point over a label
    // inside a row still finds the row. Returns null when no InkTile holds the point.
    for (QWidget* widget = root->childAt(at); widget; widget = widget->parentWidget())
        if (auto* tile = qobject_cast<InkTile*>(widget))
            return tile;
    return nullptr;
}

// Leaves out the ticking labels named "elapsed", so two reads taken at different clock times
// compare equal.
static QStringList texts(const QWidget* page)
{
    QStringList found;
    for (const MyText* text : page->findChildren<MyText*>())
        if (text->objectName() != QLatin1String("elapsed"))
            found.append(text->text());
    return found;
}

static QStringList orderNumbers(const QList<ChefOrder>& orders)
{
    QStringList numbers;
    for (const ChefOrder& order : orders)
        numbers.append(order.no);
    return numbers;
}

// Presses once a list has reached the tab and the grid is asked to lay it
// out: between the list's arrival and its layout, which then follows. The
// application's filters see the request before the grid's layout does.
class PressBeforeLayout : public QObject
{
public:
    // Installed on the whole application, so it sees the LayoutRequest sent to the grid before the
    // grid handles it.
    PressBeforeLayout(QWidget* grid, std::function<bool()> arrived, std::function<void()> press)
        : m_grid(grid)
        , m_arrived(std::move(arrived))
        , m_press(std::move(press))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Lets every event through until the grid asks for layout after the list has arrived, and
        // acts on that only once.
        if (watched != m_grid || event->type() != QEvent::LayoutRequest || m_pressed || !m_arrived())
            return false;
        m_pressed = true;
        // The press happens while the new list is in but the grid still shows the old layout. The
        // swallowed request is posted again, so the layout still happens, after the press.
        m_press();
        QCoreApplication::postEvent(watched, new QEvent(QEvent::LayoutRequest));
        return true;
    }

private:
    QObject* m_grid;
    std::function<bool()> m_arrived;
    std::function<void()> m_press;
    bool m_pressed = false;
};

class TestChefOrders : public QObject
{
    Q_OBJECT

    std::unique_ptr<HubServer> server;
    // The shown navigator, which show and the shell tests replace. cleanup resets it first, so
    // pages go before the hub and the server.
    ShownWindow<Navigator> navigator;
    // Counts init calls, so each test signs in as cook-1, cook-2 and so on; pushes are addressed
    // to an id that no earlier test used.
    int cookCount = 0;
    // The signed-in cook id, which push uses as its target.
    QString cook;

    static void settle()
    {
        // Five rounds of deferred deletes and posted events, so work that one round queues, such
        // as a deleteLater or a layout, is handled by the next.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    template <class Page>
    Page* show(int width = 400, int height = 800)
    {
        // Replaces any previous navigator, destroying it and its pages. The page is pushed at the
        // given size before show, then settled.
        navigator = std::make_unique<Navigator>();
        navigator->resize(width, height);
        auto* page = new Page;
        navigator->push(page);
        navigator->show();
        settle();
        return page;
    }

    // The paid tab, connected, with its own first load in: a push comes after it.
    ChefOrderPaid* showLoadedPaidTab(int width = 400, int height = 800)
    {
        auto* page = show<ChefOrderPaid>(width, height);
        // Loaded means the hub reports Connected, the server has served chef/orders at least once,
        // and the refresh frame has stopped refreshing. Returns null after 5 s, which callers
        // QVERIFY.
        const auto loaded = [&] {
            return ChefHub::instance().stateName() == QLatin1String("Connected") && server->api.count(QStringLiteral("chef/orders")) > 0
                && !page->frame()->isRefreshing();
        };
        return QTest::qWaitFor(loaded, 5000) ? page : nullptr;
    }

    static QStringList thirtyNumbers()
    {
        QStringList numbers;
        for (int i = 1; i <= 30; ++i)
            numbers.append(QString::number(i));
        return numbers;
    }

    // The paid tab loaded, then pushed orders 1 to 30.
    ChefOrderPaid* showFullPaidTab(int width = 400)
    {
        auto* page = showLoadedPaidTab(width);
        // Null if the first load or the 30 pushed cards do not arrive within 5 s; the final settle
        // lays the cards out.
        if (!page)
            return nullptr;
        push(thirtyNumbers());
        if (!QTest::qWaitFor([page] { return page->cards().size() == 30; }, 5000))
            return nullptr;
        settle();
        return page;
    }

    void answer(const char* button)
    {
        // Waits for the named button, since questions open asynchronously, then clicks it and
        // settles.
        QTRY_VERIFY(navigator->findChild<Button*>(QString::fromLatin1(button)));
        QTest::mouseClick(navigator->findChild<Button*>(QString::fromLatin1(button)), Qt::LeftButton);
        settle();
    }

    static void tapHeader(ChefOrderCard* card)
    {
        // Clicks the centre of the card's "header" widget, which opens the move question on the
        // tabs that move orders.
        QWidget* header = card->findChild<QWidget*>(QStringLiteral("header"));
        QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
    }

    // The last request served on path; the test must have made at least one.
    FakeRequest lastRequest(const QString& path) const { return server->api.requests(path).last(); }

    // The hub pushes the orders numbers, each of one "Бууз", but changed's of one "Цуйван".
    void push(const QStringList& numbers, const QString& changed = QString()) const
    {
        // Each number becomes one row. The row matching changed gets a different dish, so that
        // card's contents differ from the previous push.
        Json rows = Json::array();
        for (const QString& no : numbers)
            rows.push_back(kitchenRow(no, no == changed ? QStringLiteral("Цуйван") : QStringLiteral("Бууз")));
        server->hub.push(QStringLiteral("chefHub"), cook, QStringLiteral("OnOrderChanged"), Json::array({ JsonText::toStd(kitchenMessage(rows)) }));
    }

    // Turns the wheel over page's view, a notch at a time, until done holds.
    static bool wheelUntil(ChefOrderTab* page, int notch, const std::function<bool()>& done)
    {
        // Sends wheel events at the viewport's centre, settling after each, for at most 200
        // notches. A notch of -120 scrolls down one step. Returns whether done holds at the end.
        QWidget* viewport = page->frame()->scrollArea()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        for (int step = 0; step < 200 && !done(); ++step) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
            settle();
        }
        return done();
    }

    void signInAsCook(const QString& id)
    {
        Member member;
        // Sets cook together with the member id, so push and the request checks use the same id.
        member.id = cook = id;
        member.role = MemberRole::chef;
        DataProvider::instance().setMember(member);
    }

    // The demo kitchen takes the routes that init programmed.
    void takeRoutesForTheDemo()
    {
        // Drops the three routes that init set, so DemoKitchen's own answers are served. Callers
        // build DemoKitchen only after this.
        server->api.drop("GET", QStringLiteral("chef/orders"));
        server->api.drop("POST", QStringLiteral("chef/menu/update/status"));
        server->api.drop("POST", QStringLiteral("chef/item/update/status"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
        // The same factor 20 that init gives the server's pings, so hub timing and server pings
        // run at one scale.
        ChefHub::instance().timing = scaledTiming(20);
    }

    void cleanupTestCase()
    {
        // The hub singleton outlives the tests, so its connection is stopped once at the end.
        if (ChefHub::instance().connection())
            ChefHub::instance().connection()->stop();
    }

    void init()
    {
        server = std::make_unique<HubServer>();
        QVERIFY(server->listen());
        server->pingScaled(20);
        // Defaults: no orders, and empty envelopes for both moves. A tab loads empty unless a test
        // replaces the route.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(Json::array()));
        server->api.replace("POST", QStringLiteral("chef/menu/update/status"), FakeResponse::envelope(Json::array()));
        server->api.replace("POST", QStringLiteral("chef/item/update/status"), FakeResponse::envelope());
        // A new cook id per test, with the member set before any page is shown.
        signInAsCook(QStringLiteral("cook-%1").arg(++cookCount));
        // Requests carry a token; cleanup clears it.
        Utils::token = QStringLiteral("token");
    }

    // The hub left by a paid tab must not reach the next test's backend.
    void cleanup()
    {
        navigator.reset();
        if (ChefHub::instance().connection())
            ChefHub::instance().connection()->stop();
        // Settles after stopping the hub, so its teardown finishes while the server still exists.
        settle();
        server.reset();
        Utils::token.clear();
    }

    void elapsedWrapsAtMidnight_data()
    {
        QTest::addColumn<QTime>("ordered");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("text");
        // Under an hour reads mm:ss; an hour or more reads hh:mm:ss. From 23:50 to 00:10 wraps to
        // 20 minutes instead of going negative, and equal times give 00:00.
        QTest::newRow("minutes") << QTime(12, 0) << QTime(12, 5, 7) << "05:07";
        QTest::newRow("hours") << QTime(12, 0) << QTime(13, 2, 3) << "01:02:03";
        QTest::newRow("past midnight") << QTime(23, 50) << QTime(0, 10) << "20:00";
        QTest::newRow("same second") << QTime(8, 0) << QTime(8, 0) << "00:00";
    }

    void elapsedWrapsAtMidnight()
    {
        QFETCH(QTime, ordered);
        QFETCH(QTime, now);
        QFETCH(QString, text);
        QCOMPARE(ChefOrderCard::elapsed(ordered, now), text);
    }

    void coloursTellTypeAndTakeAway()
    {
        // Pins the bar colour for each order type and the badge colour for true and false;
        // delivery and none share one colour.
        QCOMPARE(ChefOrderCard::barColor(OrderType::restaurant).rgba(), 0x4C858585u);
        QCOMPARE(ChefOrderCard::barColor(OrderType::pickup).rgba(), 0xFF007CCFu);
        QCOMPARE(ChefOrderCard::barColor(OrderType::vip).rgba(), 0xFFE10000u);
        QCOMPARE(ChefOrderCard::barColor(OrderType::delivery).rgba(), 0xFF00C5A8u);
        QCOMPARE(ChefOrderCard::barColor(OrderType::none).rgba(), 0xFF00C5A8u);
        QCOMPARE(ChefOrderItemListTile::badgeColor(true).rgba(), 0xFF3986FFu);
        QCOMPARE(ChefOrderItemListTile::badgeColor(false).rgba(), 0xFFF9521Cu);
    }

    // Cards are (width - whiteSpace) / columns wide, also once the list
    // runs past the window and the scroll bar shows.
    void columnsFollowTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("orders");
        QTest::addColumn<double>("cardWidth");
        // An 84 px card wraps "Ширээ: A01": its header grows.
        QTest::addColumn<bool>("headerWraps");
        // With 8 px margins and 8 px gaps, the white space is 8 × (columns + 1). So 360 px in one
        // column gives 344, 390 in two gives (390 − 24) / 2 = 183, 801 in three gives (801 − 32) /
        // 3 ≈ 256.33, and 1920 in seven gives (1920 − 64) / 7 ≈ 265.14. The expected widths are
        // the same with the scroll bar shown.
        QTest::newRow("360: one column") << 360 << 2 << 344.0 << false;
        QTest::newRow("390: two") << 390 << 2 << 183.0 << false;
        QTest::newRow("390: two, past the window") << 390 << 30 << 183.0 << false;
        QTest::newRow("801: three") << 801 << 2 << 256.33 << false;
        QTest::newRow("1920: seven") << 1920 << 2 << 265.14 << false;
        QTest::newRow("1920: seven, past the window") << 1920 << 80 << 265.14 << false;
        // 100 px still makes one column: (100 − 16) = 84.
        QTest::newRow("100: no crash") << 100 << 2 << 84.0 << true;
    }

    void columnsFollowTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, orders);
        QFETCH(double, cardWidth);
        QFETCH(bool, headerWraps);
        // Order 1 has three dishes and sets the card height checked below; orders 2 onwards have
        // one dish each.
        Json rows = kitchenRows({ { "1", "Цуйван" }, { "1", "Бууз" }, { "1", "Цай" } });
        for (int no = 2; no <= orders; ++no)
            rows.push_back(kitchenRow(QString::number(no), QStringLiteral("Хуушуур")));
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(rows));
        auto* page = show<ChefOrderIsReady>(width);
        QTRY_COMPARE(page->cards().size(), orders);
        settle();
        const ChefOrderCard* first = page->cards()[0];
        // Allows one pixel either way for the fractional widths.
        QVERIFY2(qAbs(first->width() - cardWidth) < 1, qPrintable(QString::number(first->width())));
        // The scroll bar shows at the window's edge, in the grid's margin.
        QScrollBar* shownBar = nullptr;
        for (QScrollBar* bar : page->frame()->findChildren<QScrollBar*>())
            if (bar->isVisible())
                shownBar = bar;
        // Two orders fit in the window; 30 or 80 run past it and show the bar.
        QCOMPARE(bool(shownBar), orders > 2);
        if (shownBar) {
            const QRect barRect(shownBar->mapTo(page, QPoint()), shownBar->size());
            // The bar ends at the page's last pixel column and overlaps no card.
            QCOMPARE(barRect.right(), page->width() - 1);
            for (const ChefOrderCard* card : page->cards())
                QVERIFY(!barRect.intersects(QRect(card->mapTo(page, QPoint()), card->size())));
        }
        // A three-dish card is 72 + 58 × 3 = 246 px high, unless the header wraps and makes it
        // taller.
        if (headerWraps)
            QVERIFY(first->height() > 72 + 58 * 3);
        else
            QCOMPARE(first->height(), 72 + 58 * 3);
        // The first card sits at the 8 px margin.
        QCOMPARE(first->pos(), QPoint(8, 8));
        // No branch screen is narrower than a phone's: the page is left
        // there to be read.
        if (width < 360) {
            navigator->resize(360, navigator->height());
            settle();
        }
    }

    void paidTabShowsTheHubListAndTicks()
    {
        // The elapsed labels are computed from this fixed clock, so they read 05:07 and, an hour
        // later, 01:05:07.
        FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(12, 5, 7)));
        auto* page = showLoadedPaidTab();
        QVERIFY(page);
        QTRY_VERIFY(texts(page).contains(QStringLiteral("Connected")));
        // Rows 7, 8, 7 give two cards, with order 7's dishes in row order.
        server->hub.push(QStringLiteral("chefHub"), cook, QStringLiteral("OnOrderChanged"),
            Json::array({ JsonText::toStd(kitchenMessage(kitchenRows({ { "7", "Цуйван" }, { "8", "Бууз" }, { "7", "Цай" } }))) }));
        QTRY_COMPARE(page->cards().size(), 2);
        // Placed: a card ticks once it has its place in view.
        settle();
        ChefOrderCard* card = page->cards()[0];
        QCOMPARE(dishNames(card), QStringList({ "Цуйван", "Цай" }));
        QVERIFY(texts(card).contains(QStringLiteral("Ширээ: A01")));
        QCOMPARE(card->findChild<MyText*>(QStringLiteral("elapsed"))->text(), QStringLiteral("05:07"));

        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(card->findChild<QWidget*>(QStringLiteral("header")));
        // The header's name carries the order number but not the elapsed time, which goes to the
        // description. The name readers hear stays the same as the time ticks.
        const QString headerName = header->text(QAccessible::Name);
        QVERIFY(headerName.contains(QStringLiteral("#7")));
        QVERIFY(!headerName.contains(QStringLiteral("05:07")));
        QCOMPARE(header->text(QAccessible::Description), QStringLiteral("05:07"));
        // A dish row's press moves a dish: readers hear whose.
        QCOMPARE(QAccessible::queryAccessibleInterface(card->findChild<QWidget*>(QStringLiteral("dish")))->text(QAccessible::Name),
            QStringLiteral("2 Цуйван, #7"));

        const QStringList before = texts(page);
        const QList<ChefOrderCard*> cards = page->cards();
        // An hour later, tick changes only the elapsed labels: the same card objects, the same
        // other texts and the same header name.
        clock.at = clock.at.addSecs(3600);
        page->tick();
        QCOMPARE(page->cards(), cards);
        QCOMPARE(texts(page), before);
        QCOMPARE(card->findChild<MyText*>(QStringLiteral("elapsed"))->text(), QStringLiteral("01:05:07"));
        QCOMPARE(header->text(QAccessible::Name), headerName);
        QCOMPARE(header->text(QAccessible::Description), QStringLiteral("01:05:07"));
        QCOMPARE(treeFaults(page), QStringList());

        // The same list again remakes no card.
        server->hub.push(QStringLiteral("chefHub"), cook, QStringLiteral("OnOrderChanged"),
            Json::array({ JsonText::toStd(kitchenMessage(kitchenRows({ { "7", "Цуйван" }, { "8", "Бууз" }, { "7", "Цай" } }))) }));
        // Proves that the push remakes nothing.
        QTest::qWait(100);
        QCOMPARE(page->cards(), cards);
    }

    // A push with one order new, one gone and one changed: only those cards
    // change, in the pushed order, and the list stays where it was scrolled.
    void paidTabPushChangesOnlyItsCards()
    {
        auto* page = showFullPaidTab();
        QVERIFY(page);
        QScrollBar* bar = page->frame()->scrollArea()->verticalScrollBar();
        QWidget* viewport = page->frame()->scrollArea()->viewport();
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        // Three notches down from a full 30-card list; the scroll position is then kept for
        // comparison.
        for (int step = 0; step < 3; ++step) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        const QList<ChefOrderCard*> before = page->cards();

        // The new list drops order 2, puts order 31 first and changes order 5's dish.
        QStringList numbers = thirtyNumbers();
        numbers.removeOne(QStringLiteral("2"));
        numbers.prepend(QStringLiteral("31"));
        push(numbers, QStringLiteral("5"));
        // Order 31 at the top shows the push has reached the grid.
        QTRY_COMPARE(page->cards().first()->order().no, QStringLiteral("31"));
        settle();
        QStringList shown;
        for (const ChefOrderCard* card : page->cards())
            shown.append(card->order().no);
        QCOMPARE(shown, numbers);
        // Readers meet the cards in the same order, the new and remade ones too.
        QStringList read;
        // The grid's accessible children give the reading order; children that are not cards are
        // skipped.
        QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(page->cards().first()->parentWidget());
        for (int i = 0; i < grid->childCount(); ++i) {
            if (const auto* card = qobject_cast<const ChefOrderCard*>(grid->child(i)->object()))
                read.append(card->order().no);
        }
        QCOMPARE(read, numbers);
        // Only 31 (new) and 5 (changed) are new objects. Every other card is the one from before,
        // including those that moved up after 2 left.
        for (const ChefOrderCard* card : page->cards()) {
            const bool remade = card->order().no == QLatin1String("31") || card->order().no == QLatin1String("5");
            QCOMPARE(before.contains(card), !remade);
        }
        // Index 4 is order 5: 31, 1, 3, 4, 5.
        QCOMPARE(dishNames(page->cards()[4]), QStringList({ "Цуйван" }));
        QCOMPARE(bar->value(), scrolled);
    }

    // Cards far out of view are placed but not shown: they cost no paint and
    // no tick, and one scrolled into view shows the time it has waited.
    void paidTabShowsOnlyTheCardsInView()
    {
        FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(12, 5, 7)));
        auto* page = showLoadedPaidTab();
        QVERIFY(page);
        QStringList numbers;
        // Sixty orders, so the last card lies far below the 800 px view.
        for (int i = 1; i <= 60; ++i)
            numbers.append(QString::number(i));
        push(numbers);
        QTRY_COMPARE(page->cards().size(), 60);
        settle();
        ChefOrderCard* first = page->cards().first();
        ChefOrderCard* last = page->cards().last();
        QVERIFY(first->isVisible());
        QVERIFY(!last->isVisible());

        clock.at = clock.at.addSecs(3600);
        // An hour later, tick updates the visible first card.
        page->tick();
        QCOMPARE(first->findChild<MyText*>(QStringLiteral("elapsed"))->text(), QStringLiteral("01:05:07"));
        // Scrolls until the last card shows. Its label must read the ticked time at once, though
        // the card was hidden when tick ran.
        QVERIFY(wheelUntil(page, -120, [last] { return last->isVisible(); }));
        QCOMPARE(last->findChild<MyText*>(QStringLiteral("elapsed"))->text(), QStringLiteral("01:05:07"));
        QVERIFY(!first->isVisible());
        QCOMPARE(dishNames(last), QStringList({ "Бууз" }));
    }

    void paidTabMovesOrdersAndDishes()
    {
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "7", "Цуйван" } })));
        auto* page = show<ChefOrderPaid>();
        QTRY_COMPARE(page->cards().size(), 1);
        // A header tap asks to move the whole order to ready.
        tapHeader(page->cards()[0]);
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("Захиалгыг Захиалга бэлэн болсон төлөвт шилжүүлэх үү?")));
        QVERIFY(texts(navigator.get()).contains(QStringLiteral("#7")));
        answer("yes");
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/menu/update/status")), 1);
        // The move carries the member, sale number 7, the cook's id and status 5, the status the
        // ready tab asks chef/orders for.
        const Json expected = { { "memberId", "member-1" }, { "memberSaleNo", "7" }, { "chefId", JsonText::toStd(cook) }, { "orderStatus", 5 } };
        QCOMPARE(lastRequest(QStringLiteral("chef/menu/update/status")).json(), std::optional<Json>(expected));
        QTRY_VERIFY(!navigator->findChild<Button*>(QStringLiteral("yes")));
        // The move alone leaves the paid tab's card in place.
        QCOMPARE(page->cards().size(), 1);

        QTRY_COMPARE(navigator->topRoute(), page);
        // A dish row's click asks to move that one dish.
        QTest::mouseClick(page->cards()[0]->findChild<QWidget*>(QStringLiteral("dish")), Qt::LeftButton);
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("#7 - Цуйван")));
        answer("yes");
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/item/update/status")), 1);
        // A dish is named by its memberSaleItemId, here the order number and dish joined by a
        // hyphen.
        const Json dish = { { "memberId", "member-1" }, { "memberSaleItemId", "7-Цуйван" }, { "chefId", JsonText::toStd(cook) }, { "orderStatus", 5 } };
        QCOMPARE(lastRequest(QStringLiteral("chef/item/update/status")).json(), std::optional<Json>(dish));
    }

    // A cook's double tap on a dish row or a card's header opens the move
    // question with its "yes" under the finger: the second tap, and a third
    // of the same gesture, reach nothing, and the question stays open. A tap
    // after the gesture answers it.
    // A run of taps a person makes, each a gap after the last, is one
    // gesture however long it lasts: none of its taps answers the question
    // its first opened.
    void doubleTapOpensOneQuestion_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("gap");
        QTest::addColumn<QString>("path");
        // A gap of 0 sends the taps back to back. The phone and laptop sizes give different
        // layouts under the finger.
        QTest::newRow("dish, 390x844") << QSize(390, 844) << "dish" << 2 << 0 << "chef/item/update/status";
        QTest::newRow("dish, 1280x800") << QSize(1280, 800) << "dish" << 2 << 0 << "chef/item/update/status";
        QTest::newRow("header, 390x844, three taps") << QSize(390, 844) << "header" << 3 << 0 << "chef/menu/update/status";
        QTest::newRow("header, 1280x800") << QSize(1280, 800) << "header" << 2 << 0 << "chef/menu/update/status";
        // Each run outlasts the double-click interval.
        for (const auto& [taps, gap] : { std::pair(4, 150), std::pair(3, 250), std::pair(4, 250), std::pair(3, 300), std::pair(4, 300) }) {
            QTest::addRow("dish, 390x844, %d taps %d ms apart", taps, gap) << QSize(390, 844) << "dish" << taps << gap << "chef/item/update/status";
            QTest::addRow("header, 1280x800, %d taps %d ms apart", taps, gap) << QSize(1280, 800) << "header" << taps << gap << "chef/menu/update/status";
        }
    }

    void doubleTapOpensOneQuestion()
    {
        QFETCH(QSize, size);
        QFETCH(QString, tapped);
        QFETCH(int, taps);
        QFETCH(int, gap);
        QFETCH(QString, path);
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "1027", "Цуйван" }, { "1027", "Бууз" } })));
        auto* page = show<ChefOrderPaid>(size.width(), size.height());
        QTRY_COMPARE(page->cards().size(), 1);
        // tapped is the object name of the card's child: "dish" or "header".
        QWidget* row = page->cards()[0]->findChild<QWidget*>(tapped);
        QTRY_VERIFY(row->isVisible());
        PointerDrag::tap(row, PointerDrag::Pointer::finger);
        settle();
        // One overlay: the first tap opened the question.
        QCOMPARE(navigator->overlayCount(), 1);
        // QPointer, so the comparison after the taps reads null rather than a deleted question.
        QPointer<QWidget> question = navigator->topRoute();
        auto* yes = question->findChild<Button*>(QStringLiteral("yes"));
        QVERIFY(yes);
        // The gesture's remaining taps land on "yes", gap ms apart.
        for (int tap = 1; tap < taps; ++tap) {
            QTest::qWait(gap);
            PointerDrag::tap(yes, PointerDrag::Pointer::finger);
        }
        settle();
        // The same question is still on top, with no second overlay.
        QCOMPARE(navigator->topRoute(), question.data());
        QCOMPARE(navigator->overlayCount(), 1);

        // Once the gesture is over, no move has been sent; a fresh tap then sends exactly one move
        // to the row's path and closes the question.
        PointerDrag::waitOutTheGesture();
        QCOMPARE(server->api.count(QStringLiteral("chef/item/update/status")) + server->api.count(QStringLiteral("chef/menu/update/status")), 0);
        PointerDrag::tap(yes, PointerDrag::Pointer::finger);
        QTRY_COMPARE(server->api.count(path), 1);
        QTRY_COMPARE(navigator->topRoute(), page);
    }

    // A double tap on "yes" answers once: its second tap lands on the dish
    // row the question covered, and opens no question for that dish.
    void doubleTapOnYesAnswersOnce()
    {
        // Twelve rows in four orders at 390 px, so a dish row of the page lies under the
        // question's "yes".
        server->api.replace("GET", QStringLiteral("chef/orders"),
            FakeResponse::envelope(kitchenRows({ { "1", "Цуйван" }, { "1", "Бууз" }, { "1", "Цай" }, { "2", "Хуушуур" }, { "2", "Бууз" },
                { "2", "Цуйван" }, { "3", "Банш" }, { "3", "Цай" }, { "3", "Бууз" }, { "4", "Банш" }, { "4", "Цуйван" }, { "4", "Цай" } })));
        auto* page = show<ChefOrderPaid>(390, 844);
        QTRY_COMPARE(page->cards().size(), 4);
        QWidget* row = page->cards()[0]->findChild<QWidget*>(QStringLiteral("dish"));
        QTRY_VERIFY(row->isVisible());
        PointerDrag::tap(row, PointerDrag::Pointer::finger);
        settle();
        auto* yes = navigator->topRoute()->findChild<Button*>(QStringLiteral("yes"));
        QVERIFY(yes);
        // Checks the setup: the point under "yes", mapped into the page, is a dish row.
        const QPoint finger = yes->mapTo(navigator.get(), yes->rect().center());
        const InkTile* beneath = tileAt(page, page->mapFrom(navigator.get(), finger));
        QVERIFY2(beneath && beneath->objectName() == QLatin1String("dish"), "no dish row under the finger");
        // Waits out the gesture that opened the question, so the first tap on "yes" counts.
        PointerDrag::waitOutTheGesture();
        // The second tap comes before the app has drawn the first one's answer.
        PointerDrag::tap(yes, PointerDrag::Pointer::finger);
        // The second tap goes to the same point of the navigator, where the dish row lies once the
        // question has gone.
        PointerDrag::tap(navigator.get(), finger, PointerDrag::Pointer::finger);
        settle();
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/item/update/status")), 1);
        QTRY_COMPARE(navigator->topRoute(), page);
        settle();
        // No question opened for the covered row.
        QCOMPARE(navigator->overlayCount(), 0);
    }

    // A question about an order, or one of its dishes, that a push takes off
    // the paid list closes unanswered: its "yes" would move an order the
    // kitchen has moved on already. A push that keeps them leaves it open.
    void questionClosesWhenItsOrderLeaves_data()
    {
        QTest::addColumn<bool>("dish");
        QTest::addColumn<QStringList>("pushed");
        // The order of the list whose one dish the push changes.
        QTest::addColumn<QString>("changed");
        QTest::addColumn<bool>("closes");
        // The first push held only order 7 with one Бууз row. pushed is the new list, and changed
        // names the order whose dish becomes Цуйван. In "dish gone", order 7 keeps its number but
        // loses the tapped Бууз row.
        QTest::newRow("header, order gone") << false << QStringList { "8" } << "" << true;
        QTest::newRow("dish, order gone") << true << QStringList { "8" } << "" << true;
        QTest::newRow("dish, dish gone") << true << QStringList { "7", "8" } << "7" << true;
        QTest::newRow("header, order changed") << false << QStringList { "7", "8" } << "7" << false;
        QTest::newRow("dish, another order changed") << true << QStringList { "8", "7" } << "8" << false;
    }

    void questionClosesWhenItsOrderLeaves()
    {
        QFETCH(bool, dish);
        QFETCH(QStringList, pushed);
        QFETCH(QString, changed);
        QFETCH(bool, closes);
        auto* page = showLoadedPaidTab();
        QVERIFY(page);
        push({ QStringLiteral("7") });
        QTRY_COMPARE(page->cards().size(), 1);
        settle();
        if (dish)
            QTest::mouseClick(page->cards()[0]->findChild<QWidget*>(QStringLiteral("dish")), Qt::LeftButton);
        else
            tapHeader(page->cards()[0]);
        QTRY_VERIFY(navigator->findChild<Button*>(QStringLiteral("yes")));

        push(pushed, changed);
        QTRY_COMPARE(page->cards().size(), pushed.size());
        settle();
        // The page on top means the question closed.
        QCOMPARE(navigator->topRoute() == page, closes);
        if (!closes)
            answer("yes");
        const QString path = dish ? QStringLiteral("chef/item/update/status") : QStringLiteral("chef/menu/update/status");
        // A closed question sends nothing; an open one answered "yes" sends one move.
        QTRY_COMPARE(server->api.count(path), closes ? 0 : 1);
        QTRY_COMPARE(navigator->topRoute(), page);
    }

    // The badge's colour is all a cook sees of a take-away dish: readers
    // hear it in the row's name, in the app's language.
    void dishRowsSayWhetherToTakeAway_data()
    {
        QTest::addColumn<bool>("paid");
        QTest::addColumn<bool>("toTake");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("paid, eat in") << true << false << "mn" << "2 Цуйван, #7";
        QTest::newRow("paid, take away") << true << true << "mn" << "2 Цуйван, Авч явах, #7";
        QTest::newRow("ready, eat in") << false << false << "mn" << "2 Цуйван, #7";
        QTest::newRow("ready, take away") << false << true << "mn" << "2 Цуйван, Авч явах, #7";
        QTest::newRow("paid, take away, English") << true << true << "en" << "2 Цуйван, To take away, #7";
    }

    void dishRowsSayWhetherToTakeAway()
    {
        QFETCH(bool, paid);
        QFETCH(bool, toTake);
        QFETCH(QString, language);
        QFETCH(QString, name);
        Json row = kitchenRow(QStringLiteral("7"), QStringLiteral("Цуйван"));
        // The only row is marked as take-away or not.
        row["toTake"] = toTake;
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(Json::array({ row })));
        Lang::instance().setLanguage(language);
        // Runs even when a check fails: the page goes first, then the language returns to
        // Mongolian for later tests.
        const auto backToMongolian = qScopeGuard([this] {
            navigator.reset();
            settle();
            Lang::instance().setLanguage(QStringLiteral("mn"));
        });
        ChefOrderTab* page = paid ? static_cast<ChefOrderTab*>(show<ChefOrderPaid>()) : show<ChefOrderIsReady>();
        QTRY_COMPARE(page->cards().size(), 1);
        // On the paid tab the row named "dish" is read; on the ready tab, the first item tile.
        QWidget* dish = paid ? page->findChild<QWidget*>(QStringLiteral("dish")) : page->findChild<ChefOrderItemListTile*>();
        QCOMPARE(QAccessible::queryAccessibleInterface(dish)->text(QAccessible::Name), name);
    }

    // A push that lands while a finger or the mouse is down on the grid waits
    // for the release: the press ends on the order it began on, though the
    // push took the oldest order off and the others move up a place, and the
    // grid shows the push once let go. So does a push that came just before
    // the press and was not laid out yet. A press on the order the push took
    // off opens nothing.
    void pushWaitsForThePressOnTheGrid_data()
    {
        // For each size, pointer and part, order 2 is pressed. The push lands either during the
        // press or just before it, while the grid has not yet laid it out. Two further rows press
        // order 1, which the push removes.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<PointerDrag::Pointer>("pointer");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("pushFirst");
        for (const QSize size : { QSize(390, 844), QSize(1280, 800) }) {
            for (const auto& [pointer, pointerName] : { std::pair(PointerDrag::Pointer::finger, "finger"), std::pair(PointerDrag::Pointer::mouse, "mouse") }) {
                for (const char* part : { "header", "dish" }) {
                    QTest::addRow("%dx%d, %s, %s", size.width(), size.height(), pointerName, part) << size << pointer << part << "2" << false;
                    QTest::addRow("push before the press, %dx%d, %s, %s", size.width(), size.height(), pointerName, part)
                        << size << pointer << part << "2" << true;
                }
            }
        }
        QTest::newRow("pressed order gone, 390x844, finger, header") << QSize(390, 844) << PointerDrag::Pointer::finger << "header" << "1" << false;
        QTest::newRow("pressed order gone, 1280x800, mouse, dish") << QSize(1280, 800) << PointerDrag::Pointer::mouse << "dish" << "1" << false;
    }

    void pushWaitsForThePressOnTheGrid()
    {
        QFETCH(QSize, size);
        QFETCH(PointerDrag::Pointer, pointer);
        QFETCH(QString, part);
        QFETCH(QString, pressed);
        QFETCH(bool, pushFirst);
        auto* page = showLoadedPaidTab(size.width(), size.height());
        QVERIFY(page);
        const QStringList numbers { "1", "2", "3", "4", "5", "6", "7", "8" };
        push(numbers);
        QTRY_COMPARE(page->cards().size(), numbers.size());
        settle();
        // Where the first card sits, to show after release that the grid did not shift.
        const QPoint firstPlace = page->cards().first()->geometry().topLeft();
        QWidget* target = page->cards()[numbers.indexOf(pressed)]->findChild<QWidget*>(part);
        QVERIFY(target->isVisible());
        // The press point in navigator coordinates, at the centre of the target.
        const QPoint finger = target->mapTo(navigator.get(), target->rect().center());
        // The push drops order 1, the oldest, and the rest move up a place.
        const QStringList pushed = numbers.mid(1);
        std::optional<PointerDrag> press;
        // press is filled either here or by the filter; the QTRY below waits for either.
        const auto pressNow = [&] { press.emplace(navigator.get(), finger, pointer); };
        // With pushFirst, the filter presses once the page holds the pushed list but before the
        // grid's layout. Otherwise its arrived check stays false and the filter never acts.
        const PressBeforeLayout pressBetween(page->cards().first()->parentWidget(), [&] { return pushFirst && orderNumbers(page->orders()) == pushed; }, pressNow);
        if (!pushFirst)
            pressNow();

        push(pushed);
        // The hub's own list has taken the push, whatever the grid shows.
        QTRY_COMPARE(ChefHub::instance().orders.size(), pushed.size());
        QTRY_VERIFY(press);
        settle();
        // While the pointer is held, the grid has not moved: the same tile is still under the
        // finger.
        QCOMPARE(tileAt(page, page->mapFrom(navigator.get(), finger)), target);
        // Counts route changes from the release on.
        const QSignalSpy routes(navigator.get(), &Navigator::routesChanged);
        // After release the grid shows the pushed list and the first card keeps its place.
        press->release();
        settle();
        QCOMPARE(orderNumbers(page->orders()), pushed);
        QStringList shown;
        for (const ChefOrderCard* card : page->cards())
            shown.append(card->order().no);
        QCOMPARE(shown, pushed);
        QCOMPARE(page->cards().first()->geometry().topLeft(), firstPlace);

        // Not even a question that closes at once.
        if (!pushed.contains(pressed)) {
            QCOMPARE(routes.count(), 0);
            return;
        }
        const bool dish = part == QLatin1String("dish");
        const QString path = dish ? QStringLiteral("chef/item/update/status") : QStringLiteral("chef/menu/update/status");
        QTRY_VERIFY(navigator->findChild<Button*>(QStringLiteral("yes")));
        // The question names the pressed order, followed by " - Бууз" for a dish, since every
        // pushed row holds Бууз.
        QVERIFY(texts(navigator.get()).contains(u'#' + pressed + (dish ? QStringLiteral(" - Бууз") : QString())));
        PointerDrag::waitOutTheGesture();
        PointerDrag::tap(navigator->findChild<Button*>(QStringLiteral("yes")), pointer);
        QTRY_COMPARE(server->api.count(path), 1);
        // The move names the order by memberSaleNo, or the dish by its number-and-dish item id.
        const auto [key, moved] = dish ? std::pair("memberSaleItemId", pressed + QStringLiteral("-Бууз")) : std::pair("memberSaleNo", pressed);
        QCOMPARE(lastRequest(path).json()->at(key), Json(JsonText::toStd(moved)));
        QTRY_COMPARE(navigator->topRoute(), page);
    }

    // On a phone's width a full list leaves no ground between its cards: a
    // finger's pull from a card refreshes, and the card takes no tap from it.
    void paidTabPullsFromACard_data()
    {
        QTest::addColumn<QString>("part");
        QTest::newRow("card header") << QStringLiteral("header");
        QTest::newRow("dish row") << QStringLiteral("dish");
    }

    void paidTabPullsFromACard()
    {
        QFETCH(QString, part);
        auto* page = showFullPaidTab(390);
        QVERIFY(page);
        // The reload count after the loads so far.
        const int reloads = server->api.count(QStringLiteral("chef/orders"));
        QWidget* pressed = page->cards()[0]->findChild<QWidget*>(part);
        // A finger drags 160 px down from the card part.
        PointerDrag::drag(pressed, pressed->rect().center(), QPoint(0, 160), PointerDrag::Pointer::finger);
        // Exactly one more chef/orders request: the pull refreshed.
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/orders")), reloads + 1);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        settle();
        // No question opened, so the card took no tap.
        QCOMPARE(navigator->topRoute(), page);
    }

    void droppedHubReconnectsAndReloads()
    {
        auto* page = show<ChefOrderPaid>();
        QTRY_VERIFY(texts(page).contains(QStringLiteral("Connected")));
        QTRY_VERIFY(!page->frame()->isRefreshing());
        const int reloads = server->api.count(QStringLiteral("chef/orders"));
        // Reloads from now on show order 9.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "9", "Банш" } })));
        // The server closes the hub connection.
        server->hub.drop();
        QTRY_VERIFY(texts(page).contains(QStringLiteral("Reconnecting")));
        QTRY_COMPARE(page->cards().size(), 1);
        QTRY_VERIFY(texts(page).contains(QStringLiteral("Connected")));
        // Two reloads: one while reconnecting, as orderPaidDuringTheOutageShowsOnReconnection also
        // checks, and one once connected.
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/orders")), reloads + 2);
    }

    // An order paid while the hub is away, after the list was read for the
    // outage, shows once the hub is back: its push went nowhere.
    void orderPaidDuringTheOutageShowsOnReconnection()
    {
        auto* page = showLoadedPaidTab();
        QVERIFY(page);
        const int reloads = server->api.count(QStringLiteral("chef/orders"));
        // The hub stays away for three attempts, about two seconds.
        server->hub.failNegotiate(3);
        server->hub.drop();
        // The outage's reload happens while Reconnecting and still gets the empty list.
        QTRY_COMPARE(server->api.count(QStringLiteral("chef/orders")), reloads + 1);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        QCOMPARE(ChefHub::instance().stateName(), QStringLiteral("Reconnecting"));
        QVERIFY(page->cards().isEmpty());
        // Order 9 is paid only now. The route serves it to the next reload, and the push goes out
        // while no connection listens.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "9", "Банш" } })));
        push({ QStringLiteral("9") });
        // Ten seconds covers the three failed negotiations.
        QTRY_VERIFY_WITH_TIMEOUT(texts(page).contains(QStringLiteral("Connected")), 10000);
        QTRY_COMPARE(page->cards().size(), 1);
        QCOMPARE(dishNames(page->cards()[0]), QStringList({ "Банш" }));
        // ScreenCheck returns an empty string when it has nothing to report; otherwise its text
        // becomes the failure message.
        const QString screen = ScreenCheck::run(navigator.get(), QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../kitchen-renders")),
            QStringLiteral("paid-after-outage"));
        QVERIFY2(screen.isEmpty(), qPrintable(screen));
    }

    void readyTabCompletesAnOrder()
    {
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "1", "Цуйван" }, { "2", "Бууз" }, { "3", "Цай" } })));
        // The move's reply holds orders 2 and 3, and the ready tab shows them after the move.
        server->api.replace("POST", QStringLiteral("chef/menu/update/status"), FakeResponse::envelope(kitchenRows({ { "2", "Бууз" }, { "3", "Цай" } })));
        auto* page = show<ChefOrderIsReady>();
        QTRY_COMPARE(page->cards().size(), 3);
        // The ready tab asks chef/orders for status 5.
        QCOMPARE(lastRequest(QStringLiteral("chef/orders")).queryValue(QStringLiteral("orderStatus")), QStringLiteral("5"));
        tapHeader(page->cards()[0]);
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("Захиалгыг Биелэсэн төлөвт шилжүүлэх үү?")));
        answer("yes");
        QTRY_COMPARE(page->cards().size(), 2);
        // Completing sends status 9, the status the completed tab lists.
        QCOMPARE(lastRequest(QStringLiteral("chef/menu/update/status")).json()->at("orderStatus"), Json(9));
        QCOMPARE(dishNames(page->cards()[0]), QStringList({ "Бууз" }));
        QCOMPARE(dishNames(page->cards()[1]), QStringList({ "Цай" }));
    }

    void failedMoveShowsTheErrorAndKeepsTheList()
    {
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "1", "Цуйван" } })));
        // A failure envelope whose message the tab must show.
        server->api.replace("POST", QStringLiteral("chef/menu/update/status"), FakeResponse::failure(QStringLiteral("Хаагдсан захиалга")));
        auto* page = show<ChefOrderIsReady>();
        QTRY_COMPARE(page->cards().size(), 1);
        tapHeader(page->cards()[0]);
        answer("yes");
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("Хаагдсан захиалга")));
        // The failed move leaves the list as it was.
        QCOMPARE(page->orders().size(), 1);
    }

    void answeringNoOrFailedListChangesNothing()
    {
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "1", "Цуйван" } })));
        auto* page = show<ChefOrderIsReady>();
        QTRY_COMPARE(page->cards().size(), 1);
        tapHeader(page->cards()[0]);
        // Answering "no" sends no move.
        answer("no");
        QCOMPARE(server->api.count(QStringLiteral("chef/menu/update/status")), 0);
        // A failed reload keeps the shown card.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::failure(QStringLiteral("Алдаа")));
        QCoro::waitFor(page->frame()->refresh());
        QCOMPARE(page->cards().size(), 1);
    }

    void completedTabOnlyShows()
    {
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(kitchenRows({ { "4", "Цуйван" } })));
        auto* page = show<ChefOrderCompleted>();
        QTRY_COMPARE(page->cards().size(), 1);
        // The completed tab asks chef/orders for status 9.
        QCOMPARE(lastRequest(QStringLiteral("chef/orders")).queryValue(QStringLiteral("orderStatus")), QStringLiteral("9"));
        QVERIFY(texts(page).contains(QStringLiteral("#4")));
        // A header tap opens nothing, and the card has no dish rows to tap.
        tapHeader(page->cards()[0]);
        settle();
        QCOMPARE(navigator->topRoute(), page);
        QVERIFY(!page->cards()[0]->findChild<QWidget*>(QStringLiteral("dish")));
    }

    // The kitchen demo's cook: a move on the paid tab reaches the list live.
    void demoKitchenMovesAndPushes()
    {
        takeRoutesForTheDemo();
        DemoKitchen demo(server->api, server->hub, std::chrono::hours(1));
        // The page goes before the demo kitchen it asks.
        const auto closePage = qScopeGuard([this] { navigator.reset(); settle(); });
        signInAsCook(DemoKitchen::cookId);
        auto* page = show<ChefOrderPaid>(1920);
        // The demo's paid list has four orders. Moving the first to ready leaves three, and the
        // ready and completed tabs then list three and two.
        QTRY_COMPARE(page->cards().size(), 4);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        tapHeader(page->cards()[0]);
        answer("yes");
        QTRY_COMPARE(page->cards().size(), 3);
        navigator = std::make_unique<Navigator>();
        auto* ready = show<ChefOrderIsReady>(1920);
        QTRY_COMPARE(ready->cards().size(), 3);
        auto* completed = show<ChefOrderCompleted>(1920);
        QTRY_COMPARE(completed->cards().size(), 2);
    }

    // The demo's new orders keep coming to the paid tab: past twelve paid
    // dish rows each new order completes the oldest paid one.
    void demoKitchenKeepsAddingOrders()
    {
        using namespace std::chrono_literals;
        takeRoutesForTheDemo();
        DemoKitchen demo(server->api, server->hub, 40ms);
        const auto closePage = qScopeGuard([this] { navigator.reset(); settle(); });
        signInAsCook(DemoKitchen::cookId);
        auto* page = show<ChefOrderPaid>(1920);
        // Waits up to 15 s for order 1030 to reach the page.
        QTRY_VERIFY_WITH_TIMEOUT(texts(page).contains(QStringLiteral("#1030")), 15000);
        // The page follows the pushes a moment late: the bound holds once it caught up.
        const auto paidRows = [page] {
            qsizetype rows = 0;
            for (const ChefOrderCard* card : page->cards())
                rows += card->order().items.size();
            return rows;
        };
        // Four rows of slack over the bound, for pushes the page has not shown yet.
        QTRY_VERIFY2(paidRows() <= DemoKitchen::paidRowsAtMost + 4, qPrintable(QString::number(paidRows())));
    }

    void demoKitchenMovesOnlyForward_data()
    {
        // from is the status the order is taken from and asked the status requested. A dish move
        // sends one dish without a target status. refusal is the expected backend message, empty
        // when the move passes.
        QTest::addColumn<OrderStatus>("from");
        QTest::addColumn<OrderStatus>("asked");
        QTest::addColumn<bool>("dish");
        QTest::addColumn<QString>("refusal");
        const QString notReady = QStringLiteral("Захиалгыг бэлэн болсон төлөвт шилжүүлэх боломжгүй");
        const QString notCompleted = QStringLiteral("Захиалгыг биелэсэн төлөвт шилжүүлэх боломжгүй");
        const OrderStatus paid = OrderStatus::paid, ready = OrderStatus::orderIsReady, completed = OrderStatus::completed;
        QTest::newRow("paid to ready") << paid << ready << false << QString();
        QTest::newRow("ready to completed") << ready << completed << false << QString();
        QTest::newRow("paid dish to ready") << paid << ready << true << QString();
        QTest::newRow("completed back to ready") << completed << ready << false << notReady;
        QTest::newRow("ready to ready again") << ready << ready << false << notReady;
        QTest::newRow("paid past ready to completed") << paid << completed << false << notCompleted;
        QTest::newRow("completed again") << completed << completed << false << notCompleted;
        QTest::newRow("ready back to paid") << ready << paid << false << QStringLiteral("Захиалгын төлөв буруу байна");
        QTest::newRow("ready dish again") << ready << ready << true << notReady;
        QTest::newRow("completed dish back to ready") << completed << ready << true << notReady;
    }

    // Through the app's requests on the demo kitchen: an order or a dish
    // moves one status on; any other move is refused with the backend's
    // message and leaves its dishes where they were.
    void demoKitchenMovesOnlyForward()
    {
        QFETCH(OrderStatus, from);
        QFETCH(OrderStatus, asked);
        QFETCH(bool, dish);
        QFETCH(QString, refusal);
        takeRoutesForTheDemo();
        DemoKitchen demo(server->api, server->hub, std::chrono::hours(1));
        signInAsCook(DemoKitchen::cookId);
        // Lists the orders of a status directly from the request, or an empty list if the reply
        // does not convert.
        const auto listed = [](OrderStatus status) {
            return QCoro::waitFor(ChefOrder::requestOrders(status)).dataToChefOrders().value_or(QList<ChefOrder>());
        };
        const QList<ChefOrder> before = listed(from);
        QVERIFY(!before.isEmpty());
        const ChefOrder order = before.first();
        // moved holds every item id of the first order, or only its first item for a dish move.
        QStringList moved;
        for (const ChefOrderItem& item : order.items)
            if (!dish || moved.isEmpty())
                moved << item.memberSaleItemId;
        const MyResult reply = QCoro::waitFor(dish ? ChefOrder::requestItemUpdateStatus(order, moved.first())
                                                   : ChefOrder::requestMenuUpdateStatus(order, asked));
        // status is true exactly when no refusal is expected, and the message equals the refusal.
        QCOMPARE(reply.status, refusal.isEmpty());
        QCOMPARE(reply.message, refusal);
        // Afterwards the moved items are listed under the asked status if the move passed, or else
        // under the old one, and under no other status.
        const OrderStatus now = refusal.isEmpty() ? asked : from;
        for (const OrderStatus status : { OrderStatus::paid, OrderStatus::orderIsReady, OrderStatus::completed }) {
            QStringList there;
            for (const ChefOrder& listedOrder : listed(status))
                for (const ChefOrderItem& item : listedOrder.items)
                    if (moved.contains(item.memberSaleItemId))
                        there << item.memberSaleItemId;
            QCOMPARE(there, status == now ? moved : QStringList());
        }
    }

    // An order another display completed meanwhile: the ready tab's move is
    // refused with the backend's message and the order stays completed.
    void demoKitchenRefusesACompletedOrderOnTheReadyTab()
    {
        takeRoutesForTheDemo();
        DemoKitchen demo(server->api, server->hub, std::chrono::hours(1));
        const auto closePage = qScopeGuard([this] { navigator.reset(); settle(); });
        signInAsCook(DemoKitchen::cookId);
        auto* page = show<ChefOrderIsReady>(1920);
        QTRY_COMPARE(page->cards().size(), 2);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        const ChefOrder shown = page->cards()[0]->order();
        // Completes the first shown order directly, as another display would, before the tab's own
        // move.
        QVERIFY(QCoro::waitFor(ChefOrder::requestMenuUpdateStatus(shown, OrderStatus::completed)).status);
        tapHeader(page->cards()[0]);
        answer("yes");
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("Захиалгыг биелэсэн төлөвт шилжүүлэх боломжгүй")));
        QCOMPARE(page->orders().size(), 2);
        const QList<ChefOrder> completed
            = QCoro::waitFor(ChefOrder::requestOrders(OrderStatus::completed)).dataToChefOrders().value_or(QList<ChefOrder>());
        // Exactly one completed entry for the order: the refused move made no copy.
        QCOMPARE(std::count_if(completed.begin(), completed.end(), [&](const ChefOrder& o) { return o.no == shown.no; }), 1);
    }

    // The three tabs at phone, tablet, laptop and full-HD widths, in
    // Mongolian and English, as PNG files under the build folder's
    // kitchen-renders/, each readable by assistive technology, every text
    // whole and broken between words, the dish names of a tab at one size.
    void rendersReadableTabs_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : { "mn", "en" })
            for (int width : { 390, 800, 1280, 1920 })
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
    }

    void rendersReadableTabs()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        Lang::instance().setLanguage(language);
        takeRoutesForTheDemo();
        DemoKitchen demo(server->api, server->hub, std::chrono::hours(1));
        // The demo's pictures, which its dishes show.
        DemoMenuRoutes::install(server->api, QString(), [](const FakeRequest&) { return FakeResponse::envelope(Json()); }, {});
        // The page goes before the demo kitchen it asks.
        const auto closePage = qScopeGuard([this] { navigator.reset(); settle(); });
        signInAsCook(DemoKitchen::cookId);
        // Fixes the clock at the current time, so the elapsed labels hold still during the
        // renders.
        FixedClock clock(QDateTime::currentDateTime());
        const QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/../kitchen-renders"));
        QVERIFY(out.mkpath(QStringLiteral(".")));
        // Waits for the expected cards and for refreshing to end, checks the accessibility tree,
        // then saves a PNG and runs ScreenCheck with the headers and dish rows that must read
        // whole.
        const auto render = [&](ChefOrderTab* page, int cards, const char* name) {
            QTRY_COMPARE(page->cards().size(), cards);
            QTRY_VERIFY(!page->frame()->isRefreshing());
            settle();
            QCOMPARE(treeFaults(page), QStringList());
            // Dish names and headers (place and table, "VIP ширээ: VIP2"
            // among them) read whole, broken between words only.
            QList<const QWidget*> whole;
            for (ChefOrderCard* card : page->cards())
                whole << card->findChild<QWidget*>(QStringLiteral("header"));
            // The tab draws every dish name at one size: one line spacing.
            QSet<int> sizes;
            for (const ChefOrderItemListTile* dish : page->findChildren<ChefOrderItemListTile*>()) {
                // A picture shown in a dish row must have loaded before the grab.
                if (const auto* picture = dish->findChild<ImageBox*>(); picture->isVisibleTo(dish))
                    QTRY_VERIFY(picture->hasImage());
                const MyText* name = dish->findChild<MyText*>(QStringLiteral("name"));
                sizes << lineSpacing(name);
                whole << dish;
            }
            QCOMPARE(sizes.size(), 1);
            // So does it every card's place, "Хүргэлт" as "Ширээ: A03".
            QSet<int> placeSizes;
            for (const MyText* place : page->findChildren<MyText*>(QStringLiteral("place")))
                placeSizes << lineSpacing(place);
            QCOMPARE(placeSizes.size(), 1);
            // For example paid-390-mn.png.
            const QString file = out.filePath(QStringLiteral("%1-%2-%3.png").arg(QString::fromLatin1(name)).arg(width).arg(language));
            QVERIFY2(navigator->grab().save(file), qPrintable(file));
            const QString screen = ScreenCheck::run(navigator.get(), out, QStringLiteral("%1-%2").arg(QString::fromLatin1(name)).arg(width), {}, whole);
            QVERIFY2(screen.isEmpty(), qPrintable(screen));
        };
        // The demo's counts: paid four, ready two, completed two.
        render(show<ChefOrderPaid>(width), 4, "paid");
        render(show<ChefOrderIsReady>(width), 2, "ready");
        render(show<ChefOrderCompleted>(width), 2, "completed");
        // Restores Mongolian for later tests.
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    // Readers hear each tab button by its tab's title and press it as a tap.
    void tabButtonsCarryTheirTabsTitles()
    {
        // The shell is shown with the splash's loading flag off; shellRemakesPagesOnTabChoiceOnly
        // sets it back on at its end.
        SplashProvider::instance().isLoading = false;
        navigator = std::make_unique<Navigator>();
        navigator->resize(400, 800);
        navigator->push(new MyStatefulWidget);
        navigator->show();
        settle();
        QStringList names;
        // The tab buttons are found by the object names tab0 to tab3.
        for (int i = 0; i < 4; ++i)
            names << QAccessible::queryAccessibleInterface(navigator->findChild<QWidget*>(QStringLiteral("tab%1").arg(i)))->text(QAccessible::Name);
        QCOMPARE(names, QStringList({ "Шинэ захиалга", "Бэлэн болсон захиалга", "Биелэсэн захиалга", "Тохиргоо" }));
        const auto chosen = [this] {
            QList<bool> states;
            for (int i = 0; i < 4; ++i) {
                const QAccessible::State state
                    = QAccessible::queryAccessibleInterface(navigator->findChild<QWidget*>(QStringLiteral("tab%1").arg(i)))->state();
                states << (state.checkable && state.checked);
            }
            return states;
        };
        QCOMPARE(chosen(), QList<bool>({ true, false, false, false }));
        // The accessible press on tab1 opens the ready page and moves the checked state to it.
        QVERIFY(accessibleAction(navigator->findChild<QWidget*>(QStringLiteral("tab1")), QAccessibleActionInterface::pressAction()));
        settle();
        QVERIFY(navigator->findChild<ChefOrderIsReady*>());
        QCOMPARE(chosen(), QList<bool>({ false, true, false, false }));
    }

    // The cook's shell: a redraw keeps the tab's page, choosing a tab makes it anew.
    void shellRemakesPagesOnTabChoiceOnly()
    {
        SplashProvider& splash = SplashProvider::instance();
        splash.isLoading = false;
        navigator = std::make_unique<Navigator>();
        navigator->resize(400, 800);
        auto* shell = new MyStatefulWidget;
        navigator->push(shell);
        navigator->show();
        settle();
        QPointer<ChefOrderPaid> paid = navigator->findChild<ChefOrderPaid*>();
        QVERIFY(paid);
        // A new splash message makes the shell redraw; the paid page must be the same object
        // afterwards.
        splash.setMessage(QStringLiteral("redraw"));
        settle();
        QCOMPARE(navigator->findChild<ChefOrderPaid*>(), paid.data());
        // Choosing tab 1 destroys the paid page.
        shell->onItemTapped(1);
        settle();
        QVERIFY(!paid);
        QPointer<ChefOrderIsReady> ready = navigator->findChild<ChefOrderIsReady*>();
        QVERIFY(ready);
        // Choosing the tab that is already chosen still makes a new ready page.
        shell->onItemTapped(1);
        settle();
        QVERIFY(!ready);
        QVERIFY(navigator->findChild<ChefOrderIsReady*>());
        shell->onItemTapped(2);
        settle();
        QVERIFY(navigator->findChild<ChefOrderCompleted*>());
        // Restores the loading flag for the tests that follow.
        splash.isLoading = true;
    }

    void reloadQuestionLeadsHome()
    {
        auto* page = show<ChefOrderCompleted>();
        // The first Button found on the completed page opens the reload question; "no" leaves the
        // page on top.
        QTest::mouseClick(page->findChild<Button*>(), Qt::LeftButton);
        QTRY_VERIFY(texts(navigator.get()).contains(QStringLiteral("Системийг дахин ачааллах уу?")));
        answer("no");
        QCOMPARE(navigator->topRoute(), page);
    }
};

// Hands the class to the test registry; the moc include supplies the Q_OBJECT code for these
// classes.
KELVARO_TEST(TestChefOrders)
#include "tst_chefOrders.moc"
