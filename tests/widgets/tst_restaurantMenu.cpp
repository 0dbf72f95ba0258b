/*
 * Qt Test cases that drive the restaurant menu page against a fake backend held by a fresh
 * AccountFixture. Most tests swap the GET branch/restaurantMenu route for a generated demo reply
 * or a broken one, then push a RestaurantMenuWidget onto the fixture's navigator. They wait for
 * the page to load, tap tiles through the fixture window, and check the tiles, the bar, the cart
 * in DataProvider and the globals in Utils. Because the order type, the selected group, the sale
 * and the cached menu live in singletons, init and cleanup reset them around each test. A few
 * tests also save renders beside the binary and compare screens.
 */
#include "fakes/screenCheck.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/kitGallery.h"
#include "components/loginButtonWidget.h"
#include "components/myIconButton.h"
#include "components/refreshFrame.h"
#include "components/toOrderButton.h"
#include "core/appValues.h"
#include "fakes/demoMenuRoutes.h"
#include "fakes/recordingHaptics.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/menu/menuGroupGridTile.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/widgetRender.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QWheelEvent>
#include <array>

namespace {

// Branch id given to every page opened here; gridsFollowTheWidth checks it comes back as the
// branchId query, and DemoMenuRoutes::install is keyed on it.
const QString menuBranchId = QStringLiteral("5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e");

// Only id and name are set; every other Branch field keeps its default.
Branch menuDemoBranch()
{
    Branch branch;
    branch.id = menuBranchId;
    branch.name = QStringLiteral("Келваро Төв");
    return branch;
}

// Counts go straight to DemoMenu::data and the result is wrapped in the fake API's envelope;
// packages defaults to 0, so most menus built here have no package rows.
FakeResponse menuReplyOf(int products, int groups, int packages = 0)
{
    return FakeResponse::envelope(DemoMenu::data({.products = products, .groups = groups, .packages = packages}));
}

// The body stops partway through the JSON text, so it can never parse; badRepliesLeaveAnEmptyMenu
// picks it by index 3.
FakeResponse cutJson()
{
    FakeResponse reply;
    reply.body = "{\"status\":true,\"data\":{\"gro";
    return reply;
}

}

// The menu page against the fake backend: loading, grids, cart taps, the
// bar, bad replies, and its pictures.
class TestRestaurantMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    // Resizing first makes the page lay out at the asked size from its first show. The push task
    // is dropped, so the page comes back at once, usually before its menu has arrived. An empty
    // saleId means no order id is handed over.
    RestaurantMenuWidget* open(int width = 390, const QString& saleId = QString(), int height = 844)
    {
        f->navigator()->resize(width, height);
        auto* page = new RestaurantMenuWidget(menuDemoBranch(), QStringLiteral("Ресторан меню"), saleId);
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        Q_UNUSED(shown);
        return page;
    }

    // Waits up to 5 s for the refresh to end and a group tile to exist. A menu with no groups
    // never meets this, so such tests call open and do their own waiting.
    RestaurantMenuWidget* openLoaded(int width = 390, const QString& saleId = QString(), int height = 844)
    {
        RestaurantMenuWidget* page = open(width, saleId, height);
        // The QTRY macro returns from its function with no value when it fails, which cannot
        // compile in a function that returns a pointer; the lambda that runs at once gives it a
        // void body.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->refreshFrame()->isRefreshing() && !page->groupTiles().isEmpty(), 5000); }();
        KitWindow::settle();
        return page;
    }

    // Counts the tiles that share the first tile's y, that is, the first row. This equals the
    // column count only while the first row is full: 12 tiles in 2 columns give 2.
    static qsizetype columnsOf(const QList<MenuItemGridTile*>& tiles)
    {
        return std::count_if(tiles.cbegin(), tiles.cend(), [&](const MenuItemGridTile* t) { return t->y() == tiles.first()->y(); });
    }

