/*
 * Runs the VIP orders page in a window against a demo backend stack started for the manager role,
 * and taps through it as a user would. Each test gets a fresh session, stack and window. init
 * starts the stack and sets the token; cleanup disconnects the payment hub before the window,
 * session and stack are destroyed. The helpers wait for a route or a visible named widget, open
 * today's open order, open its add-items menu or order at a table through the QR button, and fail
 * on any ScreenCheck fault. Paying depends on the hub: the test waits until the order has joined
 * its payment group before it taps a method.
 */
#include "components/imageBox.h"
#include "components/kitFixture.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/toOrderButton.h"
#include "core/appValues.h"
#include "crm/demoSession.h"
#include "crm/manageMenuItem.h"
#include "crm/vipOrders.h"
#include "fakes/demoFolder.h"
#include "fakes/demoStack.h"
#include "fakes/recordingImagePicker.h"
#include "fakes/screenCheck.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "testRegistry.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/payment/paymentMethodListTile.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/receipt/ebarimtDialog.h"

#include <algorithm>
#include <QTest>

namespace {

QStringList shownTexts(const QWidget* root)
{
    // Collects texts that would be visible if the root were shown, in child order; hidden texts
    // are skipped.
    QStringList shown;
    for (const MyText* text : root->findChildren<MyText*>())
        if (text->isVisibleTo(root))
            shown << text->text();
    return shown;
}

void addWidths()
{
    // Adds the width column with one row for each of three window widths.
    QTest::addColumn<int>("width");
    for (const int width : { 1280, 800, 600 })
        QTest::addRow("%d", width) << width;
}

QStringList tileNames(const RestaurantMenuWidget* menu)
{
    QStringList names;
    for (const MenuItemGridTile* tile : menu->itemTiles())
        names << tile->item().name;
    return names;
}

}

