#include "card/qpayCardView.h"
#include "components/animatedButton.h"
#include "components/inkTile.h"
#include "components/toOrderButton.h"
#include "fakes/demoWalk.h"
#include "fakes/recordingWebPage.h"
#include "fakes/recordingWindowControl.h"
#include "localizations/lang.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/cart/surpriseDialog.h"
#include "widgets/demoApp.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/payment/paymentMethodListTile.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/payment/qpayWeb.h"
#include "widgets/payment/voucherDialog.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/memberSaleNoDialog.h"

#include <algorithm>

// `scripts/demo.sh` walked whole as the README's "What to try" has it:
// home and its window button, the VIP order's payment page, the menu, the
// cart with its surprise, the e-receipt and cone number dialogs, each
// payment method's dialog or sheet, the voucher and gift-card codes, a
// stored card's page, a split part, the refused cancel of a part-paid
// order, cash under the staff PIN, the thank-you view and a pick-up
// order's cart, in each language at the kiosk's two sizes; once, the way
// out of an order the backend forgot.
class TestKioskWalk : public QObject
{
    Q_OBJECT

    DemoWalk walk;

    QWidget* top() const { return walk.navigator()->topRoute(); }

    // The number keys of the shown keypad, a tap per digit.
    void tapKeys(const QString& keys)
    {
        for (const QChar key : keys)
            walk.tap(QString(key));
    }

    // The hub has joined this connection to the order's group. The page
    // sends the join without waiting for it, and a payment the backend
    // announces before the join has come is not pushed: a person's first tap
    // comes later than the walk's.
    bool followed()
    {
        const PaymentHub& hub = PaymentHub::instance();
        const Json order = Json::array({ hub.memberSaleId.toStdString() });
        const QList<HubRecord> joins = walk.stack().server.hub.clientRecords(1, QStringLiteral("JoinPayment"));
        return std::any_of(joins.begin(), joins.end(), [&](const HubRecord& join) {
            return join.connectionId == hub.connectionId && join.arguments() == order;
        });
    }

    PaymentWidget* paymentPage()
    {
        auto* page = walk.shown<PaymentWidget>();
        if (!page || !walk.shown(QStringLiteral("paymentView")))
            return nullptr;
        const auto ready = [this] { return walk.shown(QStringLiteral("paymentMethod10"), 0) != nullptr && followed(); };
        return QTest::qWaitFor(ready, 8000) ? page : nullptr;
    }

    // The VIP button with the demo's unpaid order, the company's e-receipt
    // found by its tax number, the order's payment page and back home.
    void walkTheVipOrder()
    {
        QVERIFY(walk.tap(QStringLiteral("vipButton")));
        QVERIFY(walk.shown<MemberSaleNoDialog>());
        tapKeys(DemoSales::unpaidNo);
        walk.step(QStringLiteral("kiosk-vip-number"));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(walk.shown<EbarimtDialog>());
        walk.step(QStringLiteral("kiosk-vip-ereceipt"));
        QVERIFY(walk.tap(QStringLiteral("segment1")));
        tapKeys(FakeTaxLookup::demoCompanyNo);
        walk.step(QStringLiteral("kiosk-ereceipt-company"));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(QStringLiteral("kiosk-ereceipt-company-found"));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QVERIFY(paymentPage());
        walk.step(QStringLiteral("kiosk-vip-payment"));
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(walk.shown<HomeWidget>());
    }

