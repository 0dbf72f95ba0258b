/*
 * Tests DataProvider, the singleton that holds the cart, the current order and the loaded lists,
 * against the restaurantMenu.json fixture and, where requests are made, a FakeBackend. Because
 * state outlives each test, init resets the order type, the remembered group, the sale and every
 * list, then loads the fixture menu again. listen creates the backend for one test and points
 * BuildSettings at it; cleanup deletes it. Most tests count changed signals to pin down how many
 * notifications each call sends.
 */
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/fixtureJson.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QSignalSpy>
#include <QTest>

static RestaurantMenu providerMenu()
{
    return *RestaurantMenu::fromJson(fixtureJson("restaurantMenu.json"));
}

class TestDataProvider : public QObject
{
    Q_OBJECT

    DataProvider& provider = DataProvider::instance();
    // Null unless the test called listen; cleanup deletes it either way, which is harmless for
    // null.
    FakeBackend* api = nullptr;

    // A menu item by position; in the fixture, items 0 and 2 carry the product ids p1 and p3.
    const RestaurantMenuItem& product(int index) const { return provider.restaurantMenu.items[index]; }

    void listen()
    {
        api = new FakeBackend(this);
        QVERIFY(api->listenTls());
        // From here on, every provider request goes to the fake.
        BuildSettings::instance().apiHost = api->host();
    }

private Q_SLOTS:
    void init()
    {
        Utils::orderType = OrderType::restaurant;
        Utils::selectedGroupId.clear();
        provider.initSale();
        // initSale leaves bonus items in place, as replacingTheOrderKeepsTheCart shows, so they
        // are cleared here.
        provider.bonusItems.clear();
        provider.branches.clear();
        provider.qpayCards.clear();
        provider.vouchers.clear();
        provider.giftCards.clear();
        provider.restaurantMenu = providerMenu();
    }

    void cleanup()
    {
        delete api;
        api = nullptr;
    }

    void addingTwiceMakesOneLine()
    {
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Adding the same product twice raises one line to qty 2 in the cart and in the order, the
        // menu item's own qty follows, and the menu total becomes 18000.
        provider.addMemberSaleItem(product(0));
        provider.addMemberSaleItem(product(0));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(provider.saleItems[0].qty, 2.0);
        QCOMPARE(provider.memberSale.items.size(), 1);
        QCOMPARE(provider.memberSale.items[0].qty, 2.0);
        QCOMPARE(product(0).qty(), 2);
        QCOMPARE(provider.restaurantMenu.totalPrice(), 18000.0);
    }

    void removingKeepsTheLineAtZero()
    {
        provider.addMemberSaleItem(product(1));
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Removing past zero keeps a line at qty 0 and still emits. itemsToSaleItems skips that
        // line, and a later add reuses it, bringing it to 1.
        provider.removeMemberSaleItem(product(1));
        provider.removeMemberSaleItem(product(1));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(provider.saleItems[0].qty, 0.0);
        QCOMPARE(product(1).qty(), 0);
        QVERIFY(provider.restaurantMenu.itemsToSaleItems().isEmpty());
        provider.addMemberSaleItem(product(1));
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(provider.saleItems[0].qty, 1.0);
    }

    void removeAllRecountsPackages()
    {
        // After three takeaway units of p1 and one of p3, the first package stands at 2.
        provider.restaurantMenu.items[0].toTake = true;
        for (int i = 0; i < 3; ++i)
            provider.addMemberSaleItem(product(0));
        provider.addMemberSaleItem(product(2));
        QCOMPARE(provider.restaurantMenu.packages[0].qty, 2.0);
        QSignalSpy changed(&provider, &DataProvider::changed);
        // product(1) is not in the cart, so removing all of it leaves both lines, yet it still
        // counts as a change.
        provider.removeAllMemberSaleItem(product(1));
        QCOMPARE(provider.saleItems.size(), 2);
        // Unlike removeMemberSaleItem, this drops the p1 line entirely and brings the package
        // count back to 0.
        provider.removeAllMemberSaleItem(product(0));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(provider.saleItems[0].productId, QStringLiteral("p3"));
        QCOMPARE(provider.memberSale.items.size(), 1);
        QCOMPARE(provider.restaurantMenu.packages[0].qty, 0.0);
    }

