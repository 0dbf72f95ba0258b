/*
 * Tests the cart sheet that cartModal opens, and its checkout, against CartFixture's fake API,
 * under a FixedClock made anew for each test. Each test builds its own fixture after setting the
 * platform and choosing an order type, because these decide which dialogs a press of the cart
 * button brings up. The sheet's task is kept in sheet, so a test can press its button, answer the
 * dialogs that rise over it, and read how it ended through sheetResult. The helpers in the
 * anonymous namespace find lines by the cartTile_ object-name prefix and filter the recorded
 * requests. cleanup drops the sheet, the fixture and the clock in that order, and sets the
 * platform back to Linux.
 */
#include "components/dateWheel.h"
#include "components/timeOfDayPicker.h"
#include "core/formats.h"
#include "fakes/demoMenu.h"
#include "fakes/fixedClock.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "widgets/cart/cartListTile.h"
#include "widgets/cart/cartModal.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/cart/pickupTimeDialog.h"
#include "widgets/cart/surpriseDialog.h"
#include "widgets/cartFixture.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/receipt/ebarimtDialog.h"

#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

using namespace std::chrono_literals;
using Pointer = PointerDrag::Pointer;

namespace {

// Builds one bonus entry in the shape the repeat-purchase route answers with; the image and post
// addresses are left empty.
Json cartBonus(const char* productId, int bonusQty, int potentialQty, const char* title)
{
    return Json { { "productId", productId }, { "title", title }, { "bonusQty", bonusQty }, { "potentialQty", potentialQty },
        { "imageUrl", "" }, { "postUrl", "" } };
}

// The product of the cart line that shows at spot of the window, "" off every line.
QString lineAt(QWidget* window, QPoint spot)
{
    // Walks up from the deepest widget at the spot through its parents, so a spot on a line's
    // button or text still maps to the line. The product id is what follows the prefix.
    const QString prefix = QStringLiteral("cartTile_");
    for (QWidget* widget = window->childAt(spot); widget; widget = widget->parentWidget())
        if (widget->objectName().startsWith(prefix))
            return widget->objectName().mid(prefix.size());
    return QString();
}

// The pieces each line of the sheet shows, by product.
QMap<QString, QString> shownPieces(const QWidget* sheet)
{
    // mid(9) cuts off the nine characters of cartTile_. QMap keeps products sorted by id, so
    // comparisons do not depend on the order lines show in.
    QMap<QString, QString> pieces;
    for (const QWidget* tile : sheet->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^cartTile_"))))
        pieces.insert(tile->objectName().mid(9), tile->findChild<MyText*>(QStringLiteral("qty"))->text());
    return pieces;
}

// A tap at spot of the window, on whatever shows there.
void tapAt(QWidget* window, QPoint spot, Pointer pointer)
{
    // Fails the helper when nothing lies under the spot, rather than tapping empty space.
    QVERIFY2(window->childAt(spot), "nothing at the spot");
    PointerDrag::tap(window, spot, pointer);
}

// Lists each recorded request as its method, a space and its path (GET branch, for example),
// skipping product picture loads so that only cart calls are compared.
QStringList cartPaths(const FakeBackend& api)
{
    QStringList paths;
    for (const FakeRequest& request : api.requests())
        if (request.path != DemoMenu::picturePath)
            paths << QString::fromLatin1(request.method) + u' ' + request.path;
    return paths;
}

}

// The cart sheet and its checkout against the demo backend with routes
// programmed per test, pick-up rules under a fixed clock.
class TestCartModal : public QObject
{
    Q_OBJECT

    std::unique_ptr<CartFixture> f;
    // Fixed at noon by init; pickupRules and rendersReadable move it.
    std::unique_ptr<FixedClock> clock;
    // Empty until openSheet. The sheet ends with an optional string, and an empty one means it
    // closed with nothing.
    std::optional<QCoro::Task<std::optional<QString>>> sheet;

    // Starts cartModal for the branch, waits until cartModal is on top, then waits for the
    // navigator to stop moving.
    void openSheet(const QString& branchId = CartFixture::branchId())
    {
        sheet.emplace(cartModal(Branch {.id = branchId}));
        QVERIFY(f->waitTop(QStringLiteral("cartModal")));
        KitWindow::awaitStill(f->navigator());
    }

    // Clears the request log first, so that cartPaths shows only what this press sends. The button
    // is looked up inside the sheet's view.
    void press()
    {
        f->api.clearRequests();
        QWidget* sheetView = f->navigator()->findChild<QWidget*>(QStringLiteral("cartModal"));
        QVERIFY(sheetView);
        f->window->tap(sheetView->findChild<QWidget*>(QStringLiteral("cartButton")));
    }

    // Answers appear only once their dialog has risen, so the helper waits for the named answer
    // before tapping it.
    void tapAnswer(const QString& name)
    {
        QTRY_VERIFY(f->find<QWidget>(name));
        f->tap(name);
    }

    // A press that brings the surprise: its box opened, the dialog closed
    // with "yes"; the sheet it leads back to, null when it does not.
    QWidget* takeTheSurprise()
    {
        // The surprise opens only when the press finds bonuses; otherwise the helper gives null.
        press();
        if (!f->waitTop(QStringLiteral("SurpriseDialog")))
            return nullptr;
        QWidget* surprise = f->navigator()->topRoute();
        // The closed box is opened first, then close asks for a confirmation, which yes gives; the
        // sheet comes back on top.
        f->window->tap(surprise->findChild<QWidget*>(QStringLiteral("closedBox")));
        KitWindow::settle();
        f->window->tap(surprise->findChild<QWidget*>(QStringLiteral("close")));
        tapAnswer(QStringLiteral("yes"));
        if (!f->waitTop(QStringLiteral("cartModal")))
            return nullptr;
        KitWindow::settle();
        return f->navigator()->findChild<QWidget*>(QStringLiteral("cartModal"));
    }