    // Two burgers and a piece of another product, taken off again by its "×".
    void chooseFromTheMenu()
    {
        QVERIFY(walk.tap(QStringLiteral("homeMenu_1")));
        auto* menu = walk.shown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->itemTiles().size() > 1, 10000);
        walk.step(QStringLiteral("kiosk-menu"));
        MenuItemGridTile* burger = menu->itemTiles().first();
        QCOMPARE(burger->item().name, QStringLiteral("Келваро бургер"));
        walk.tap(burger, QStringLiteral("burger"));
        walk.tap(burger, QStringLiteral("burger"));
        MenuItemGridTile* other = menu->itemTiles().at(1);
        walk.tap(other, QStringLiteral("second product"));
        QTRY_COMPARE(other->qty(), 1);
        walk.step(QStringLiteral("kiosk-menu-chosen"));
        walk.tap(other->findChild<QWidget*>(QStringLiteral("clearMenuItem")), QStringLiteral("×"));
        QTRY_COMPARE(other->qty(), 0);
        QCOMPARE(burger->qty(), 2);
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        walk.tap(order->button(), QStringLiteral("order bar"));
    }

    // The cart's first press shows the surprise, the next the e-receipt
    // types, then the cone number.
    void checkOut()
    {
        QVERIFY(walk.shown(QStringLiteral("cartModal")));
        walk.step(QStringLiteral("kiosk-cart"));
        QVERIFY(walk.tap(QStringLiteral("cartButton")));
        QVERIFY(walk.shown<SurpriseDialog>());
        walk.step(QStringLiteral("kiosk-surprise"));
        QVERIFY(walk.tap(QStringLiteral("closedBox")));
        QTRY_VERIFY(walk.shown<SurpriseDialog>()->isOpened());
        walk.step(QStringLiteral("kiosk-surprise-opened"));
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(QStringLiteral("kiosk-surprise-close"));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QVERIFY(walk.tap(QStringLiteral("cartButton")));
        QVERIFY(walk.shown<EbarimtDialog>());
        walk.step(QStringLiteral("kiosk-ereceipt"));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(walk.shown<ConusNumberDialog>());
        walk.step(QStringLiteral("kiosk-cone"));
        QVERIFY(walk.tap(QStringLiteral("7")));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(paymentPage());
        walk.step(QStringLiteral("kiosk-payment"));
    }

    void tapMethod(int type)
    {
        const QString name = QStringLiteral("paymentMethod%1").arg(type);
        auto* method = qobject_cast<PaymentMethodListTile*>(walk.shown(name));
        QVERIFY2(method, qPrintable(name));
        walk.tap(method->tile(), name);
    }

    // A method's dialog or sheet, shown and closed by its named button or
    // else by a tap beside it.
    void openMethod(int type, const QString& shows, const QString& closes = {})
    {
        tapMethod(type);
        QVERIFY2(walk.shown(shows), qPrintable(shows));
        walk.step(QStringLiteral("kiosk-pay-%1").arg(type));
        if (closes.isEmpty()) {
            walk.tapBarrier();
            if (top()->objectName() == shows)
                walk.pressEscape();
        } else
            QVERIFY2(walk.tap(closes), qPrintable(closes));
        QVERIFY(paymentPage());
    }

    // A code typed on the dialog's own keys and sent by done.
    void typeCode(int type, const QString& code)
    {
        tapMethod(type);
        QVERIFY(walk.shown<VoucherDialog>());
        tapKeys(code);
        walk.step(QStringLiteral("kiosk-code-%1").arg(type));
        QVERIFY(walk.tap(QStringLiteral("done")));
    }

    // The voucher takes its share off the order. The gift card pays its
    // amount once; typed again, on a later order, the server refuses it.
    void useTheCodes()
    {
        const MemberSale& sale = DataProvider::instance().memberSale;
        typeCode(17, DemoSales::voucherCode);
        QTRY_COMPARE_WITH_TIMEOUT(sale.voucherPercent, std::optional(DemoSales::voucherPercent), 8000);
        QVERIFY(paymentPage());
        walk.step(QStringLiteral("kiosk-voucher-used"));
        const bool cardUnused = walk.stack().server.api.count(QStringLiteral("member/sale/giftcard/use")) == 0;
        typeCode(14, DemoSales::giftCardCode);
        if (cardUnused) {
            QTRY_COMPARE_WITH_TIMEOUT(sale.pricePaid, std::optional(DemoSales::giftCardAmount), 8000);
            QVERIFY(paymentPage());
            walk.step(QStringLiteral("kiosk-giftcard-paid"));
            return;
        }
        walk.refusal(QStringLiteral("kiosk-giftcard-refused"), DemoSales::giftCardRefusal);
        QVERIFY(paymentPage());
    }

    // The stored cards' sheet; a tap on a card opens its payment page, whose
    // back button returns to the sheet.
    void openAStoredCard()
    {
        tapMethod(18);
        QVERIFY(walk.shown(QStringLiteral("card_card-1")));
        walk.step(QStringLiteral("kiosk-pay-18"));
        auto* card = walk.shown<QpayCardView>();
        QVERIFY(card);
        QVERIFY(walk.tap(card->findChild<InkTile*>(), QStringLiteral("card")));
        QVERIFY(walk.shown<QpayWeb>());
        walk.step(QStringLiteral("kiosk-card-page"));
        QVERIFY(walk.tap(QStringLiteral("MyBackButton")));
        QVERIFY(walk.shown(QStringLiteral("cardsModal")));
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(paymentPage());
    }

    // The wallet's sheet asks the amount, and one above what is left is
    // refused; SocialPay opens its page.
    void openWalletAndSocialPay()
    {
        tapMethod(15);
        QVERIFY(walk.shown(QStringLiteral("save")));
        walk.step(QStringLiteral("kiosk-pay-15"));
        auto* amount = top()->findChild<QLineEdit*>();
        QVERIFY(amount);
        DemoWalk::type(amount, QStringLiteral("100000"));
        QVERIFY(walk.tap(QStringLiteral("save")));
        walk.refusal(QStringLiteral("kiosk-wallet-too-much"), Lang::get(QStringLiteral("more_than_amount_due")));
        QVERIFY(paymentPage());
        tapMethod(13);
        QVERIFY(walk.shown(QStringLiteral("SocialPayWeb")));
        walk.step(QStringLiteral("kiosk-pay-13"));
        QVERIFY(walk.tap(QStringLiteral("MyBackButton")));
        QVERIFY(paymentPage());
    }

    // A typed part by the card terminal, the rest in cash under the staff
    // PIN; the thank-you view with its lookup and the receipt printed, then
    // a fresh order.
    void payToTheEnd()
    {
        QVERIFY(walk.tap(QStringLiteral("segment1")));
        tapMethod(11);
        QVERIFY(walk.shown(QStringLiteral("PaymentInstallmentDialog")));
        tapKeys(QStringLiteral("5000"));
        walk.step(QStringLiteral("kiosk-pay-part"));
        const double paid = DataProvider::instance().memberSale.pricePaid.value_or(0);
        QVERIFY(walk.tap(QStringLiteral("done")));
        QTRY_COMPARE_WITH_TIMEOUT(DataProvider::instance().memberSale.pricePaid, std::optional(paid + 5000), 8000);
        QVERIFY(paymentPage());
        walk.step(QStringLiteral("kiosk-pay-part-paid"));
        // Leaving an order that holds a payment asks to cancel it; the
        // backend refuses until the payments are returned.
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(QStringLiteral("kiosk-cancel-question"));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        walk.refusal(QStringLiteral("kiosk-cancel-refused"), DemoSales::partPaidRefusal);
        QVERIFY(paymentPage());
        QVERIFY(walk.tap(QStringLiteral("segment0")));
        tapMethod(10);
        QWidget* pin = walk.shown(QStringLiteral("pin"));
        QVERIFY(pin);
        auto* editor = pin->findChild<QLineEdit*>();
        QVERIFY(editor);
        DemoWalk::type(editor, DemoSales::staffPin);
        walk.step(QStringLiteral("kiosk-pin"));
        QVERIFY(walk.tap(QStringLiteral("continue")));
        QVERIFY(walk.shown(QStringLiteral("thankYou")));
        walk.step(QStringLiteral("kiosk-thanks"));
        QVERIFY(walk.tap(walk.shown<AnimatedButton>(), QStringLiteral("easy register")));
        QVERIFY(walk.shown(QStringLiteral("EbarimtLookupDialog")));
        tapKeys(QStringLiteral("99112233"));
        walk.step(QStringLiteral("kiosk-lookup"));
        walk.pressEscape();
        QVERIFY(walk.tap(QStringLiteral("print")));
        QTRY_VERIFY(!walk.stack().localService.printed.isEmpty());
        QVERIFY(walk.tap(QStringLiteral("newOrder")));
        QVERIFY(walk.shown<HomeWidget>());
        walk.step(QStringLiteral("kiosk-home-again"));
    }

    // An order the backend has forgotten, as after a restart: leaving its
    // payment page says so, and once that box is closed the cart shows again.
    void leaveAForgottenOrder()
    {
        QVERIFY(walk.tap(QStringLiteral("cartButton")));
        QVERIFY(walk.shown<EbarimtDialog>());
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(walk.shown<ConusNumberDialog>());
        QVERIFY(walk.tap(QStringLiteral("7")));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(paymentPage());
        walk.stack().world->sales.forget(PaymentHub::instance().memberSaleId);
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        walk.refusal(QStringLiteral("kiosk-order-forgotten"), QStringLiteral("Захиалга олдсонгүй"));
        QVERIFY(walk.shown(QStringLiteral("cartModal")));
    }

    // The pick-up tile's menu for the terminal's branch; its cart takes the
    // piece away, and with leaveForgotten leaves an order the backend forgot.
    // "Шинэ захиалга" leaves it.
    void startAPickUp(bool leaveForgotten)
    {
        QVERIFY(walk.tap(QStringLiteral("homeMenu_3")));
        auto* menu = walk.shown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->itemTiles().size() > 1, 10000);
        QCOMPARE(Utils::orderType, OrderType::pickup);
        QVERIFY(menu->itemTiles().first()->item().toTake);
        walk.tap(menu->itemTiles().first(), QStringLiteral("burger"));
        walk.step(QStringLiteral("kiosk-pickup-menu"));
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        walk.tap(order->button(), QStringLiteral("order bar"));
        QVERIFY(walk.shown(QStringLiteral("cartModal")));
        walk.step(QStringLiteral("kiosk-pickup-cart"));
        if (leaveForgotten)
            leaveAForgottenOrder();
        walk.tapBarrier();
        QVERIFY(walk.tap(QStringLiteral("newOrder")));
        QVERIFY(walk.shown<HomeWidget>());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(walk.start("kiosk")); }

    void walksTheKiosk_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        for (const char* language : { "mn", "en" })
            for (const QSize size : { QSize(1280, 800), QSize(800, 1280) })
                QTest::addRow("%s %dx%d", language, size.width(), size.height()) << QString::fromLatin1(language) << size;
    }

    void walksTheKiosk()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        RecordingWindowControl window;
        RecordingWebPages webPages;
        DemoApp demo;
        demo.start(PlatformKind::windows, size, language);
        walk.begin(demo.app.get(), demo.navigator());
        QVERIFY(walk.shown<HomeWidget>());
        walk.step(QStringLiteral("kiosk-home"));
        walk.changeLanguage(QStringLiteral("kiosk-language"), { QStringLiteral("LanguageButton") });
        QVERIFY(walk.tap(QStringLiteral("full_screen")));
        walk.step(QStringLiteral("kiosk-home-windowed"));
        QVERIFY(walk.tap(QStringLiteral("full_screen")));
        walkTheVipOrder();
        chooseFromTheMenu();
        checkOut();
        if (QTest::currentTestFailed())
            return;
        useTheCodes();
        for (const int qr : { 12, 19, 20 })
            openMethod(qr, QStringLiteral("QrDialog"));
        openAStoredCard();
        openWalletAndSocialPay();
        payToTheEnd();
        // Once, in the first row: the way out of an order the backend forgot.
        startAPickUp(language == QLatin1String("mn") && size == QSize(1280, 800));
        qInfo("walked in %lld ms", demo.timer.elapsed());
        walk.expectNoFaults();
    }
};

KELVARO_TEST(TestKioskWalk)
#include "tst_kioskWalk.moc"