// The VIP orders of manager 95112244 on the demo backend, as
// scripts/demo.sh manager serves them: more lines for the open order, its
// payment to the end, and the menu without what "Цэсний тохиргоо" hid.
class TestVipDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoStack> stack;
    std::optional<DemoSession> session;
    std::unique_ptr<KitWindow> window;

    template <class T>
    T* waitForTop(int ms = 8000) const
    {
        // The wait's result is ignored. On timeout the cast yields null, so the caller's QVERIFY
        // fails.
        static_cast<void>(QTest::qWaitFor([&] { return qobject_cast<T*>(window->navigator->topRoute()); }, ms));
        return qobject_cast<T*>(window->navigator->topRoute());
    }

    template <class T>
    T* waitForShown(const QString& name, int ms = 8000) const
    {
        T* found = nullptr;
        // Keeps the last visible widget with that object name and skips hidden ones; nullptr comes
        // back if none shows within the time.
        static_cast<void>(QTest::qWaitFor([&] {
            for (T* widget : window->navigator->findChildren<T*>(name))
                if (widget->isVisible())
                    found = widget;
            return found != nullptr;
        }, ms));
        return found;
    }

    // Whether the payment hub has the order in its group, so that payments come back through it.
    bool joined(const QString& saleId) const
    {
        // The hub's JoinPayment records are matched on their argument list, which must be a
        // one-element array holding the sale id.
        const Json id = Json::array({ JsonText::toStd(saleId) });
        const QList<HubRecord> joins = stack->server.hub.clientRecords(1, QStringLiteral("JoinPayment"));
        return std::any_of(joins.begin(), joins.end(), [&](const HubRecord& join) { return join.arguments() == id; });
    }

    void checkScreen() const
    {
        // Waits for the window to stop changing so ScreenCheck sees the final layout, and fails
        // with its report if it finds anything.
        KitWindow::awaitStill(window->navigator.get());
        const ScreenCheck shown(window->navigator.get());
        QVERIFY2(shown.faults().isEmpty(), qPrintable(shown.report()));
    }

    // The VIP page with today's open order "8000103" opened by a tap on its row.
    VipOrders* openTheOpenOrder()
    {
        auto* page = new VipOrders;
        QCoro::Task<Navigator::Result> shown = window->navigator->push(page);
        Q_UNUSED(shown);
        // The helper returns null instead of failing, so the test can QVERIFY. The order list and
        // the branch id must both be loaded before the row is tapped.
        if (!QTest::qWaitFor([&] { return !page->sales().isEmpty() && Utils::branch.id.has_value(); }, 8000))
            return nullptr;
        window->tap(waitForShown<QWidget>(QStringLiteral("sale-8000103")));
        // The order counts as opened only once the page's selection is that order.
        if (!QTest::qWaitFor([&] { return page->selected().id == DemoStaffSales::openVipId; }, 8000))
            return nullptr;
        return page;
    }

    // "Захиалга нэмэх" of the open order: the menu it opens, loaded.
    RestaurantMenuWidget* addItems()
    {
        window->tap(waitForShown<QWidget>(QStringLiteral("addItems")));
        auto* menu = waitForTop<RestaurantMenuWidget>();
        // The menu counts as ready only when it has tiles; settle then lets its layout finish.
        if (!menu || !QTest::qWaitFor([&] { return !menu->itemTiles().isEmpty(); }, 8000))
            return nullptr;
        KitWindow::settle();
        return menu;
    }

    // The QR button, the picture the picker gives, the first product of
    // the table's menu ordered.
    void orderAtTheTable()
    {
        // The image picker set up by the caller supplies the QR picture.
        window->tap(waitForShown<QWidget>(QStringLiteral("newVipOrder")));
        window->tap(waitForShown<QWidget>(QStringLiteral("choose_picture")));
        auto* menu = waitForTop<RestaurantMenuWidget>();
        // QVERIFY here leaves only this helper, so the caller checks currentTestFailed afterwards.
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->itemTiles().isEmpty(), 8000);
        KitWindow::settle();
        // The first product is chosen and ordered through the bar's order button, and then the
        // cart is opened.
        window->tap(menu->itemTiles().first());
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        window->tap(order->button());
        window->tap(waitForShown<QWidget>(QStringLiteral("cartButton")));
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Each test gets a new session and a new demo stack; a stack that fails to start fails the
        // test at once.
        session.emplace();
        stack = std::make_unique<DemoStack>();
        QVERIFY(stack->start("manager"));
        Utils::token = QStringLiteral("demo-M0005");
        // Employees cached by an earlier test are cleared.
        DataProvider::instance().employees.clear();
    }

    void cleanup()
    {
        // The payment hub is disconnected first, and then the window, session and stack are
        // destroyed in that order.
        PaymentHub::instance().disconnect();
        window.reset();
        session.reset();
        stack.reset();
    }

    void addedLinesJoinTheOrderThatIsThenPaid_data() { addWidths(); }

    // The menu is titled with the order's table; a product chosen there
    // joins the order's lines; "PAY" offers the branch's methods and the
    // card terminal pays the order to its end.
    void addedLinesJoinTheOrderThatIsThenPaid()
    {
        QFETCH(int, width);
        window = std::make_unique<KitWindow>(width, 800);
        VipOrders* page = openTheOpenOrder();
        QVERIFY(page);
        // The line count before adding, used to check that exactly one line joins the order.
        const qsizetype lines = page->selected().items.size();
        // The global table number is set to V09, yet the menu title must show V01, so the title
        // comes from the order and not from this value.
        Utils::tableNo = QStringLiteral("V09");
        RestaurantMenuWidget* menu = addItems();
        QVERIFY(menu);
        QVERIFY2(shownTexts(menu).contains(Lang::get("restaurant_menu") + QStringLiteral(" - V01")), qPrintable(shownTexts(menu).join(u'|')));
        checkScreen();
        MenuItemGridTile* chosen = menu->itemTiles().first();
        const QString name = chosen->item().name;
        window->tap(chosen);
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        window->tap(order->button());
        window->tap(waitForShown<QWidget>(QStringLiteral("cartButton")));
        // Ordering brings back the VIP page, either as the top route or as the current page.
        QTRY_VERIFY_WITH_TIMEOUT(window->navigator->topRoute() == page || window->navigator->currentPage() == page, 8000);
        QTRY_COMPARE_WITH_TIMEOUT(page->selected().items.size(), lines + 1, 8000);
        QCOMPARE(page->selected().items.last().itemName, name);
        // The new line is the chosen product with quantity 1.
        QCOMPARE(page->selected().items.last().qty, std::optional<double>(1.0));
        KitWindow::settle();
        // The detail also shows one more line widget than before.
        QTRY_COMPARE(page->findChild<QWidget*>(QStringLiteral("detail"))->findChildren<QWidget*>(QStringLiteral("saleItem")).size(), lines + 1);
        checkScreen();

        // Paying goes through the receipt dialog first, and its done button leads to the payment
        // page.
        window->tap(waitForShown<QWidget>(QStringLiteral("pay")));
        auto* receipt = waitForTop<EbarimtDialog>();
        QVERIFY(receipt);
        window->tap(receipt->findChild<QWidget*>(QStringLiteral("done")));
        auto* payment = waitForTop<PaymentWidget>();
        QVERIFY(payment);
        QTRY_VERIFY_WITH_TIMEOUT(payment->findChild<QWidget*>(QStringLiteral("paymentView")), 8000);
        // The tiles are made again as the order comes back from the hub.
        const auto offered = [payment](qint64 type) {
            const auto* method = payment->findChild<PaymentMethodListTile*>(QStringLiteral("paymentMethod%1").arg(type));
            return method && method->findChild<ImageBox*>()->hasImage();
        };
        // Each listed method must have a tile with a loaded image. The tile is looked up again on
        // every try because tiles are rebuilt.
        for (const qint64 type : { 10, 11, 12, 14, 15, 17 })
            QTRY_VERIFY2(offered(type), qPrintable(QString::number(type)));
        checkScreen();
        // The tap waits for the join, because the paid result comes back through the hub.
        QTRY_VERIFY_WITH_TIMEOUT(joined(DemoStaffSales::openVipId), 8000);
        window->tap(payment->findChild<PaymentMethodListTile*>(QStringLiteral("paymentMethod11"))->tile());
        QVERIFY(waitForShown<QWidget>(QStringLiteral("thankYou")));
        const MemberSale& paid = DataProvider::instance().memberSale;
        // The order ends fully paid, and the local service took exactly one payment.
        QCOMPARE(paid.orderStatus, OrderStatus::paid);
        QCOMPARE(paid.pricePaid, paid.pricePay);
        QCOMPARE(stack->localService.payments.size(), 1);
        checkScreen();
    }

    // The QR button reads demo/vip-table-qr.png; the order made from V01's
    // menu is listed first when the list comes back, the others after it,
    // a later order before an earlier one.
    void ordersFromTheTableQrAreListed()
    {
        window = std::make_unique<KitWindow>(1280, 800);
        auto* page = new VipOrders;
        QCoro::Task<Navigator::Result> shown = window->navigator->push(page);
        Q_UNUSED(shown);
        QTRY_VERIFY_WITH_TIMEOUT(!page->sales().isEmpty() && Utils::branch.id.has_value(), 8000);
        KitWindow::settle();
        // The recording picker hands back the QR picture for every pick in this test.
        RecordingImagePicker picker;
        picker.picked = DemoFolder::path() + QStringLiteral("/vip-table-qr.png");
        // Two orders are made in turn, and before each one the listed ids are noted.
        for (int made = 1; made <= 2; ++made) {
            QStringList listed;
            for (const MemberSale& sale : page->_items())
                listed << sale.id;
            orderAtTheTable();
            // A failure inside the helper only returned from it, so the test stops here.
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE_WITH_TIMEOUT(stack->server.api.count(QStringLiteral("member/sale/create")), made, 8000);
            QTRY_VERIFY_WITH_TIMEOUT(window->navigator->topRoute() == page || window->navigator->currentPage() == page, 8000);
            QTRY_COMPARE_WITH_TIMEOUT(page->_items().size(), listed.size() + 1, 8000);
            // The new order is listed first, with table V01 and pending status, and the earlier
            // ones follow in their previous order.
            const MemberSale newest = page->_items().first();
            QCOMPARE(newest.tableNo, QStringLiteral("V01"));
            QCOMPARE(newest.orderStatus, OrderStatus::pending);
            QStringList after;
            for (const MemberSale& sale : page->_items().mid(1))
                after << sale.id;
            QCOMPARE(after, listed);
            KitWindow::settle();
            // The new order's row, named by its number, is on screen.
            QVERIFY(waitForShown<QWidget>(QStringLiteral("sale-%1").arg(newest.no)));
            checkScreen();
        }
    }

    // A product hidden in "Цэсний тохиргоо" is left out of the table's menu,
    // while the settings page still lists it, hidden.
    void hiddenProductsStayOffTheTableMenu()
    {
        window = std::make_unique<KitWindow>(1280, 800);
        auto* settings = new ManageMenuItem;
        QCoro::Task<Navigator::Result> shown = window->navigator->push(settings);
        Q_UNUSED(shown);
        QWidget* card = nullptr;
        // Waits for the settings card of product p2, assigning it inside the condition.
        QTRY_VERIFY_WITH_TIMEOUT((card = settings->findChild<QWidget*>(QStringLiteral("p2"))), 8000);
        KitWindow::settle();
        window->tap(card);
        // After the tap the card is searched for again until it carries a hidden marker.
        QTRY_VERIFY_WITH_TIMEOUT(settings->findChild<QWidget*>(QStringLiteral("p2"))
                && settings->findChild<QWidget*>(QStringLiteral("p2"))->findChild<QWidget*>(QStringLiteral("hidden")),
            8000);
        window->navigator->closeRouteOf(settings);
        KitWindow::awaitStill(window->navigator.get());

        VipOrders* page = openTheOpenOrder();
        QVERIFY(page);
        RestaurantMenuWidget* menu = addItems();
        QVERIFY(menu);
        // Only two products are left on the table's menu.
        QTRY_COMPARE(tileNames(menu), QStringList({ "Келваро бургер", "Давхар бургер" }));
        // The provider's menu lacks the hidden p2 but still has p1.
        QVERIFY(!DataProvider::instance().restaurantMenu.findItem(QStringLiteral("p2")));
        QVERIFY(DataProvider::instance().restaurantMenu.findItem(QStringLiteral("p1")));
        checkScreen();
    }
};

KELVARO_TEST(TestVipDemo)
#include "tst_vipDemo.moc"