    // Confirms the citizen's e-receipt.
    void confirmReceipt()
    {
        // The e-receipt dialog's next is awaited in place, then the views settle.
        QVERIFY(f->waitTop(QStringLiteral("EbarimtDialog")));
        auto* dialog = qobject_cast<EbarimtDialog*>(f->navigator()->topRoute());
        QCoro::waitFor(dialog->tapNext());
        KitWindow::settle();
    }

    // Null while any other page is current.
    PaymentWidget* payment() const { return qobject_cast<PaymentWidget*>(f->navigator()->currentPage()); }

    // Waits up to five seconds. A sheet still open gives the text <still open>, which differs from
    // both back and an empty result, so comparisons fail with a readable value instead of hanging.
    std::optional<QString> sheetResult()
    {
        if (!QTest::qWaitFor([&] { return sheet->isReady(); }, 5000))
            return QStringLiteral("<still open>");
        return QCoro::waitFor(*sheet);
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    // Only the clock is made here; each test builds its fixture once it has set the platform.
    void init() { clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 5, 4), QTime(12, 0))); }

    void cleanup()
    {
        // The sheet's task goes before the fixture that holds its views, and the clock goes last.
        sheet.reset();
        f.reset();
        clock.reset();
        Platform::set(PlatformKind::linux);
    }

    void pickupStart_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::newRow("10:41") << QTime(10, 41) << 11 << 5;
        QTest::newRow("10:50") << QTime(10, 50) << 11 << 10;
        QTest::newRow("10:30") << QTime(10, 30) << 10 << 45;
        QTest::newRow("10:40") << QTime(10, 40) << 10 << 55;
        // The hour may pass 23, as 24:10 shows, so the start is not wrapped into the next day.
        QTest::newRow("23:50 reaches 24") << QTime(23, 50) << 24 << 10;
    }

    void pickupStart()
    {
        QFETCH(QTime, now);
        // pickupStartTime depends only on the time given, so no fixture is needed.
        const PickupStart start = pickupStartTime(now);
        QTEST(start.hour, "hour");
        QTEST(start.minute, "minute");
    }

    void freeOrderRule_data()
    {
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("free");
        QTest::addColumn<bool>("toTake");
        QTest::addColumn<double>("payable");
        QTest::addColumn<bool>("isFree");
        QTest::newRow("both free") << 2 << 2 << false << 0.0 << true;
        QTest::newRow("both free, taken away") << 2 << 2 << true << 0.0 << false;
        QTest::newRow("fewer pieces than free ones") << 1 << 3 << false << 0.0 << true;
        // One paid piece of p1 costs 18,900. A cart with every piece free but taken away is still
        // not a free order, though it has nothing to pay; free pieces beyond the cart's count
        // still leave it free.
        QTest::newRow("one to pay") << 3 << 2 << false << 18900.0 << false;
    }

    void freeOrderRule()
    {
        QFETCH(int, pieces);
        // The fixture is built after the platform is left as cleanup set it, and the bonus and
        // take-away flags are written straight onto the product.
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p1"), pieces);
        QFETCH(int, free);
        QFETCH(bool, toTake);
        CartFixture::product(QStringLiteral("p1")).bonusQty = free;
        CartFixture::product(QStringLiteral("p1")).toTake = toTake;
        QTEST(Cart::payable(Cart::products()), "payable");
        QTEST(Cart::isFreeOrder(Cart::products()), "isFree");
    }

    // A bonus of 1 per 2 bought on 3 pieces gives 2, on 1 piece 1; a
    // bonus of a product not in the cart is left out.
    void bonusesGranted()
    {
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p1"), 3);
        CartFixture::add(QStringLiteral("p2"), 1);
        RepeatPurchase bonus;
        bonus.productId = QStringLiteral("p1");
        bonus.bonusQty = 1;
        bonus.potentialQty = 2;
        RepeatPurchase other = bonus;
        other.productId = QStringLiteral("p2");
        RepeatPurchase missing = bonus;
        missing.productId = QStringLiteral("p9");
        Cart::grantBonuses({ bonus, other, missing });
        QCOMPARE(CartFixture::product(QStringLiteral("p1")).bonusQty, qint64(2));
        QCOMPARE(CartFixture::product(QStringLiteral("p2")).bonusQty, qint64(1));
        const QList<MemberSaleItem>& lines = DataProvider::instance().bonusItems;
        // One bonus line per granted product. The p9 bonus makes none, because p9 is not in the
        // cart.
        QCOMPARE(lines.size(), 2);
        // p1's line: two pieces at the full price of 18,900, with a 100 percent discount, a
        // discounted price of 0, and toTake false. Granting also sets repeatPurchaseChecked.
        QCOMPARE(lines[0].qty.value_or(0), 2.0);
        QCOMPARE(lines[0].price.value_or(0), 18900.0);
        QCOMPARE(lines[0].discountPercent.value_or(0), 100.0);
        QCOMPARE(lines[0].discountedPrice.value_or(-1), 0.0);
        QCOMPARE(lines[0].toTake, std::optional<bool>(false));
        QVERIFY(Utils::repeatPurchaseChecked);
    }

    void firstAddress_data()
    {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QString>("address");
        QTest::newRow("first given") << QStringList { "", "https://a/1.jpg", "https://a/2.jpg" } << "https://a/1.jpg";
        QTest::newRow("all empty") << QStringList { "", "" } << "";
        // Empty addresses are passed over, but a null one, though it reads the same, ends the
        // search with an empty result.
        QTest::newRow("an absent one counts") << QStringList { "", QString(), "https://a/2.jpg" } << "";
    }

    void firstAddress()
    {
        QFETCH(QStringList, images);
        QList<RepeatPurchase> bonuses;
        for (const QString& image : images) {
            RepeatPurchase bonus;
            bonus.imageUrl = image;
            bonuses.append(bonus);
        }
        // The member pointer picks which address field of each bonus is searched.
        QTEST(Cart::firstAddress(bonuses, &RepeatPurchase::imageUrl), "address");
    }

    void sheetShare()
    {
        const RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(390);
        // The share is 5 percent of the height plus the header, the footer and the tiles, over the
        // height: on 844 px with two lines, (42.2 + header + footer + 2 tiles) / 844. Forty lines
        // hit the cap of 0.95. Three lines on a 1200-wide screen still count two tile heights.
        QCOMPARE(Cart::sheetShare(2, 390, 844), (0.05 * 844 + css.headerHeight + css.footerHeight + 2 * css.tileHeight) / 844);
        QCOMPARE(Cart::sheetShare(40, 390, 844), 0.95);
        const RestaurantMenuItemCartCss wide = RestaurantMenu::cartCss(1200);
        QCOMPARE(Cart::sheetShare(3, 1200, 900), (0.05 * 900 + wide.headerHeight + wide.footerHeight + 2 * wide.tileHeight) / 900);
    }

    // The desktop's road: branch again, bonus check, e-receipt, cone
    // number, then the payment page over the sheet.
    void desktopCheckoutInOrder()
    {
        Platform::set(PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p2"), 2);
        f->api.clearRequests();
        openSheet();
        // Opening the sheet sends only the branch request, with the fixture's branch id as its id
        // query.
        QCOMPARE(cartPaths(f->api), QStringList { "GET branch" });
        QCOMPARE(f->api.requests(QStringLiteral("branch")).first().queryValue(QStringLiteral("id")), CartFixture::branchId());
        auto* button = f->navigator()->findChild<Button*>(QStringLiteral("cartButton"));
        // The desktop button shows the total: two p2 at 15,900 each make 31,800.
        QCOMPARE(button->title(), QStringLiteral("БАТАЛГААЖУУЛАХ (31,800₮)"));
        press();
        confirmReceipt();
        QVERIFY(f->waitTop(QStringLiteral("ConusNumberDialog")));
        auto* cone = qobject_cast<ConusNumberDialog*>(f->navigator()->topRoute());
        // The key typed into the cone-number dialog becomes Utils::tableNo.
        cone->tapKey(QStringLiteral("5"));
        QCoro::waitFor(cone->tapDone());
        QTRY_VERIFY_WITH_TIMEOUT(payment(), 3000);
        // After the press, the only cart call is the bonus check; the payment page is a new sale,
        // not a free one.
        QCOMPARE(cartPaths(f->api), QStringList { "POST member/repeat/purchase" });
        QCOMPARE(Utils::tableNo, QStringLiteral("5"));
        QVERIFY(!payment()->isExistingSale);
        QVERIFY(!payment()->isFreeOrder);
        QCOMPARE(payment()->branch.name.value_or(QString()), QStringLiteral("Келваро Төв"));
        // Only the payment page is shown over the sheet; popping it leaves cartModal on top again.
        QCOMPARE(f->navigator()->shownRoutes(), QList<QWidget*> { payment() });
        f->navigator()->pop();
        KitWindow::settle();
        QCOMPARE(f->topName(), QStringLiteral("cartModal"));
    }

    // After the surprise, the kiosk's confirm button asks what the order
    // will cost: the free burger at 0, as its line shows.
    void confirmTotalLeavesFreePiecesOut()
    {
        Platform::set(PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"),
            FakeResponse::envelope(Json::array({ cartBonus("p1", 1, 1, "Келваро бургер 1 ширхэг бэлэг") })));
        CartFixture::add(QStringLiteral("p1"), 2);
        openSheet();
        auto* button = f->navigator()->findChild<Button*>(QStringLiteral("cartButton"));
        // Two burgers at 18,900 make 37,800. Once one is granted free, the button and the sheet's
        // amount both drop to 18,900.
        QCOMPARE(button->title(), QStringLiteral("БАТАЛГААЖУУЛАХ (37,800₮)"));
        QWidget* sheetView = takeTheSurprise();
        QVERIFY(sheetView);
        button = sheetView->findChild<Button*>(QStringLiteral("cartButton"));
        QCOMPARE(button->title(), QStringLiteral("БАТАЛГААЖУУЛАХ (18,900₮)"));
        auto* amount = sheetView->findChild<MyText*>(QStringLiteral("amount"));
        QVERIFY(amount);
        QCOMPARE(amount->text(), QStringLiteral("18,900"));
    }

    // The surprise grants a burger of ten; any change of the quantities
    // after it drops the check: no free piece is left, the totals are the
    // products' own, and the next press asks the backend again.
    void quantityChangeAfterTheCheckAsksAgain_data()
    {
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("burgers");
        // Nine minus taps bring ten burgers down to one, one plus tap makes eleven, and removing
        // p2 leaves the ten burgers.
        QTest::newRow("minus down to one burger") << "p1" << "minus" << 9 << 1;
        QTest::newRow("one burger more") << "p1" << "plus" << 1 << 11;
        QTest::newRow("the other product taken out") << "p2" << "remove" << 1 << 10;
    }

    void quantityChangeAfterTheCheckAsksAgain()
    {
        QFETCH(QString, productId);
        QFETCH(QString, control);
        QFETCH(int, taps);
        QFETCH(int, burgers);
        Platform::set(PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"),
            FakeResponse::envelope(Json::array({ cartBonus("p1", 1, 1, "Келваро бургер 1 ширхэг бэлэг") })));
        CartFixture::add(QStringLiteral("p1"), 10);
        CartFixture::add(QStringLiteral("p2"), 1);
        openSheet();
        QWidget* sheetView = takeTheSurprise();
        QVERIFY(sheetView);
        const auto tile = [&](const QString& id) { return sheetView->findChild<QWidget*>(QStringLiteral("cartTile_") + id); };
        // Before any change, the burger line shows a crossed-out amount for the free piece.
        QVERIFY(tile(QStringLiteral("p1"))->findChild<MyText*>(QStringLiteral("crossedAmount")));

        // The views settle after every tap, so each tap finds the rebuilt tile.
        for (int i = 0; i < taps; ++i) {
            f->window->tap(tile(productId)->findChild<QWidget*>(control));
            KitWindow::settle();
        }
        // The crossed amount is gone. The line shows full price times burgers, and the total adds
        // p2's discounted price unless p2 was removed.
        QVERIFY(!tile(QStringLiteral("p1"))->findChild<MyText*>(QStringLiteral("crossedAmount")));
        const double price = CartFixture::product(QStringLiteral("p1")).price.value_or(0.0);
        QCOMPARE(tile(QStringLiteral("p1"))->findChild<MyText*>(QStringLiteral("amount"))->text(), formatter.format(price * burgers));
        const double other = control == QStringLiteral("remove") ? 0.0 : CartFixture::product(QStringLiteral("p2")).discountedPrice.value_or(0.0);
        QCOMPARE(sheetView->findChild<Button*>(QStringLiteral("cartButton"))->title(),
            QStringLiteral("БАТАЛГААЖУУЛАХ (%1₮)").arg(formatter.format(price * burgers + other)));
        // The check is dropped: p1's bonus is back to 0 and no bonus lines remain.
        QCOMPARE(CartFixture::product(QStringLiteral("p1")).bonusQty, qint64(0));
        QVERIFY(DataProvider::instance().bonusItems.isEmpty());
        const QStringList faults = f->render(QStringLiteral("cart-bonus-dropped"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        // The backend now answers with no bonuses, so the press sends the check again and goes
        // straight on to the e-receipt.
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"), FakeResponse::envelope(Json::array()));
        press();
        QVERIFY(f->waitTop(QStringLiteral("EbarimtDialog")));
        QCOMPARE(cartPaths(f->api), QStringList { "POST member/repeat/purchase" });
    }

    void vipOrder_data()
    {
        QTest::addColumn<QString>("saleId");
        QTest::addColumn<QString>("path");
        QTest::newRow("new order") << "" << "POST member/sale/create";
        // An empty sale id creates a new sale; an existing one has items added to it.
        QTest::newRow("existing order") << "s-42" << "POST member/sale/add/items";
    }

    // A VIP order is made or extended and the sheet closes with "back"; a
    // failure keeps the sheet.
    void vipOrder()
    {
        QFETCH(QString, saleId);
        QFETCH(QString, path);
        f = std::make_unique<CartFixture>(OrderType::vip);
        // The route is the part of the path after the space, such as member/sale/create.
        const QString route = path.section(u' ', 1);
        f->api.replace("POST", route, FakeResponse::failure(QStringLiteral("Ширээ хаагдсан")));
        CartFixture::add(QStringLiteral("p3"), 1);
        DataProvider::instance().memberSale.id = saleId;
        openSheet();
        press();
        // The failure's message shows and the sheet's task does not end; the pop closes the
        // message before the route is made to succeed.
        QTRY_COMPARE_WITH_TIMEOUT(AccountFixture::loadingMessage(), QStringLiteral("Ширээ хаагдсан"), 3000);
        QVERIFY(!sheet->isReady());
        f->navigator()->pop();
        f->api.replace("POST", route, FakeResponse::envelope());
        press();
        // After a success the sheet ends with back, and the only cart call was the create or add
        // request.
        QCOMPARE(sheetResult(), std::optional<QString>(QStringLiteral("back")));
        QCOMPARE(cartPaths(f->api), QStringList { path });
        const FakeRequest sent = f->api.requests(route).first();
        // A create sends the branch id and the one line in its body; an add names the sale by the
        // saleId query parameter.
        if (saleId.isEmpty()) {
            QCOMPARE(sent.json()->at("branchId").get<std::string>(), CartFixture::branchId().toStdString());
            QCOMPARE(sent.json()->at("items").size(), size_t(1));
        } else {
            QCOMPARE(sent.queryValue(QStringLiteral("saleId")), saleId);
        }
    }

    // Bonuses found: the surprise dialog, nothing more on that press; the
    // next press finds the cart free and goes to payment. Grown again
    // after that, the cart is checked again and paid for.
    void bonusesThenFreeOrder()
    {
        Platform::set(PlatformKind::android);
        f = std::make_unique<CartFixture>();
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"),
            FakeResponse::envelope(Json::array({ cartBonus("p1", 1, 2, "Хоёр бургер бэлэг") })));
        CartFixture::add(QStringLiteral("p1"), 2);
        openSheet();
        auto* button = f->navigator()->findChild<Button*>(QStringLiteral("cartButton"));
        // On the phone, the button shows a fixed text with no total.
        QCOMPARE(button->title(), QStringLiteral("ҮРГЭЛЖЛҮҮЛЭХ"));
        press();
        QVERIFY(f->waitTop(QStringLiteral("SurpriseDialog")));
        auto* surprise = qobject_cast<SurpriseDialog*>(f->navigator()->topRoute());
        // The box is opened by a direct call, and the bonus title must then be among the dialog's
        // texts.
        surprise->openBox();
        KitWindow::settle();
        const QList<MyText*> texts = surprise->findChildren<MyText*>();
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](MyText* t) { return t->text() == QStringLiteral("Хоёр бургер бэлэг"); }));
        // The tear line is drawn, not read.
        QCOMPARE(QAccessible::queryAccessibleInterface(surprise->findChild<MyText*>(QStringLiteral("tearLine")))->text(QAccessible::Name), QString());
        // With the box open, the accessibility tree has no faults.
        QCOMPARE(treeFaults(f->navigator()), QStringList());
        surprise->askClose();
        tapAnswer(QStringLiteral("yes"));
        QVERIFY(f->waitTop(QStringLiteral("cartModal")));
        // Closing with yes leaves one bonus line and p1's bonus at 2, which covers both of its
        // pieces.
        QCOMPARE(DataProvider::instance().bonusItems.size(), 1);
        QCOMPARE(CartFixture::product(QStringLiteral("p1")).bonusQty, qint64(2));
        // With every piece free, the press sends nothing and opens a free-order payment page.
        press();
        QTRY_VERIFY_WITH_TIMEOUT(payment(), 3000);
        QVERIFY(payment()->isFreeOrder);
        QCOMPARE(cartPaths(f->api), QStringList());
        f->navigator()->pop();
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"), FakeResponse::envelope(Json::array()));
        // Adding a piece drops the check, so the next press asks again, exactly once, and this
        // time payment is not free.
        CartFixture::add(QStringLiteral("p1"), 1);
        press();
        QVERIFY(f->waitTop(QStringLiteral("EbarimtDialog")));
        QCOMPARE(f->api.count(QStringLiteral("member/repeat/purchase")), 1);
        confirmReceipt();
        QTRY_VERIFY_WITH_TIMEOUT(payment(), 3000);
        QVERIFY(!payment()->isFreeOrder);
    }

    // A failed check shows its message and checkout goes on; the next
    // press asks again.
    void failedBonusCheckGoesOn()
    {
        Platform::set(PlatformKind::android);
        f = std::make_unique<CartFixture>();
        f->api.replace("POST", QStringLiteral("member/repeat/purchase"), FakeResponse::failure(QStringLiteral("Шалгаж чадсангүй")));
        CartFixture::add(QStringLiteral("p1"), 2);
        openSheet();
        press();
        // Even after the failure, checkout reaches the e-receipt, with the failure's message left
        // in the loading message.
        QVERIFY(f->waitTop(QStringLiteral("EbarimtDialog")));
        QCOMPARE(AccountFixture::loadingMessage(), QStringLiteral("Шалгаж чадсангүй"));
        // The flag stays unset, so the next press asks again.
        QVERIFY(!Utils::repeatPurchaseChecked);
    }

    void pickupRules_data()
    {
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QTime>("chosen");
        QTest::addColumn<int>("notches");
        QTest::addColumn<QString>("closedBy");
        QTest::addColumn<QString>("shown");
        // The row's last column is payment, nothing, or the note expected in a closing alert.
        const QString closed = pickupClosedText();
        const QString lead = QStringLiteral("Захиалга бэлтгэхэд 15 минут шаардлагатай тул ирэх цагаа зөв тооцоолно уу!");
        const QString done = QStringLiteral("done");
        const QString cancel = QStringLiteral("cancel");
        const QString backKey = QStringLiteral("back key");
        QTest::newRow("closing hour passed") << QTime(22, 0, 1) << QTime() << 0 << QString() << closed;
        QTest::newRow("no hour left to pick") << QTime(21, 50) << QTime() << 0 << QString() << closed;
        QTest::newRow("13 minutes ahead") << QTime(10, 0) << QTime(10, 13) << 0 << done << lead;
        QTest::newRow("14 minutes ahead") << QTime(10, 0) << QTime(10, 14) << 0 << done << "payment";
        // Thirteen minutes ahead is refused and fourteen accepted, but fourteen from thirty
        // seconds past the minute is refused, so the seconds count.
        QTest::newRow("14 minutes less 30 s") << QTime(10, 0, 30) << QTime(10, 14) << 0 << done << lead;
        QTest::newRow("before closing") << QTime(21, 30) << QTime(21, 55) << 0 << done << "payment";
        QTest::newRow("a notch turned, then done") << QTime(10, 0) << QTime() << 1 << done << "payment";
        QTest::newRow("picker cancelled") << QTime(10, 0) << QTime() << 0 << cancel << "nothing";
        QTest::newRow("picker left by the back key") << QTime(10, 0) << QTime() << 0 << backKey << "nothing";
        QTest::newRow("a notch turned, then cancelled") << QTime(10, 0) << QTime() << 1 << cancel << "nothing";
        QTest::newRow("a notch turned, then the back key") << QTime(10, 0) << QTime() << 1 << backKey << "nothing";
    }

    // The phone's pick-up road under a fixed clock against the demo
    // branch, which closes pick-up at 22:00:00: the wheels set at chosen,
    // the minutes turned by notches of a finger's drag, the picker closed by
    // done, cancel or the back key. Only done goes on.
    void pickupRules()
    {
        QFETCH(QTime, now);
        QFETCH(QTime, chosen);
        QFETCH(QString, shown);
        // The clock is moved before the fixture is built.
        clock->at = QDateTime(QDate(2026, 5, 4), now);
        Platform::set(PlatformKind::android);
        f = std::make_unique<CartFixture>(OrderType::pickup);
        CartFixture::add(QStringLiteral("p4"), 1);
        // Cleared so that only a picked time can set it.
        Utils::arrivalTime = 0us;
        openSheet();
        press();
        confirmReceipt();
        // Before 22:00 a branch confirmation comes first; at 21:50 the closed note follows it,
        // while at 22:00:01 the note comes with no confirmation.
        if (now < QTime(22, 0)) {
            QVERIFY(f->waitTop(QStringLiteral("MyAlertDialog")));
            tapAnswer(QStringLiteral("yes"));
        }
        QTime picked;
        // The picker opens only when pick-up is not already closed.
        if (shown != pickupClosedText()) {
            QVERIFY(f->waitTop(QStringLiteral("TimeOfDayPicker")));
            auto* picker = qobject_cast<TimeOfDayPicker*>(f->navigator()->topRoute());
            if (chosen.isValid()) {
                picker->hours()->setValue(chosen.hour());
                picker->minutes()->setValue(chosen.minute());
            }
            QFETCH(int, notches);
            // A row of the wheel is 36 px high: a drag up of a row and a bit turns it a notch on.
            for (int i = 0; i < notches; ++i)
                f->window->touchDrag(picker->minutes(), QPoint(0, -40));
            picked = picker->time();
            QCOMPARE(picked, chosen.isValid() ? chosen : QTime(10, 15 + notches));
            QFETCH(QString, closedBy);
            // Escape goes to the focused window, as the back key would.
            if (closedBy == QLatin1String("back key"))
                QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
            else
                tapAnswer(Lang::get(closedBy));
        }
        if (shown == QStringLiteral("payment")) {
            QTRY_VERIFY_WITH_TIMEOUT(payment(), 3000);
            // The arrival time is the picked time as microseconds since midnight: 10:14 gives 614
            // minutes, or 36,840,000,000 µs.
            QCOMPARE(Utils::arrivalTime, std::chrono::microseconds(std::chrono::hours(picked.hour()) + std::chrono::minutes(picked.minute())));
            QVERIFY(!payment()->isFreeOrder);
        } else if (shown == QStringLiteral("nothing")) {
            QVERIFY(f->waitTop(QStringLiteral("cartModal")));
            QCOMPARE(Utils::arrivalTime, 0us);
            // No payment page opened, and none made an order.
            QTest::qWait(100);
            QVERIFY(!payment());
            QCOMPARE(f->api.count(QStringLiteral("member/sale/create")), 0);
        } else {
            QVERIFY(f->waitTop(QStringLiteral("MyAlertDialog")));
            // The note text must equal the row's expectation, under the sorry title.
            QCOMPARE(f->navigator()->topRoute()->findChild<MyText*>(QStringLiteral("note"))->text(), shown);
            QCOMPARE(f->navigator()->topRoute()->findChild<MyText*>(QStringLiteral("title"))->text(), Lang::get(QStringLiteral("sorry")));
            QVERIFY(!payment());
        }
    }

    // Not confirming the pick-up branch leaves the sheet for a fresh home tab.
    void pickupNotConfirmedGoesHome()
    {
        clock->at = QDateTime(QDate(2026, 5, 4), QTime(10, 0));
        Platform::set(PlatformKind::android);
        f = std::make_unique<CartFixture>(OrderType::pickup);
        CartFixture::add(QStringLiteral("p4"), 1);
        openSheet();
        press();
        confirmReceipt();
        QVERIFY(f->waitTop(QStringLiteral("MyAlertDialog")));
        QCOMPARE(f->navigator()->topRoute()->findChild<MyText*>(QStringLiteral("title"))->text(),
            QStringLiteral("Та авч явах салбарыг баталгаажуулна уу"));
        tapAnswer(QStringLiteral("no"));
        // Answering no ends the sheet with nothing, and a home page becomes current.
        QVERIFY(!sheetResult());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<HomeWidget*>(f->navigator()->currentPage()), 3000);
    }

    // The minus on the last piece closes the sheet with nothing.
    void lastPieceClosesTheSheet()
    {
        f = std::make_unique<CartFixture>();
        CartFixture::add(QStringLiteral("p5"), 1);
        openSheet();
        // With one piece, minus empties the line, and the sheet closes with nothing.
        f->tap(QStringLiteral("minus"));
        QVERIFY(!sheetResult());
        QCOMPARE(CartFixture::product(QStringLiteral("p5")).qty(), qint64(0));
    }

    void changeKeepsTheSheetWhereItWas_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<QString>("control");
        // The line's pieces and take-away switch after each of two taps; 0 pieces: the line has left.
        QTest::addColumn<QList<int>>("pieces");
        QTest::addColumn<QList<bool>>("takenAway");
        // Two kiosk orientations and a phone, each in the finger and mouse rows.
        const QList<std::tuple<const char*, QSize, bool>> screens {
            {"kiosk 800x1280", QSize(800, 1280), false}, {"kiosk 1280x800", QSize(1280, 800), false}, {"phone", QSize(390, 844), true}};
        // The mouse rows last: QTest's mouse leaves the button down in Qt's
        // eyes when the scroller takes its release, and a finger after it
        // would move without a press.
        for (const auto& [pointerName, pointer] : {std::pair {"finger", Pointer::finger}, std::pair {"mouse", Pointer::mouse}})
            for (const auto& [screenName, screen, phone] : screens) {
                // Plus takes two pieces to 3, then 4; minus takes them to 1, then removes the
                // line; take-away switches on, then off again, with the pieces staying at 2.
                QTest::addRow("%s, %s, plus", screenName, pointerName)
                    << screen << phone << pointer << "plus" << QList<int> {3, 4} << QList<bool> {false, false};
                QTest::addRow("%s, %s, minus", screenName, pointerName)
                    << screen << phone << pointer << "minus" << QList<int> {1, 0} << QList<bool> {false, false};
                QTest::addRow("%s, %s, take-away", screenName, pointerName)
                    << screen << phone << pointer << "to_take" << QList<int> {2, 2} << QList<bool> {true, false};
            }
    }

    // Forty lines of two pieces, the sheet scrolled by a drag: two taps at
    // one spot, a quarter second apart, change the line under it twice, and
    // only that line; the sheet stays where it was, and the line that leaves
    // leaves it there.
    void changeKeepsTheSheetWhereItWas()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, phone);
        QFETCH(Pointer, pointer);
        QFETCH(QString, control);
        QFETCH(QList<int>, pieces);
        QFETCH(QList<bool>, takenAway);
        Platform::set(phone ? PlatformKind::android : PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        f->window->navigator->resize(screen);
        for (int n = 0; n < 40; ++n)
            CartFixture::add(DemoMenu::productId(n), 2);
        openSheet();
        QWidget* window = f->navigator();
        QWidget* sheetView = window->findChild<QWidget*>(QStringLiteral("cartModal"));
        auto* area = sheetView->findChild<QScrollArea*>(QStringLiteral("cartGrid"));
        QWidget* viewport = area->viewport();
        const RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(screen.width());
        // A drag up of one and a half tile heights leaves the sheet scrolled into its middle; the
        // scroller must be at rest before the scroll value is read.
        PointerDrag::drag(viewport, viewport->rect().center(), QPoint(0, -int(1.5 * css.tileHeight)), pointer);
        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        KitWindow::settle();
        const int scrolled = area->verticalScrollBar()->value();
        // The scroll must land inside the range, with more than a tile to spare below, so a line
        // leaving cannot shorten the content under the current value.
        QVERIFY2(scrolled > 0 && scrolled < area->verticalScrollBar()->maximum() - css.tileHeight, qPrintable(QString::number(scrolled)));

        // The line under the viewport's centre is the one to be changed; its control's centre, in
        // window coordinates, is the spot both taps hit.
        const QString id = lineAt(window, viewport->mapTo(window, viewport->rect().center()));
        QVERIFY(!id.isEmpty());
        auto* tile = sheetView->findChild<QWidget*>(QStringLiteral("cartTile_") + id);
        QWidget* target = tile->findChild<QWidget*>(control);
        const QPoint spot = target->mapTo(window, target->rect().center());
        const RestaurantMenuItem& product = CartFixture::product(id);
        const double price = product.discountedPrice.value_or(0.0);
        const double package = DataProvider::instance().getPackagePrice(product.packageId);
        QMap<QString, QString> expected = shownPieces(sheetView);
        auto* button = sheetView->findChild<Button*>(QStringLiteral("cartButton"));
        // The start total is read from the button by dropping every character that is not a digit:
        // a title ending in (31,800₮) gives 31800. It is used only on desktop, where the title
        // shows a total.
        const double total = QString(button->title()).remove(QRegularExpression(QStringLiteral("[^0-9]"))).toDouble();

        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0)
                QTest::qWait(250);
            tapAt(window, spot, pointer);
            KitWindow::settle();
            if (pieces[i] == 0)
                expected.remove(id);
            else
                expected[id] = QString::number(pieces[i]);
            QCOMPARE(shownPieces(sheetView), expected);
            QCOMPARE(area->verticalScrollBar()->value(), scrolled);
            // Packaging counts only while the line is taken away: packagesFor(pieces) times the
            // package price.
            const double packages = takenAway[i] ? double(product.packagesFor(pieces[i])) * package : 0.0;
            if (!phone)
                QCOMPARE(button->title(),
                    QStringLiteral("БАТАЛГААЖУУЛАХ (%1₮)").arg(formatter.format(total + (pieces[i] - 2) * price + packages)));
            // A line that has left has no tile left to check.
            if (pieces[i] == 0)
                continue;
            // The same line still lies under the spot, so the sheet did not move.
            QCOMPARE(lineAt(window, spot), id);
            tile = sheetView->findChild<QWidget*>(QStringLiteral("cartTile_") + id);
            QCOMPARE(tile->findChild<MyText*>(QStringLiteral("amount"))->text(), formatter.format(pieces[i] * price));
            auto* toTake = tile->findChild<Button*>(QStringLiteral("to_take"));
            QCOMPARE(QAccessible::queryAccessibleInterface(toTake)->state().checked, takenAway[i]);
            auto* packageCount = tile->findChild<MyText*>(QStringLiteral("packageCount"));
            // Two pieces taken away show a package count of 1; without take-away there is no count
            // text at all.
            QCOMPARE(packageCount ? packageCount->text() : QString(), takenAway[i] ? QStringLiteral("1") : QString());
        }
    }

    void runOfTapsStaysOnItsLine_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<Pointer>("pointer");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("taps");
        const QList<std::tuple<const char*, QSize, bool>> screens {
            {"kiosk 1280x800", QSize(1280, 800), false}, {"kiosk 800x1280", QSize(800, 1280), false}, {"phone", QSize(390, 844), true}};
        for (const auto& [pointerName, pointer] : {std::pair {"finger", Pointer::finger}, std::pair {"mouse", Pointer::mouse}})
            for (const auto& [screenName, screen, phone] : screens)
                for (const char* control : {"minus", "remove"})
                    QTest::addRow("%s, %s, %s", screenName, pointerName, control) << screen << phone << pointer << control << 2;
        // Every screen, pointer and control is run with two taps; one more phone row, with a
        // finger on minus, runs four taps.
        QTest::newRow("phone, finger, minus, four taps") << QSize(390, 844) << true << Pointer::finger << "minus" << 4;
    }

    // Twelve lines of one piece each: a run of taps a quarter second apart
    // on the first line's minus or remove icon takes that line off and no
    // other, though the next line moves in under the finger, and sends
    // nothing more; a tap after a pause takes off the line then shown there.
    void runOfTapsStaysOnItsLine()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, phone);
        QFETCH(Pointer, pointer);
        QFETCH(QString, control);
        QFETCH(int, taps);
        Platform::set(phone ? PlatformKind::android : PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        f->window->navigator->resize(screen);
        for (int n = 0; n < 12; ++n)
            CartFixture::add(DemoMenu::productId(n), 1);
        openSheet();
        QWidget* window = f->navigator();
        QWidget* sheetView = window->findChild<QWidget*>(QStringLiteral("cartModal"));
        const QString first = DemoMenu::productId(0);
        QWidget* target = sheetView->findChild<QWidget*>(QStringLiteral("cartTile_") + first)->findChild<QWidget*>(control);
        const QPoint spot = target->mapTo(window, target->rect().center());
        QMap<QString, QString> expected = shownPieces(sheetView);
        QCOMPARE(expected.size(), 12);

        // The first tap removes the first line, and the next line moves in under the spot.
        tapAt(window, spot, pointer);
        KitWindow::settle();
        expected.remove(first);
        QCOMPARE(shownPieces(sheetView), expected);
        const QString movedIn = lineAt(window, spot);
        QVERIFY2(!movedIn.isEmpty() && movedIn != first, "no line moved in under the finger");
        // The requests after the first tap are kept; the later taps of the run must add none, and
        // must leave the line that moved in at one piece.
        const QStringList sent = cartPaths(f->api);
        for (int tap = 1; tap < taps; ++tap) {
            QTest::qWait(250);
            tapAt(window, spot, pointer);
            KitWindow::settle();
        }
        QCOMPARE(shownPieces(sheetView), expected);
        QCOMPARE(CartFixture::product(movedIn).qty(), qint64(1));
        QCOMPARE(cartPaths(f->api), sent);
        QCOMPARE(f->topName(), QStringLiteral("cartModal"));

        // Once the gesture's time has passed, a tap acts again, on the line then shown under the
        // spot.
        PointerDrag::waitOutTheGesture();
        tapAt(window, spot, pointer);
        KitWindow::settle();
        expected.remove(movedIn);
        QCOMPARE(shownPieces(sheetView), expected);
        QCOMPARE(CartFixture::product(movedIn).qty(), qint64(0));
    }

    // A finger drags the sheet's lines down: a line scrolled out above is
    // offscreen to readers and its plus adds no piece; the plus of a line in
    // view takes the press as a tap.
    void scrolledOutLinesTakeNoPress()
    {
        f = std::make_unique<CartFixture>();
        for (const RestaurantMenuItem& item : DataProvider::instance().restaurantMenu.items.mid(0, 12))
            CartFixture::add(item.id, 1);
        openSheet();
        auto* grid = f->find<QScrollArea>(QStringLiteral("cartGrid"));
        QWidget* viewport = grid->viewport();
        // A finger drag up by half the viewport height scrolls the first lines out above.
        f->window->touchDrag(viewport, QPoint(0, -viewport->height() / 2));
        QTRY_COMPARE(QScroller::scroller(viewport)->state(), QScroller::Inactive);
        const auto [above, inView] = aboveAndInView(viewport, grid->widget()->findChildren<CartListTile*>());
        // Both a tile scrolled out above and one in view must exist for the checks below.
        QVERIFY(above && inView);
        const QString outId = above->product().id;
        const QString inId = inView->product().id;

        QVERIFY(QAccessible::queryAccessibleInterface(above->findChild<MyText*>(QStringLiteral("name")))->state().offscreen);
        QAccessibleInterface* plus = QAccessible::queryAccessibleInterface(above->findChild<QWidget*>(QStringLiteral("plus")));
        QVERIFY(plus->state().offscreen);
        // The offscreen plus offers no actions, and a forced press still adds no piece.
        QCOMPARE(plus->actionInterface()->actionNames(), QStringList());
        plus->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        KitWindow::settle();
        QCOMPARE(CartFixture::product(outId).qty(), qint64(1));

        QWidget* shownPlus = inView->findChild<QWidget*>(QStringLiteral("plus"));
        QVERIFY(!QAccessible::queryAccessibleInterface(shownPlus)->state().offscreen);
        // The in-view plus is pressed through accessibility, and its product goes from one piece
        // to two.
        QVERIFY(accessibleAction(shownPlus, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(CartFixture::product(inId).qty(), qint64(2));
    }

    void failedBranchOpensNothing()
    {
        f = std::make_unique<CartFixture>();
        // When the branch request fails, the task ends with nothing, the failure's message shows,
        // and no sheet is built.
        f->api.replace("GET", QStringLiteral("branch"), FakeResponse::failure(QStringLiteral("Салбар олдсонгүй")));
        CartFixture::add(QStringLiteral("p5"), 1);
        QCoro::Task<std::optional<QString>> opened = cartModal(Branch {.id = CartFixture::branchId()});
        QTRY_VERIFY_WITH_TIMEOUT(opened.isReady(), 3000);
        QVERIFY(!QCoro::waitFor(opened));
        QCOMPARE(AccountFixture::loadingMessage(), QStringLiteral("Салбар олдсонгүй"));
        QVERIFY(!f->navigator()->findChild<QWidget*>(QStringLiteral("cartModal")));
    }

    void rendersReadable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("phone");
        for (const QString& language : languages) {
            // Each language runs twice, once as a phone and once as a desktop.
            QTest::addRow("%s-phone", qPrintable(language)) << language << true;
            QTest::addRow("%s-desktop", qPrintable(language)) << language << false;
        }
    }

    // The sheet with a bonus and a take-away product, and the pick-up picker.
    void rendersReadable()
    {
        QFETCH(QString, language);
        QFETCH(bool, phone);
        Platform::set(phone ? PlatformKind::android : PlatformKind::windows);
        f = std::make_unique<CartFixture>();
        if (!phone)
            f->window->navigator->resize(1280, 800);
        Lang::instance().setLanguage(language);
        CartFixture::add(QStringLiteral("p1"), 3);
        CartFixture::add(QStringLiteral("p4"), 2);
        // The bonus and the take-away are set directly, so that the sheet draws both its
        // free-piece and its packaging parts.
        CartFixture::product(QStringLiteral("p1")).bonusQty = 2;
        DataProvider::instance().changeToTake(QStringLiteral("p4"));
        openSheet();
        const QString form = phone ? QStringLiteral("phone") : QStringLiteral("desktop");
        QStringList faults = f->render(QStringLiteral("cart-%1-%2").arg(form, language));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (!phone)
            return;
        // At 10:41 the picker opens at 11:05, as the matching pickupStart row expects.
        clock->at = QDateTime(QDate(2026, 5, 4), QTime(10, 41));
        // A branch whose pick-up closes at 22h, with its other arguments left empty.
        QCoro::Task<bool> picker = showPickupTimeDialog(Branch {.pickupClosedHour = 22h}, {}, {});
        QVERIFY(f->waitTop(QStringLiteral("TimeOfDayPicker")));
        auto* view = qobject_cast<TimeOfDayPicker*>(f->navigator()->topRoute());
        QCOMPARE(view->time(), QTime(11, 5));
        faults = f->render(QStringLiteral("pickup-time-%1").arg(language));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // The pop closes the picker, and only then is its task awaited.
        f->navigator()->pop();
        QCoro::waitFor(picker);
    }
};

KELVARO_TEST(TestCartModal)
#include "tst_cartModal.moc"