    void takeAwayFlipsProductNotLine()
    {
        for (int i = 0; i < 3; ++i)
            provider.addMemberSaleItem(product(0));
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Takeaway flips on the menu product only. The cart line and the order line stay false,
        // while items rebuilt from the menu show true. A second flip returns the package count to
        // 0; an unknown id still emits, making three changes.
        provider.changeToTake(QStringLiteral("p1"));
        QCOMPARE(provider.restaurantMenu.packages[0].qty, 2.0);
        QCOMPARE(provider.saleItems[0].toTake, false);
        QCOMPARE(provider.memberSale.items[0].toTake, false);
        QCOMPARE(provider.restaurantMenu.itemsToSaleItems().first().toTake, true);
        provider.changeToTake(QStringLiteral("p1"));
        QCOMPARE(provider.restaurantMenu.packages[0].qty, 0.0);
        provider.changeToTake(QStringLiteral("nope"));
        QCOMPARE(changed.size(), 3);
        QVERIFY(!product(0).toTake);
    }

    void packagePrice_data()
    {
        QTest::addColumn<QString>("packageId");
        QTest::addColumn<double>("price");
        // Only the fixture's package pk1 has a price; an empty or unknown id gives 0.
        QTest::newRow("known") << "pk1" << 500.0;
        QTest::newRow("empty id") << "" << 0.0;
        QTest::newRow("unknown id") << "pk9" << 0.0;
    }

    void packagePrice()
    {
        QFETCH(QString, packageId);
        QFETCH(double, price);
        QSignalSpy changed(&provider, &DataProvider::changed);
        QCOMPARE(provider.getPackagePrice(packageId), price);
        // With the package's price cleared, even the known id gives 0. Price lookups never emit.
        provider.restaurantMenu.packages[0].price.reset();
        QCOMPARE(provider.getPackagePrice(packageId), 0.0);
        QCOMPARE(changed.size(), 0);
    }

    void bonusLinesMergeByProduct()
    {
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Bonus lines merge by product id, with the later qty replacing the earlier one: 2 then 3
        // gives 3, not 5. Bonus lines never enter the cart.
        provider.addBonusItem(fixtureLine("p1", 2.0, 10000.0, 100.0));
        provider.addBonusItem(fixtureLine("p1", 3.0, 10000.0, 100.0));
        provider.addBonusItem(fixtureLine("p2", 1.0, 10000.0, 100.0));
        QCOMPARE(changed.size(), 3);
        QCOMPARE(provider.bonusItems.size(), 2);
        QCOMPARE(provider.bonusItems[0].qty, 3.0);
        QVERIFY(provider.saleItems.isEmpty());
    }

    // The order from the backend (with its package and bonus lines) replaces
    // the order, not the cart; the next change of the cart is the order's again.
    void replacingTheOrderKeepsTheCart()
    {
        provider.addMemberSaleItem(product(0));
        provider.addMemberSaleItem(product(0));
        // The backend's order brings two lines, while the cart keeps its one.
        provider.setMemberSale(*MemberSale::fromJson(fixtureJson("memberSale.json")));
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(provider.memberSale.items.size(), 2);
        // Cancelling clears the id and the number but keeps the table and the lines.
        provider.setMemberSaleCancelled();
        QCOMPARE(provider.memberSale.id, QString());
        QCOMPARE(provider.memberSale.no, 0);
        QCOMPARE(provider.memberSale.tableNo, QStringLiteral("A12"));
        QCOMPARE(provider.memberSale.items.size(), 2);
        QCOMPARE(provider.saleItems.size(), 1);
        QCOMPARE(product(0).qty(), 2);
        // The next cart change rebuilds the order lines from the cart, p1 and p3, and the
        // backend's other line goes.
        provider.addMemberSaleItem(product(2));
        QCOMPARE(provider.memberSale.items.size(), 2);
        QCOMPARE(provider.memberSale.items[0].productId, QStringLiteral("p1"));
        QCOMPARE(provider.memberSale.items[1].productId, QStringLiteral("p3"));
        provider.setMemberSaleId(QStringLiteral("s2"));
        QCOMPARE(provider.memberSale.id, QStringLiteral("s2"));
        QCOMPARE(provider.memberSale.items.size(), 2);
        provider.addBonusItem(fixtureLine("p1", 1.0, 10000.0, 100.0));
        // initSale empties the cart and the order and sets the status to pending, but leaves the
        // bonus line.
        provider.initSale();
        QVERIFY(provider.saleItems.isEmpty());
        QVERIFY(provider.memberSale.items.isEmpty());
        QCOMPARE(provider.memberSale.orderStatus, OrderStatus::pending);
        QCOMPARE(provider.bonusItems.size(), 1);
    }

