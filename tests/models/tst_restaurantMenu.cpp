/*
 * Tests RestaurantMenu: reading restaurantMenu.json, counting take-away packages from cart lines,
 * cart totals, and per-product and per-group quantities. It also covers turning the cart into sale
 * lines, group selection, grid and cart-sheet sizes, repeat-purchase reading and the menu
 * requests. Cart lines are plain MemberSaleItem values from cartLine, matched to products by
 * productId and to groups by categoryId. Reading sets each product's toTake from Utils::orderType,
 * and group selection writes Utils::selectedGroupId, so init resets both globals before every test
 * function. Package quantities start at 0 after reading, so setPackages or a manual assignment
 * must come before any package count is checked.
 */
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/fixtureJson.h"
#include "models/restaurantMenu.h"
#include "testRegistry.h"

#include <QTest>

using Lines = QList<MemberSaleItem>;

// qty is written as the integer 4. The same text with 4.0 fails to read, so repeat-purchase counts
// must be JSON integers. A null description is accepted.
static const char* const repeatPurchaseText = R"({"id":"r1","productId":"p1","memberId":"m1","productName":"Бургер",
    "title":"2 авбал 1 үнэгүй","description":null,"imageUrl":"","postUrl":"https://post","qty":4,"bonusQty":1,"potentialQty":2})";
// A menu holding only groups with an id, and no products or packages keys, is still readable.
static const char* const onlyGroupsText = R"({"groups":[{"id":"g1"}]})";
static const char* const yesText = R"("yes")";
// A package id that names no package in the fixture.
static const char* const unknownPackageText = R"("zz")";

static RestaurantMenu fixtureMenu(const QString& pointer = QString(), const QByteArray& value = QByteArray())
{
    // The optional is dereferenced without a check, so callers may pass only changes that still
    // read.
    return *RestaurantMenu::fromJson(patchedJson(fixtureJson("restaurantMenu.json"), pointer, value));
}

static MemberSaleItem cartLine(const QString& productId, double qty, const QString& categoryId = QString())
{
    MemberSaleItem line;
    line.productId = productId;
    line.categoryId = categoryId;
    line.qty = qty;
    // Sale lines take toTake from the menu product, not from this line, as
    // orderLinesPutPackagesLast shows.
    line.toTake = false;
    return line;
}

static RestaurantMenu menuWithGroupOf(int products)
{
    // Built without JSON: two groups, g1 and g2, with every product in g1 and none in g2. This
    // lets item column counts vary with the product count alone.
    RestaurantMenu menu;
    menu.groups.resize(2);
    menu.groups[0].id = QStringLiteral("g1");
    menu.groups[1].id = QStringLiteral("g2");
    for (int i = 0; i < products; ++i) {
        RestaurantMenuItem item;
        item.id = QStringLiteral("p%1").arg(i);
        item.categoryId = QStringLiteral("g1");
        menu.items.append(item);
    }
    return menu;
}

class TestRestaurantMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The restaurant order type leaves products not taken away after reading. groupSelection
        // checks selectedGroupId, so it must start empty.
        Utils::orderType = OrderType::restaurant;
        Utils::selectedGroupId.clear();
    }

    void readsMenu()
    {
        // Package quantities read as 0, and no group starts selected; selection happens on first
        // use.
        const RestaurantMenu menu = fixtureMenu();
        QCOMPARE(menu.groups.size(), 2);
        QCOMPARE(menu.items.size(), 3);
        QCOMPARE(menu.packages.size(), 2);
        QCOMPARE(menu.items[0].packageInQty, 2);
        QCOMPARE(menu.items[2].isPackaged(), false);
        QCOMPARE(menu.items[0].bonusQty, 0);
        QCOMPARE(menu.packages[0].qty, 0.0);
        QVERIFY(!menu.groups[0].selected);
    }

    // Prices accept integers and null but not text, while packageQty and group order must be
    // integers. Ids and codes must be strings, or null in the case of packageId. products must be
    // a list of objects, and packages may be null.
    void readingRules_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("price integer") << "/products/0/price" << QByteArray("10000") << true;
        QTest::newRow("price text") << "/products/0/price" << QByteArray("\"10000\"") << false;
        QTest::newRow("price null") << "/products/0/price" << QByteArray("null") << true;
        QTest::newRow("package quantity real") << "/products/0/packageQty" << QByteArray("1.0") << false;
        QTest::newRow("active as text") << "/products/1/isActive" << QByteArray(yesText) << false;
        QTest::newRow("product code number") << "/products/2/code" << QByteArray("3") << false;
        QTest::newRow("product group id number") << "/products/1/categoryId" << QByteArray("1") << false;
        QTest::newRow("product package id null") << "/products/0/packageId" << QByteArray("null") << true;
        QTest::newRow("product package id list") << "/products/0/packageId" << QByteArray("[]") << false;
        QTest::newRow("group order real") << "/groups/1/order" << QByteArray("2.0") << false;
        QTest::newRow("package price integer") << "/packages/1/price" << QByteArray("200") << true;
        QTest::newRow("package code number") << "/packages/0/code" << QByteArray("1") << false;
        QTest::newRow("products not a list") << "/products" << QByteArray("{}") << false;
        QTest::newRow("product not an object") << "/products/1" << QByteArray("7") << false;
        QTest::newRow("packages null") << "/packages" << QByteArray("null") << true;
    }

    void readingRules()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(bool, readable);
        const Json json = patchedJson(fixtureJson("restaurantMenu.json"), pointer, value);
        QCOMPARE(RestaurantMenu::fromJson(json).has_value(), readable);
        // The plain reader and the MyResult reader agree on every row.
        QCOMPARE(MyResult::success(json).dataToRestaurantMenu().has_value(), readable);
    }

    void menuWithOnlyGroups()
    {
        RestaurantMenu menu = *RestaurantMenu::fromJson(Json::parse(onlyGroupsText));
        QVERIFY(menu.items.isEmpty() && menu.packages.isEmpty());
        // With no products the item grid still has 2 columns at width 1000, matching the
        // no-products row of columnCounts.
        QCOMPARE(menu.itemCrossAxisCount(1000), 2);
        const RestaurantMenu empty = *MyResult::success().dataToRestaurantMenu();
        QVERIFY(empty.groups.isEmpty() && empty.items.isEmpty() && empty.packages.isEmpty());
    }

    // toTake is fixed when the menu is read, from the order type at that moment, so the menu must
    // be read again after orderType changes.
    void takeAwayFollowsOrderType()
    {
        Utils::orderType = OrderType::pickup;
        QVERIFY(fixtureMenu().items[0].toTake);
        Utils::orderType = OrderType::restaurant;
        QVERIFY(!fixtureMenu().items[0].toTake);
    }

    // p1 has packageInQty 2 per readsMenu, so 3 pieces need ceil(3 / 2) = 2 packages. Adding 1
    // piece of p2 in the same package rounds per product, 2 + 1 = 3, and 1 and 1 need 2. Eaten-in
    // products, a zero or null pieces-per-package and a missing packageQty all give 0. With p1's
    // package unknown, only p2's 1 piece counts.
    void packageCounts_data()
    {
        QTest::addColumn<double>("firstQty");
        QTest::addColumn<double>("secondQty");
        QTest::addColumn<bool>("toTake");
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("packages");
        QTest::newRow("3 pieces, 1 per 2") << 3.0 << 0.0 << true << "" << QByteArray() << 2.0;
        QTest::newRow("shared package, each rounded up") << 3.0 << 1.0 << true << "" << QByteArray() << 3.0;
        QTest::newRow("1 and 1 need 2") << 1.0 << 1.0 << true << "" << QByteArray() << 2.0;
        QTest::newRow("no pieces") << 0.0 << 0.0 << true << "" << QByteArray() << 0.0;
        QTest::newRow("eaten in") << 3.0 << 1.0 << false << "" << QByteArray() << 0.0;
        QTest::newRow("pieces per package 0") << 3.0 << 0.0 << true << "/products/0/packageInQty" << QByteArray("0") << 0.0;
        QTest::newRow("no package quantity") << 3.0 << 0.0 << true << "/products/0/packageQty" << QByteArray("-") << 0.0;
        QTest::newRow("no pieces per package") << 3.0 << 0.0 << true << "/products/0/packageInQty" << QByteArray("null") << 0.0;
        QTest::newRow("unknown package") << 3.0 << 1.0 << true << "/products/0/packageId" << QByteArray(unknownPackageText) << 1.0;
    }

    void packageCounts()
    {
        QFETCH(double, firstQty);
        QFETCH(double, secondQty);
        QFETCH(bool, toTake);
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        QFETCH(double, packages);
        RestaurantMenu menu = fixtureMenu(pointer, value);
        // toTake is set directly so the rows do not depend on Utils::orderType.
        menu.items[0].toTake = toTake;
        menu.items[1].toTake = toTake;
        const Lines lines = { cartLine("p1", firstQty), cartLine("p2", secondQty) };
        menu.setPackages(lines);
        QCOMPARE(menu.packages[0].qty, packages);
        // No cart product uses the second package, so it stays at 0.
        QCOMPARE(menu.packages[1].qty, 0.0);
    }

    void totals()
    {
        RestaurantMenu menu = fixtureMenu();
        const Lines lines = { cartLine("p1", 2.0), cartLine("p3", 0.0) };
        menu.packages[0].qty = 2.0;
        // The sale lines in the tests below show 9000 for p1 and 500 for pk1, so 2 × 9000 + 2 ×
        // 500 = 19000. The p3 line with qty 0 adds nothing to the price or the count.
        QCOMPARE(menu.totalPrice(lines), 19000.0);
        QCOMPARE(menu.totalQty(lines), 2);
        RestaurantMenu unpriced = fixtureMenu("/products/0/discountedPrice", "null");
        unpriced.packages[0].qty = 2.0;
        unpriced.packages[0].price.reset();
        // With p1's discountedPrice null and the package price cleared, the total is 0.0: neither
        // missing price fails the sum.
        QCOMPARE(unpriced.totalPrice(lines), 0.0);
    }

    // A product's qty uses only the first cart line with its id, truncated, so p1's lines of 2.7
    // and 5.0 give 2. totalQty adds that per product, 2 for p1 and 1 for p2's 1.9, giving 3. A
    // group's itemsQty instead truncates and adds every line with its categoryId, duplicates
    // included: 2 + 5 + 1 = 8.
    void quantityIsTruncatedFirstLine()
    {
        const RestaurantMenu menu = fixtureMenu();
        const Lines lines = { cartLine("p1", 2.7, "g1"), cartLine("p1", 5.0, "g1"), cartLine("p2", 1.9, "g1") };
        QCOMPARE(menu.items[0].qty(lines), 2);
        QCOMPARE(menu.items[2].qty(lines), 0);
        QCOMPARE(menu.totalQty(lines), 3);
        QCOMPARE(menu.groups[0].itemsQty(lines), 8);
        QCOMPARE(menu.groups[1].itemsQty(lines), 0);
    }

    // A product not in the cart becomes a sale line with qty 1, priceTotal 0 and no order status.
    // A product in the cart takes the cart line's qty.
    void saleItemOfProduct()
    {
        const RestaurantMenuItem product = fixtureMenu().items[0];
        const MemberSaleItem notInCart = product.toSaleItem({});
        QCOMPARE(notInCart.qty, 1.0);
        QCOMPARE(notInCart.productId, QStringLiteral("p1"));
        QCOMPARE(notInCart.discountedPrice, 9000.0);
        QCOMPARE(notInCart.priceTotal, 0.0);
        QCOMPARE(notInCart.orderStatus, OrderStatus::none);
        QCOMPARE(product.toSaleItem({ cartLine("p1", 4.0) }).qty, 4.0);
    }

    // The cart lines come in the order p3, p2, p1. The sale lines still follow the menu's product
    // order, skip p2 with qty 0 and end with the package line. That pk1 line has qty ceil(3 / 2) =
    // 2, a 0 discount and toTake true.
    void orderLinesPutPackagesLast()
    {
        RestaurantMenu menu = fixtureMenu();
        menu.items[0].toTake = true;
        const Lines lines = { cartLine("p3", 1.0), cartLine("p2", 0.0), cartLine("p1", 3.0) };
        menu.setPackages(lines);
        QCOMPARE(menu.packagedItems(lines).size(), 1);
        QCOMPARE(menu.packagedItems(lines).first().id, QStringLiteral("p1"));
        const QList<MemberSaleItem> order = menu.itemsToSaleItems(lines);
        QCOMPARE(order.size(), 3);
        QCOMPARE(order[0].productId, QStringLiteral("p1"));
        QCOMPARE(order[0].qty, 3.0);
        QCOMPARE(order[0].toTake, true);
        QCOMPARE(order[1].productId, QStringLiteral("p3"));
        QCOMPARE(order[1].toTake, false);
        QCOMPARE(order[2].productId, QStringLiteral("pk1"));
        QCOMPARE(order[2].qty, 2.0);
        QCOMPARE(order[2].discountedPrice, 500.0);
        QCOMPARE(order[2].discountPercent, 0.0);
        QCOMPARE(order[2].toTake, true);
    }

    // findItem returns a pointer into items and must follow changes made after reading. Prepending
    // p0 and renaming p2 to p9 gives p0, p1, p9, p3. Replacing the last product with a copy of p0
    // renamed to p3 keeps those ids at new addresses, and p2 is no longer found. totalQty ignores
    // the p2 line, giving 1 + 2 = 3.
    void lookupsFollowChangedProducts()
    {
        RestaurantMenu menu = fixtureMenu();
        RestaurantMenuItem first = menu.items[0];
        first.id = QStringLiteral("p0");
        menu.items.prepend(first);
        menu.items[2].id = QStringLiteral("p9");
        QCOMPARE(menu.findItem(QStringLiteral("p3")), &menu.items[3]);
        menu.items.removeLast();
        menu.items.append(menu.items[0]);
        menu.items[3].id = QStringLiteral("p3");
        QCOMPARE(menu.findItem(QStringLiteral("p0")), &menu.items[0]);
        QCOMPARE(menu.findItem(QStringLiteral("p9")), &menu.items[2]);
        QCOMPARE(menu.findItem(QStringLiteral("p2")), nullptr);
        QCOMPARE(menu.findItem(QStringLiteral("p3")), &menu.items[3]);
        QCOMPARE(menu.totalQty({ cartLine("p0", 1.0), cartLine("p2", 4.0), cartLine("p9", 2.0) }), 3);
    }

    // The first call to selectedGroupItems selects the first group when none is selected. An id
    // that matches no group clears every flag but leaves Utils::selectedGroupId at its last value.
    // An empty menu yields no items.
    void groupSelection()
    {
        RestaurantMenu menu = fixtureMenu();
        const QList<RestaurantMenuItem> first = menu.selectedGroupItems();
        QVERIFY(menu.groups[0].selected);
        QCOMPARE(first.size(), 2);
        menu.setGroupItemSelected(QStringLiteral("g2"));
        QVERIFY(menu.groups[1].selected);
        QCOMPARE(Utils::selectedGroupId, QStringLiteral("g2"));
        QCOMPARE(menu.selectedGroupItems().size(), 1);
        menu.setGroupItemSelected(QStringLiteral("nope"));
        QVERIFY(!menu.groups[0].selected && !menu.groups[1].selected);
        QCOMPARE(Utils::selectedGroupId, QStringLiteral("g2"));
        QVERIFY(RestaurantMenu().selectedGroupItems().isEmpty());
    }

    // Group columns depend only on width. Item columns grow with the products in the selected
    // group: at width 1000 they go from 2 with no products to 5, 6 and 7 for 12, 13 and 21.
    void columnCounts_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("products");
        QTest::addColumn<int>("groupColumns");
        QTest::addColumn<int>("itemColumns");
        QTest::newRow("449, 13 products") << 449.0 << 13 << 4 << 3;
        QTest::newRow("400, 12 products") << 400.0 << 12 << 4 << 2;
        QTest::newRow("450, 13 products") << 450.0 << 13 << 4 << 3;
        QTest::newRow("1000, 12 products") << 1000.0 << 12 << 10 << 5;
        QTest::newRow("1000, 13 products") << 1000.0 << 13 << 10 << 6;
        QTest::newRow("1000, 21 products") << 1000.0 << 21 << 10 << 7;
        QTest::newRow("1000, no products") << 1000.0 << 0 << 10 << 2;
    }

    void columnCounts()
    {
        QFETCH(double, width);
        QFETCH(int, products);
        QFETCH(int, groupColumns);
        QFETCH(int, itemColumns);
        RestaurantMenu menu = menuWithGroupOf(products);
        QCOMPARE(RestaurantMenu::groupCrossAxisCount(width), groupColumns);
        QCOMPARE(menu.itemCrossAxisCount(width), itemColumns);
        // Computing the item columns also selects the first group.
        QVERIFY(menu.groups[0].selected);
    }

    // At width 400 with 13 products, the item side is (400 − 40) / 3 = 120 and the group icon is
    // (400 − 20) / 4 / 4 = 23.75, so items use 3 columns and groups use 4.
    void menuTileSizes()
    {
        RestaurantMenu menu = menuWithGroupOf(13);
        const RestaurantMenuCss css = menu.css(400);
        QCOMPARE(css.itemSide, (400.0 - 40) / 3);
        QCOMPARE(css.itemPadding, 8.0);
        QCOMPARE(css.groupIconSize, (400.0 - 20) / 4 / 4);
    }

    void cartSheetSizes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileHeight");
        QTest::addColumn<double>("header");
        QTest::addColumn<double>("footer");
        QTest::addColumn<double>("ratio");
        // At 390 there is one column with tile height 390 / 3 = 130, header and footer 64, and
        // ratio 390 / 130 = 3. Above 500 the tile width is capped at 500, the height becomes 500 /
        // 3, and header and footer scale by 500 / 390. The ratio is the width per column over the
        // tile height: 800 / 166.67 = 4.8 with one column, and 600 / 166.67 = 3.6 at 1200 with
        // two.
        QTest::newRow("390") << 390.0 << 1 << 130.0 << 64.0 << 64.0 << 3.0;
        QTest::newRow("800") << 800.0 << 1 << 500.0 / 3 << 64.0 * 500 / 390 << 48.0 * 500 / 390 + 16.0 * 500 / 390 << 800 / 166.66666666666666;
        QTest::newRow("1200") << 1200.0 << 2 << 500.0 / 3 << 64.0 * 500 / 390 << 64.0 * 500 / 390 << 1200.0 / 2 / (500.0 / 3);
    }

    void cartSheetSizes()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QFETCH(double, tileHeight);
        QFETCH(double, header);
        QFETCH(double, footer);
        QFETCH(double, ratio);
        const RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(width);
        QCOMPARE(css.columns, columns);
        QCOMPARE(css.tileWidth, std::min(width, 500.0));
        QCOMPARE(css.tileHeight, tileHeight);
        QCOMPARE(css.headerHeight, header);
        QCOMPARE(css.footerHeight, footer);
        QCOMPARE(css.cellAspectRatio, ratio);
    }

    void repeatPurchaseReading()
    {
        const Json bonus = Json::parse(repeatPurchaseText);
        const std::optional<QList<RepeatPurchase>> list = MyResult::success(Json::array({ bonus })).dataToRepeatPurchase();
        QVERIFY(list && list->size() == 1);
        QCOMPARE(list->first().bonusQty, 1);
        QCOMPARE(list->first().potentialQty, 2);
        QCOMPARE(list->first().postUrl, QStringLiteral("https://post"));
        // 4.0 in place of 4 fails the whole list.
        QVERIFY(!MyResult::success(Json::array({ patchedJson(bonus, "/qty", "4.0") })).dataToRepeatPurchase());
        QVERIFY(MyResult::success().dataToRepeatPurchase()->isEmpty());
    }

    void requests_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        // The branch id is percent-encoded, no branch sends an empty query, and visibility goes as
        // true or false text; all four requests are GETs.
        QTest::newRow("menu of branch") << 0 << "branch/restaurantMenu" << "branchId=b%201";
        QTest::newRow("menu without branch") << 1 << "branch/restaurantMenu" << "";
        QTest::newRow("switch on") << 2 << "branch/restaurantMenu/item/visible" << "id=p1&isActive=true";
        QTest::newRow("switch off") << 3 << "branch/restaurantMenu/item/visible" << "id=p1&isActive=false";
    }

    void requests()
    {
        QFETCH(int, call);
        QFETCH(QString, path);
        QFETCH(QString, query);
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        // The same menu reply serves every path, so even the visibility call's reply reads as a
        // menu.
        api.replace("GET", path, FakeResponse::envelope(fixtureJson("restaurantMenu.json")));
        QCoro::Task<MyResult> task = call == 0 ? RestaurantMenu::request(QStringLiteral("b 1"))
            : call == 1                        ? RestaurantMenu::request()
                                               : RestaurantMenu::requestItemVisible(QStringLiteral("p1"), call == 2);
        const MyResult result = QCoro::waitFor(std::move(task));
        QVERIFY(result.dataToRestaurantMenu());
        QCOMPARE(api.requests().size(), 1);
        QCOMPARE(api.requests().first().method, QByteArray("GET"));
        QCOMPARE(api.requests().first().path, path);
        QCOMPARE(api.requests().first().query, query);
    }
};

KELVARO_TEST(TestRestaurantMenu)
#include "tst_restaurantMenu.moc"