private Q_SLOTS:
    // Waits once for the translation tables and installs them for the whole suite.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    // Each test starts with a new fixture and the restaurant order type. The selected group is
    // cleared so that the first group gets picked on load.
    void init()
    {
        f = std::make_unique<AccountFixture>();
        Utils::orderType = OrderType::restaurant;
        Utils::selectedGroupId.clear();
        DataProvider::instance().initSale();
    }

    // Besides the globals, the cached menu is emptied, so a test that never loads cannot see the
    // previous test's items.
    void cleanup()
    {
        f.reset();
        Utils::orderType = OrderType::none;
        DataProvider::instance().initSale();
        DataProvider::instance().restaurantMenu = RestaurantMenu();
    }

    // Each row holds the page width, the total products, the group count, and the item and group
    // columns it expects. The products are split evenly over the groups, so 189 over 9 shows 21
    // items in the selected group.
    void gridsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("itemColumns");
        QTest::addColumn<int>("groupColumns");
        QTest::newRow("400, 12") << 400 << 12 << 1 << 2 << 4;
        QTest::newRow("400, 13") << 400 << 13 << 1 << 3 << 4;
        QTest::newRow("450, 13") << 450 << 13 << 1 << 3 << 4;
        QTest::newRow("800, 10") << 800 << 10 << 1 << 4 << 8;
        QTest::newRow("800, 13") << 800 << 13 << 1 << 5 << 8;
        QTest::newRow("800, 21 over 9 groups") << 800 << 189 << 9 << 6 << 8;
    }

    // Only the first, selected group's items are built, hence products / groups tiles. The group
    // area height is checked against rows of tiles 0.7 times as tall as wide, with 4 px gaps.
    // Example, width 400 with 4 columns and 1 group: side = (400 - 20) / 4 = 95, height = ceil(0.7
    // * 95 + 8) = 75. Width 800 with 8 columns and 9 groups gives 2 rows, side 95.5 and height
    // ceil(133.7 + 12) = 146.
    void gridsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, products);
        QFETCH(int, groups);
        QFETCH(int, groupColumns);
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(products, groups));
        RestaurantMenuWidget* page = openLoaded(width);
        const QList<MenuItemGridTile*> tiles = page->itemTiles();
        QCOMPARE(tiles.size(), products / groups);
        // itemColumns is compared through QTEST by name, so it is not fetched above.
        QTEST(int(columnsOf(tiles)), "itemColumns");
        const RestaurantMenuCss css = DataProvider::instance().restaurantMenu.css(width);
        // The tile's width may differ by 1 px from the width the menu's css computes for this page
        // width, to allow for rounding.
        QVERIFY(qAbs(tiles.first()->width() - css.itemSide) <= 1);
        QCOMPARE(tiles.first()->geometry().topLeft(), QPoint(10, 4));
        const int rows = (groups + groupColumns - 1) / groupColumns;
        const double side = (width - 4.0 * (groupColumns + 1)) / groupColumns;
        QCOMPARE(page->groupArea()->height(), int(std::ceil(rows * 0.7 * side + 4 * (rows + 1))));
        QVERIFY(page->groupTiles().first()->group().selected);
        QCOMPARE(f->api.requests().last().queryValue(QStringLiteral("branchId")), menuBranchId);
    }

    // Uses open because openLoaded would wait for a group tile that never comes. With no rows, the
    // height formula above leaves only its single 4 px gap, which is what is checked here.
    void noGroupsLeaveAThinGroupArea()
    {
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(0, 0));
        RestaurantMenuWidget* page = open();
        QTRY_VERIFY(f->api.requests().size() >= 1 && !page->refreshFrame()->isRefreshing());
        KitWindow::settle();
        QCOMPARE(page->groupArea()->height(), 4);
        QVERIFY(page->itemTiles().isEmpty());
        QVERIFY(!page->bar()->isVisible());
    }

    // Taps add a piece each, the clear button takes all; the panel, the
    // dot, the package rows and the bar follow the cart.
    void tapsFillAndClearTheCart()
    {
        // A token makes the bar offer the order button, which the price check below reads. The
        // pickup order type goes with the package case built just after.
        Utils::orderType = OrderType::pickup;
        Utils::token = QStringLiteral("t");
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(8, 2, 1));
        RestaurantMenuWidget* page = openLoaded();
        MenuItemGridTile* tile = page->itemTiles().first();
        QVERIFY(!page->bar()->isVisible());
        f->window->tap(tile);
        f->window->tap(tile);
        f->window->tap(tile);
        QCOMPARE(tile->qty(), 3);
        // The dot marks only the group whose items are in the cart; the second group has none.
        QVERIFY(page->groupTiles().first()->showsDot());
        QVERIFY(!page->groupTiles().last()->showsDot());
        QVERIFY(page->bar()->isVisible());
        // 3 x 4,000 (5,000 less 20 %) and the two packages of 500 that 3
        // pieces need.
        auto* order = page->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        // 12,000 for the pieces plus 1,000 for packages gives the 13,000 in the title.
        QVERIFY2(order->button()->title().contains(QStringLiteral("(13,000₮)")), qPrintable(order->button()->title()));
        QCOMPARE(page->packageRows().size(), 1);
        QCOMPARE(page->packageRows().first()->text(), QStringLiteral("Сав 1: 1,000₮"));
        QVERIFY(tile->clearButton()->isVisible());
        // One tap on the clear button empties the tile whatever its count, and the cart, dot, bar
        // and package rows all go back to empty.
        f->window->tap(tile->clearButton());
        QCOMPARE(tile->qty(), 0);
        QVERIFY(!tile->clearButton()->isVisible());
        QVERIFY(!page->groupTiles().first()->showsDot());
        QVERIFY(!page->bar()->isVisible());
        QVERIFY(page->packageRows().isEmpty());
        QCOMPARE(DataProvider::instance().saleItems.size(), 0);
    }

    // With a count, the dark right half lies under the name: the name's
    // second word stays as white as its first.
    void countLeavesTheNameWhole()
    {
        // No route is replaced, so the fixture's own demo menu is served, whose first product
        // carries a two-word name.
        RestaurantMenuWidget* page = openLoaded(1280);
        MenuItemGridTile* tile = page->itemTiles().first();
        QCOMPARE(tile->item().name, QStringLiteral("Келваро бургер"));
        f->window->tap(tile);
        QCOMPARE(tile->qty(), 1);
        KitWindow::settle();
        const QImage shown = tile->grab().toImage();
        // Entry 1 of paintedInk is taken as the name's box. Cutting it with the right half, from
        // one pixel past the middle, gives the part drawn over the count.
        const QRect name = tile->paintedInk().at(1);
        const QRect underCount = name & QRect(tile->width() / 2 + 1, 0, tile->width(), tile->height());
        QVERIFY2(underCount.width() > 10, "the name must reach into the count's half");
        // Returns the brightest gray in the region, so one near-white pixel under the count is
        // enough to pass the 240 threshold.
        const auto whitest = [&](const QRect& part) {
            int most = 0;
            for (int y = part.top(); y <= part.bottom(); ++y)
                for (int x = part.left(); x <= part.right(); ++x)
                    most = qMax(most, qGray(shown.pixel(x, y)));
            return most;
        };
        QVERIFY2(whitest(underCount) >= 240, qPrintable(QString::number(whitest(underCount))));
    }

    // 120 products over 2 groups make the list tall enough for the scroll to 600 to stick, so the
    // return to 0 is visible.
    void groupTapSelectsAndScrollsUp()
    {
        RecordingHaptics haptics;
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(120, 2));
        RestaurantMenuWidget* page = openLoaded();
        QScrollBar* scroll = page->refreshFrame()->scrollArea()->verticalScrollBar();
        scroll->setValue(600);
        QVERIFY(scroll->value() > 0);
        MenuGroupGridTile* second = page->groupTiles().last();
        const QString id = second->group().id;
        f->window->tap(second);
        // Exactly one selection click is played, and no other haptic.
        QCOMPARE(haptics.played, QList<Haptics::Kind> {Haptics::Kind::selectionClick});
        QCOMPARE(Utils::selectedGroupId, id);
        QVERIFY(page->groupTiles().last()->group().selected);
        QCOMPARE(page->itemTiles().first()->item().categoryId, id);
        // The return to the top is polled for up to 2 s rather than checked at once.
        QTRY_COMPARE_WITH_TIMEOUT(scroll->value(), 0, 2000);
    }

    // A tap on a tile of a group that the reload under way took away.
    void goneGroupSelectsNothing()
    {
        RecordingHaptics haptics;
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 2));
        RestaurantMenuWidget* page = openLoaded();
        MenuGroupGridTile* second = page->groupTiles().last();
        // The tile stays on screen while its group leaves the cached menu, so the tap finds no
        // group: no haptic is played and no id is stored.
        DataProvider::instance().restaurantMenu = RestaurantMenu();
        f->window->tap(second);
        QVERIFY(haptics.played.isEmpty());
        QVERIFY(Utils::selectedGroupId.isEmpty());
    }

    // Price and package numbers that the reply leaves out count as 0.
    void missingNumbersDrawZero()
    {
        // Starts from a generated menu and strips the first product's prices and the package
        // price. A 10 % discount is set with nothing to discount.
        Json data = DemoMenu::data({.products = 2, .groups = 1, .packages = 1});
        data["products"][0].erase("price");
        data["products"][0].erase("discountedPrice");
        data["products"][0]["discountPercent"] = 10.0;
        data["packages"][0].erase("price");
        Utils::orderType = OrderType::pickup;
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), FakeResponse::envelope(data));
        RestaurantMenuWidget* page = openLoaded();
        MenuItemGridTile* tile = page->itemTiles().first();
        QCOMPARE(tile->price().oldText(), QStringLiteral("0к"));
        QCOMPARE(tile->price().text(), QStringLiteral("0к"));
        f->window->tap(tile);
        QCOMPARE(page->packageRows().first()->text(), QStringLiteral("Сав 1: 0₮"));
        // The second product keeps its generated price, which shows the missing fields of the
        // first one do not leak into their neighbours.
        QCOMPARE(page->itemTiles().last()->price().text(), QStringLiteral("5.5к"));
    }

    // kind is an index into the array of replies built in the test below.
    void badRepliesLeaveAnEmptyMenu_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("unreadable data") << 0;
        QTest::newRow("failed") << 1;
        QTest::newRow("cut") << 2;
        QTest::newRow("not JSON") << 3;
    }

    void badRepliesLeaveAnEmptyMenu()
    {
        QFETCH(int, kind);
        // All four replies are built on each run, and only the one at kind is kept.
        const FakeResponse reply = std::array {FakeResponse::envelope(Json {{"groups", "x"}}),
            FakeResponse::failure(QStringLiteral("Салбар олдсонгүй")), FakeResponse::closed(),
            cutJson()}[kind];
        Utils::token = QStringLiteral("t");
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1));
        // A good menu is loaded and a piece tapped first, so the bar is shown and can be seen to
        // hide after the bad reply.
        RestaurantMenuWidget* page = openLoaded();
        f->window->tap(page->itemTiles().first());
        QVERIFY(page->bar()->isVisible());
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), reply);
        QCoro::Task<void> pull = page->refreshFrame()->refresh();
        // The refresh is awaited directly instead of polled, so the checks below see its settled
        // end state.
        QCoro::waitFor(pull);
        KitWindow::settle();
        QVERIFY(page->groupTiles().isEmpty());
        QVERIFY(page->itemTiles().isEmpty());
        QVERIFY(!page->bar()->isVisible());
        // A bad reply leaves the page on top; it does not navigate away.
        QCOMPARE(f->navigator()->topRoute(), page);
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1));
        QCoro::Task<void> again = page->refreshFrame()->refresh();
        QCoro::waitFor(again);
        KitWindow::settle();
        QCOMPARE(page->itemTiles().size(), 4);
        // After a good reload the bar comes back, so the tapped piece outlived the empty menu.
        QVERIFY(page->bar()->isVisible());
    }

    // The order id that the VIP orders page gives lands after the load.
    void orderIdAfterTheLoad()
    {
        // The 100 ms delay keeps the refresh running long enough to check that the order id is not
        // yet applied.
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1).after(100));
        RestaurantMenuWidget* page = open(390, QStringLiteral("sale-7"));
        QTRY_VERIFY(page->refreshFrame()->isRefreshing());
        QVERIFY(DataProvider::instance().memberSale.id != QStringLiteral("sale-7"));
        QTRY_COMPARE(DataProvider::instance().memberSale.id, std::optional<QString>(QStringLiteral("sale-7")));
        QCOMPARE(page->itemTiles().size(), 4);
    }

    // Opening the page again clears the repeat-purchase flag and the bonus items that were set
    // after the pop. The cart keeps the piece tapped before.
    void openingResetsRepeatCheckAndBonus()
    {
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1));
        RestaurantMenuWidget* page = openLoaded();
        f->window->tap(page->itemTiles().first());
        f->navigator()->pop();
        Utils::repeatPurchaseChecked = true;
        DataProvider::instance().bonusItems = {MemberSaleItem()};
        page = openLoaded();
        QVERIFY(!Utils::repeatPurchaseChecked);
        QVERIFY(DataProvider::instance().bonusItems.isEmpty());
        QCOMPARE(page->itemTiles().first()->qty(), 1);
    }

    void barLeadsToLoginCartOrBack_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("signed out") << false;
        QTest::newRow("signed in") << true;
    }

    // Signed out, the bar holds a LoginButtonWidget; signed in, it holds a ToOrderButton instead.
    void barLeadsToLoginCartOrBack()
    {
        QFETCH(bool, signedIn);
        Utils::token = signedIn ? QStringLiteral("t") : QString();
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1));
        RestaurantMenuWidget* page = openLoaded();
        f->window->tap(page->itemTiles().first());
        QCOMPARE(bool(page->bar()->findChild<LoginButtonWidget*>()), !signedIn);
        auto* order = page->bar()->findChild<ToOrderButton*>();
        QCOMPARE(bool(order), signedIn);
        const int routes = f->navigator()->routeCount();
        // The signed-out case ends at the login page, whose objectName is Login.
        if (!signedIn) {
            f->window->tap(page->bar()->findChild<LoginButtonWidget*>()->button());
            QCOMPARE(f->navigator()->currentPage()->objectName(), QStringLiteral("Login"));
            return;
        }
        f->window->tap(order->button());
        // The order tap pushes at least one route, and every pushed route is popped until the menu
        // is on top again.
        QTRY_VERIFY(f->navigator()->routeCount() > routes);
        while (f->navigator()->topRoute() != page)
            f->navigator()->pop();
        auto* newOrder = page->bar()->findChild<Button*>(QStringLiteral("newOrder"));
        QVERIFY(newOrder);
        // The newOrder button shows only when Utils::isMobile is false.
        QCOMPARE(newOrder->isVisible(), !Utils::isMobile());
    }

    // Pushes by hand instead of using open, because it needs the push task to read the result the
    // page closes with.
    void newOrderClosesWithRefresh()
    {
        Utils::token = QStringLiteral("t");
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1));
        f->navigator()->resize(390, 844);
        auto* page = new RestaurantMenuWidget(menuDemoBranch(), QStringLiteral("Ресторан меню"));
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        QTRY_COMPARE(page->itemTiles().size(), 4);
        f->window->tap(page->itemTiles().first());
        QVERIFY(page->bar()->findChild<Button*>(QStringLiteral("newOrder"))->isVisible());
        f->window->tap(page->bar()->findChild<Button*>(QStringLiteral("newOrder")));
        const Navigator::Result answer = QCoro::waitFor(shown);
        // value_or turns a page closed with no result into "none", so the comparison fails with a
        // readable value.
        QCOMPARE(answer.value_or(QStringLiteral("none")), QStringLiteral("refreshData"));
    }

    // Closed while its menu or pictures are on the way.
    void closingWhileLoadingIsSafe()
    {
        // The menu is delayed 150 ms and the page popped while it is still loading.
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(4, 1).after(150));
        RestaurantMenuWidget* page = open(390, QStringLiteral("sale-9"));
        QTRY_VERIFY(page->refreshFrame()->isRefreshing());
        f->navigator()->pop();
        KitWindow::settle();
        // Proves that the late menu, 150 ms on its way, changes nothing.
        QTest::qWait(300);
        QVERIFY(DataProvider::instance().memberSale.id != QStringLiteral("sale-9"));
        // The late menu still lands in DataProvider with its 4 items, while the sale id is never
        // applied.
        QCOMPARE(DataProvider::instance().restaurantMenu.items.size(), 4);
    }

    // The big demo menu: only tiles near the view are built, only those in
    // view ask for their picture, and it comes decoded at the tile's size.
    void onlyTilesInViewFetchPictures()
    {
        // Both routes are dropped before the demo routes are installed for 2000 products in one
        // group, with a handler that answers an empty envelope.
        f->api.drop("GET", QStringLiteral("branch/restaurantMenu"));
        f->api.drop("GET", DemoMenu::picturePath);
        DemoMenuRoutes::install(f->api, menuBranchId, [](const FakeRequest&) { return FakeResponse::envelope(Json()); }, {.products = 2000, .groups = 1});
        RestaurantMenuWidget* page = openLoaded();
        const QList<RestaurantMenuItem>& menu = DataProvider::instance().restaurantMenu.items;
        QCOMPARE(page->itemTiles().first()->item().id, menu.first().id);
        // Of the 2000 products, fewer than 100 tiles are built.
        QVERIFY(page->itemTiles().size() < 100);
        // The viewport's origin is mapped into the item area, so this rect is the visible part of
        // the item area in tile coordinates.
        const QRect view(page->itemArea()->mapFrom(page->refreshFrame()->scrollArea()->viewport(), QPoint()),
            page->refreshFrame()->scrollArea()->viewport()->size());
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(page->itemTiles().cbegin(), page->itemTiles().cend(),
                                     [&](const MenuItemGridTile* t) { return !t->geometry().intersects(view) || t->hasPicture(); }),
            5000);
        // A tile painted while the bars still settled may have asked from just
        // below today's view, yet never beyond the page's first screen.
        const QRect firstScreen(view.topLeft(), QSize(view.width(), page->height()));
        qsizetype asked = 0;
        for (const MenuItemGridTile* tile : page->itemTiles()) {
            if (tile->geometry().intersects(view))
                QVERIFY(tile->askedPicture());
            else if (tile->askedPicture())
                QVERIFY(tile->geometry().intersects(firstScreen));
            asked += tile->askedPicture();
        }
        // Between 1 and 29 tiles asked for a picture. The picture requests the fake API saw must
        // match that count one for one.
        QVERIFY(asked > 0 && asked < 30);
        const qsizetype pictures = std::count_if(f->api.requests().cbegin(), f->api.requests().cend(),
            [](const FakeRequest& r) { return r.path == QStringLiteral("demo/menuPicture"); });
        QCOMPARE(pictures, asked);

        // Scrolled to the end, the last rows are built in their places.
        QScrollBar* bar = page->refreshFrame()->scrollArea()->verticalScrollBar();
        // Jumping to the bottom must rebuild tiles for the end of the list and still keep fewer
        // than 100 of them.
        bar->setValue(bar->maximum());
        KitWindow::settle();
        QVERIFY(page->itemTiles().size() < 100);
        MenuItemGridTile* last = page->itemTiles().last();
        QCOMPARE(last->item().id, menu.last().id);
        QVERIFY(last->isVisible());
        const QRect end(page->itemArea()->mapFrom(page->refreshFrame()->scrollArea()->viewport(), QPoint()),
            page->refreshFrame()->scrollArea()->viewport()->size());
        QVERIFY(end.intersects(last->geometry()));
        // The last tile sits inside the item area, so the area is tall enough for all 2000 items.
        QVERIFY(last->geometry().bottom() < page->itemArea()->height());
    }

    // A finger drags the menu down: a tile scrolled out above is offscreen
    // to readers and its press adds nothing; a tile in view is on the screen
    // and its press adds a piece, as a tap does.
    void scrolledOutTilesTakeNoPress()
    {
        // 120 products in one group give a list long enough that the drag pushes tiles out above.
        f->api.replace("GET", QStringLiteral("branch/restaurantMenu"), menuReplyOf(120, 1));
        RestaurantMenuWidget* page = openLoaded();
        QWidget* viewport = page->refreshFrame()->scrollArea()->viewport();
        f->window->touchDrag(viewport, QPoint(0, -viewport->height() / 2));
        // Waits for the touch scroller to stop and the page to stop moving, so the tile positions
        // below are final.
        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        KitWindow::awaitStill(page);
        const auto [above, inView] = aboveAndInView(viewport, page->itemTiles());
        QVERIFY(above && inView);

        QAccessibleInterface* out = QAccessible::queryAccessibleInterface(above);
        QVERIFY(out->state().offscreen);
        // A tile out of view offers no actions, and even a direct press action leaves its count
        // and the cart at zero.
        QCOMPARE(out->actionInterface()->actionNames(), QStringList());
        out->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        KitWindow::settle();
        QCOMPARE(above->qty(), 0);
        QVERIFY(DataProvider::instance().saleItems.isEmpty());

        QVERIFY(!QAccessible::queryAccessibleInterface(inView)->state().offscreen);
        // The in-view tile takes the same press and gains one piece, as a tap would.
        QVERIFY(accessibleAction(inView, QAccessibleActionInterface::pressAction()));
        KitWindow::settle();
        QCOMPARE(inView->qty(), 1);
        QCOMPARE(DataProvider::instance().saleItems.size(), 1);
    }

    void manyGroupsScrollInTheirArea_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("phone") << 390 << 844 << true;
        QTest::newRow("kiosk") << 1280 << 800 << false;
    }

    // The demo's 44 groups: on the phone they take a third of the page and
    // the wheel brings the last one in, whose products show under them; the
    // kiosk's four rows stand whole.
    void manyGroupsScrollInTheirArea()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, scrolls);
        RestaurantMenuWidget* page = openLoaded(width, QString(), height);
        QCOMPARE(page->groupTiles().size(), 44);
        QWidget* area = page->groupArea();
        MenuGroupGridTile* last = page->groupTiles().last();
        const auto lastShown = [&] { return area->rect().contains(QRect(last->mapTo(area, QPoint()), last->size())); };
        QCOMPARE(lastShown(), !scrolls);
        if (scrolls)
            QVERIFY(area->height() <= page->height() / 3);
        // The wheel turned over the area, a notch at a time.
        QWidget* viewport = page->groupArea()->viewport();
        const QPointF middle = viewport->rect().center();
        // Each event is one wheel notch of 120 down the list. The 40-notch cap ends the loop if
        // the area never scrolls, and on the kiosk no event is sent because the last group is
        // already shown.
        for (int notch = 0; notch < 40 && !lastShown(); ++notch) {
            QWheelEvent wheel(middle, viewport->mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
            KitWindow::settle();
        }
        QVERIFY(lastShown());
        f->window->tap(last);
        KitWindow::awaitStill(page);
        QVERIFY(page->groupTiles().last()->group().selected);
        QVERIFY(!page->itemTiles().isEmpty());
        QCOMPARE(page->itemTiles().first()->item().categoryId, page->groupTiles().last()->group().id);
        // After the tap the item list still has at least a third of the page.
        QVERIFY(page->refreshFrame()->scrollArea()->viewport()->height() >= page->height() / 3);
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        ScreenCheck::verify(f->navigator()->window(), folder, QStringLiteral("restaurantMenu-groups-%1").arg(width));
    }

    // The demo backend serves the kiosk branch its own small menu, then the
    // generated one.
    void demoBranchGetsTheBigMenu()
    {
        // The fixture's own demo route is used. It has 44 groups and 2010 items, and the first
        // group holds just 3 items, so 3 tiles are built.
        RestaurantMenuWidget* page = openLoaded(1280);
        QCOMPARE(page->groupTiles().size(), 44);
        QCOMPARE(DataProvider::instance().restaurantMenu.items.size(), 2010);
        QCOMPARE(page->itemTiles().first()->item().name, QStringLiteral("Келваро бургер"));
        QCOMPARE(page->itemTiles().size(), 3);
        // Picture URLs point at the fake API's base URL.
        QVERIFY(page->itemTiles().first()->item().imageUrl.startsWith(f->api.baseUrl()));
    }

    // Adds one row per gallery language.
    void pagesAreNamedAndRendered_data() { addGalleryLanguages(); }

    // Runs once per language over a 60-product, 9-group menu. It taps the first tile twice and the
    // fourth once, saves a PNG per language and checks the accessible tree for faults. The first
    // tile must read as a button named after its item.
    void pagesAreNamedAndRendered()
    {
        QFETCH(QString, language);
        Utils::language = language;
        Lang::instance().setLanguage(language);
        Utils::token = QStringLiteral("t");
        Utils::orderType = OrderType::pickup;
        f->api.drop("GET", QStringLiteral("branch/restaurantMenu"));
        f->api.drop("GET", DemoMenu::picturePath);
        DemoMenuRoutes::install(f->api, menuBranchId, [](const FakeRequest&) { return FakeResponse::envelope(Json()); }, {.products = 60, .groups = 9});
        RestaurantMenuWidget* page = openLoaded();
        f->window->tap(page->itemTiles().first());
        f->window->tap(page->itemTiles().first());
        f->window->tap(page->itemTiles()[3]);
        KitWindow::awaitStill(page);
        const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        folder.mkpath(QStringLiteral("."));
        QVERIFY(f->navigator()->grab().save(folder.filePath(QStringLiteral("restaurantMenu-%1.png").arg(language))));
        const QStringList faults = treeFaults(f->navigator());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        ScreenCheck::verify(f->navigator()->window(), folder, QStringLiteral("restaurantMenu"), kioskWidths);
        const AccessibleTree tree(page);
        QAccessibleInterface* node = tree.nodes.value(page->itemTiles().first());
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), page->itemTiles().first()->item().name);
        // cleanup does not reset the token or the language, so this test puts them back to signed
        // out and mn itself.
        Utils::token.clear();
        Utils::language = QStringLiteral("mn");
        Lang::instance().setLanguage(Utils::language);
    }
};

// Hands the class to the suite's registration macro. The moc include follows because the Q_OBJECT
// class is declared in this .cpp.
KELVARO_TEST(TestRestaurantMenu)
#include "tst_restaurantMenu.moc"