    void pickupBranchesKeepOrder()
    {
        QVERIFY(provider.pickupBranches().isEmpty());
        // Branch c leaves isPickup at its default, which the result shows is false; a and d come
        // back in their given order.
        provider.branches = { Branch { .id = QStringLiteral("a"), .isPickup = true }, Branch { .id = QStringLiteral("b"), .isPickup = false },
            Branch { .id = QStringLiteral("c") }, Branch { .id = QStringLiteral("d"), .isPickup = true } };
        const QList<Branch> pickup = provider.pickupBranches();
        QCOMPARE(pickup.size(), 2);
        QCOMPARE(pickup[0].id, QStringLiteral("a"));
        QCOMPARE(pickup[1].id, QStringLiteral("d"));
    }

    void listLoads_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("recordKey");
        QTest::addColumn<QString>("pointer");
        // operation picks the request and the list used by the lambdas below. pointer names the
        // field the last step spoils.
        QTest::newRow("cards") << 0 << "qpay/cards" << "qpayCard" << "/is_default";
        QTest::newRow("vouchers") << 1 << "member/vouchers" << "voucher" << "/endDate";
        QTest::newRow("gift cards") << 2 << "member/giftCards" << "giftcard" << "/amount";
        QTest::newRow("employees") << 3 << "branch/employees" << "employee" << "/isIntern";
    }

    // A success replaces the list; a failure or an unreadable record keeps it,
    // notifies and fails.
    void listLoads()
    {
        QFETCH(int, operation);
        QFETCH(QString, path);
        QFETCH(QString, recordKey);
        QFETCH(QString, pointer);
        listen();
        const Json record = fixtureJson("paymentRecords.json")[recordKey.toStdString()];
        const auto load = [&] {
            return QCoro::waitFor(operation == 0 ? provider.reqQpayCards()
                    : operation == 1             ? provider.reqMemberVouchers()
                    : operation == 2             ? provider.reqGiftCards()
                                                 : provider.reqEmployees());
        };
        const auto count = [&] {
            return operation == 0 ? provider.qpayCards.size()
                : operation == 1  ? provider.vouchers.size()
                : operation == 2  ? provider.giftCards.size()
                                  : provider.employees.size();
        };
        QSignalSpy changed(&provider, &DataProvider::changed);
        api->replace("GET", path, FakeResponse::envelope(Json::array({ record, record })));
        QVERIFY(load().status);
        QCOMPARE(count(), 2);

        api->replace("GET", path, FakeResponse::failure(QStringLiteral("Алдаа")));
        MyResult failed = load();
        QVERIFY(!failed.status);
        QCOMPARE(failed.message, QStringLiteral("Алдаа"));
        QCOMPARE(count(), 2);

        // Replacing that field with the string "x" makes the second record unreadable. The whole
        // load then fails, and the two earlier records stay.
        api->replace("GET", path, FakeResponse::envelope(Json::array({ record, patchedJson(record, pointer, quotedJson("x")) })));
        failed = load();
        QVERIFY(!failed.status);
        QCOMPARE(count(), 2);
        // One change per load, the two failed loads included.
        QCOMPARE(changed.size(), 3);
    }

    void branchesLoad()
    {
        listen();
        Json pickup = fixtureJson("branch.json");
        // Only the unpatched copy is a pickup branch, so one of the two passes pickupBranches.
        Json hidden = patchedJson(pickup, "/isPickup", "false");
        api->replace("GET", "visibledBranches", FakeResponse::envelope(Json::array({ hidden, pickup })));
        QVERIFY(QCoro::waitFor(provider.reqVisibledBranches()).status);
        QCOMPARE(provider.branches.size(), 2);
        QCOMPARE(provider.pickupBranches().size(), 1);
    }

    void menuLoad_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<bool>("replyOk");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("selected");
        // selected is the index of the group marked as selected, or -1 for none. groups 0 means
        // the menu was emptied.
        QTest::newRow("remembered group") << "g2" << true << "" << 2 << 1;
        QTest::newRow("group not in menu") << "g9" << true << "" << 2 << -1;
        QTest::newRow("nothing remembered") << "" << true << "" << 2 << -1;
        QTest::newRow("failed load") << "g2" << false << "" << 0 << -1;
        QTest::newRow("unreadable menu") << "g2" << true << "/products/0/price" << 0 << -1;
    }

    void menuLoad()
    {
        QFETCH(QString, remembered);
        QFETCH(bool, replyOk);
        QFETCH(QString, pointer);
        QFETCH(int, groups);
        QFETCH(int, selected);
        listen();
        Utils::orderType = OrderType::pickup;
        for (int i = 0; i < 3; ++i)
            provider.addMemberSaleItem(product(0));
        Utils::selectedGroupId = remembered;
        // An empty pointer leaves the menu as it is. "/products/0/price" turns that price into the
        // string "1", which must make the menu unreadable.
        const Json menu = patchedJson(fixtureJson("restaurantMenu.json"), pointer, "\"1\"");
        api->replace("GET", "branch/restaurantMenu", replyOk ? FakeResponse::envelope(menu) : FakeResponse::failure(QStringLiteral("Алдаа")));
        QSignalSpy changed(&provider, &DataProvider::changed);

        const MyResult result = QCoro::waitFor(provider.reqRestaurantMenu(QStringLiteral("b1")));

        // Succeeds only with an ok reply and no spoiled field, yet every row emits exactly once.
        QCOMPARE(result.status, replyOk && pointer.isEmpty());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(api->requests().first().query, QStringLiteral("branchId=b1"));
        const RestaurantMenu& loaded = provider.restaurantMenu;
        QCOMPARE(loaded.groups.size(), groups);
        for (int i = 0; i < loaded.groups.size(); ++i)
            QCOMPARE(loaded.groups[i].selected, i == selected);
        // The cart keeps its single p1 line through the reload. With the pickup order type set
        // above, the loaded p1 item comes back as takeaway with 2 packages.
        QCOMPARE(provider.saleItems.size(), 1);
        if (groups > 0) {
            QVERIFY(loaded.items[0].toTake);
            QCOMPARE(loaded.packages[0].qty, 2.0);
        }
    }

    void selectingGroupIsRemembered()
    {
        QSignalSpy changed(&provider, &DataProvider::changed);
        // Selecting g2 marks group 1 and stores the id in Utils::selectedGroupId, which menuLoad
        // reads back.
        provider.setRestaurantMenuGroupItemSelected(QStringLiteral("g2"));
        QCOMPARE(changed.size(), 1);
        QVERIFY(provider.restaurantMenu.groups[1].selected);
        QCOMPARE(Utils::selectedGroupId, QStringLiteral("g2"));
    }

    void createdOrderBecomesCurrent()
    {
        listen();
        // The created order from the reply becomes the current one, and the request body carries
        // the sale's branch and cart lines.
        api->replace("POST", "member/sale/create", FakeResponse::envelope(fixtureJson("memberSale.json")));
        provider.addMemberSaleItem(product(0));
        MemberSale sale = provider.memberSale;
        sale.branchId = QStringLiteral("b1");
        QVERIFY(QCoro::waitFor(provider.reqCreateMemberSale(sale)).status);
        QCOMPARE(provider.memberSale.id, QStringLiteral("s1"));
        QCOMPARE(provider.memberSale.paymentMethods.size(), 2);
        const Json body = api->requests().first().json().value();
        QCOMPARE(body["branchId"], Json("b1"));
        QCOMPARE(body["items"][0]["productId"], Json("p1"));

        // An orderType the reply can't be read with makes the call fail, and the current order
        // keeps the id s1.
        api->replace("POST", "member/sale/create", FakeResponse::envelope(patchedJson(fixtureJson("memberSale.json"), "/orderType", "9")));
        QVERIFY(!QCoro::waitFor(provider.reqCreateMemberSale(sale)).status);
        QCOMPARE(provider.memberSale.id, QStringLiteral("s1"));
    }

    void imageUrlIsStored()
    {
        Member member;
        member.id = QStringLiteral("m1");
        member.name = QStringLiteral("Бат");
        provider.setMember(member);
        QSignalSpy changed(&provider, &DataProvider::changed);
        // setMemberImageUrl updates the member in memory and also stores it, as Member::get reads
        // the new URL back.
        QCoro::waitFor(provider.setMemberImageUrl(QStringLiteral("https://img/me.png")));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(provider.member.imageUrl, QStringLiteral("https://img/me.png"));
        const std::optional<Member> stored = QCoro::waitFor(Member::get());
        QVERIFY(stored);
        QCOMPARE(stored->imageUrl, QStringLiteral("https://img/me.png"));
    }
};

KELVARO_TEST(TestDataProvider)
#include "tst_dataProvider.moc"
