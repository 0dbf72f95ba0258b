/*
 * Drives the kiosk shell end to end against a demo stack started for each test, tapping real
 * widgets with QTest and checking shared singletons (DataProvider, PaymentHub, Loading) and the
 * fake server's recorded requests. The helpers chain into each other: cartWithBurgers feeds
 * coneNumberOfABurger, which feeds orderABurger, while orderNumberDialog feeds openTheUnpaidOrder
 * and orderNotFound. Each helper returns null instead of failing, so the calling slot's QVERIFY
 * reports where the path broke. init builds a fresh preferences file, clock, stack and navigator
 * before each test, and cleanup tears them down in reverse so no order, token or member carries
 * over. Each data-driven slot is paired with its _data method by QtTest's naming rule.
 */
#include "components/imageBox.h"
#include "fakes/screenCheck.h"
#include "components/myTextField.h"
#include "components/textFieldModal.h"
#include "components/myText.h"
#include "components/kitFixture.h"
#include "components/myIconButton.h"
#include "components/myTextFormField.h"
#include "components/segmentedSwitch.h"
#include "components/nextButton.h"
#include "components/toOrderButton.h"
#include "core/appValues.h"
#include "core/buildSettings.h"
#include "core/jsonText.h"
#include "core/preferences.h"
#include "fakes/demoStack.h"
#include "fakes/fixedClock.h"
#include "models/member.h"
#include "models/walletHistory.h"
#include "myStateful.h"
#include "components/loading.h"
#include "components/loadingDialog.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "providers/splashProvider.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/cart/surpriseDialog.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/payment/kioskPinVerifyDialog.h"
#include "widgets/payment/paymentActions.h"
#include "widgets/payment/paymentInstallmentDialog.h"
#include "widgets/payment/paymentFooter.h"
#include "widgets/payment/paymentMethodListTile.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/payment/qpayModal.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/memberSaleNoDialog.h"

#include <QAccessible>
#include <QDir>
#include <QWindow>
#include <QLineEdit>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

// The README's kiosk demo: the shell on the demo backend with the kiosk's
// device key in the local service, from the home tab to the thank-you view.
class TestKioskDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Reset in cleanup only after the hub is disconnected and the navigator is gone.
    std::unique_ptr<DemoStack> stack;
    // Created in init before the stack and released in cleanup after it.
    std::unique_ptr<FixedClock> clock;
    // Rebuilt in every init and reset in cleanup before the kit settles, so no route outlives its
    // test.
    ShownWindow<Navigator> navigator;

    // The route on top of the navigator's stack, which the waiting helpers poll as dialogs open
    // and close.
    QWidget* top() const { return navigator->topRoute(); }

    template <class T>
    T* waitForTop(int ms = 8000) const
    {
        static_cast<void>(QTest::qWaitFor([&] { return qobject_cast<T*>(top()); }, ms));
        return qobject_cast<T*>(top());
    }

    template <class T>
    T* waitForShown(const QString& name, int ms = 8000) const
    {
        T* found = nullptr;
        static_cast<void>(QTest::qWaitFor([&] {
            for (T* widget : navigator->findChildren<T*>(name))
                if (widget->isVisible())
                    found = widget;
            return found != nullptr;
        }, ms));
        return found;
    }

    void tap(QWidget* widget) const
    {
        // QVERIFY2 returns from tap only, so the caller carries on with the screen unchanged and
        // fails at its next check.
        QVERIFY2(widget, "nothing to tap");
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        // Settling after each click lets the next poll start from the screen the tap produced.
        KitWindow::settle();
    }

    // From the home tab's restaurant tile to the cart's order button, with
    // that many burgers in the cart.
    QWidget* cartWithBurgers(int burgers)
    {
        tap(waitForShown<QWidget>(QStringLiteral("homeMenu_1")));
        auto* menu = waitForTop<RestaurantMenuWidget>();
        // The menu's items arrive asynchronously, so an empty tile list is waited out before the
        // first tile is read.
        if (!menu || !QTest::qWaitFor([&] { return !menu->itemTiles().isEmpty(); }, 8000))
            return nullptr;
        MenuItemGridTile* burger = menu->itemTiles().first();
        // Any other first product returns null rather than putting the wrong item in the cart.
        if (burger->item().name != QStringLiteral("Келваро бургер"))
            return nullptr;
        // Each tap adds one piece, so burgers = 2 gives a cart of two, which openForTheBackKey
        // uses to reach the surprise dialog.
        for (int i = 0; i < burgers; ++i)
            tap(burger);
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        if (!order)
            return nullptr;
        tap(order->button());
        // Callers tap this button themselves, because what opens next depends on the cart: the
        // e-receipt for one burger, the surprise for two.
        return waitForShown<QWidget>(QStringLiteral("cartButton"));
    }

    // The cart of one burger, its order button and the citizen's e-receipt.
    ConusNumberDialog* coneNumberOfABurger()
    {
        QWidget* orderButton = cartWithBurgers(1);
        if (!orderButton)
            return nullptr;
        tap(orderButton);
        auto* receipt = waitForTop<EbarimtDialog>();
        if (!receipt)
            return nullptr;
        // tapNext is awaited synchronously through QCoro::waitFor, so the dialog's own work
        // finishes before the cone number dialog is polled.
        QCoro::waitFor(receipt->tapNext());
        return waitForTop<ConusNumberDialog>();
    }

    // From the home tab's restaurant tile to the payment page of the new order.
    PaymentWidget* orderABurger()
    {
        auto* cone = coneNumberOfABurger();
        if (!cone)
            return nullptr;
        // Cone number 7, which paysAnOrder later expects to find in Utils::tableNo.
        cone->tapKey(QStringLiteral("7"));
        QCoro::waitFor(cone->tapDone());
        return shownPaymentPage();
    }

    MemberSaleNoDialog* orderNumberDialog()
    {
        tap(waitForShown<QWidget>(QStringLiteral("vipButton")));
        return waitForTop<MemberSaleNoDialog>();
    }

    // The VIP button with the demo's unpaid order number, then the e-receipt type.
    PaymentWidget* openTheUnpaidOrder()
    {
        auto* number = orderNumberDialog();
        if (!number)
            return nullptr;
        // The keypad takes one key per digit, so a three-digit number becomes three taps.
        for (const QChar digit : DemoSales::unpaidNo)
            number->tapKey(QString(digit));
        QCoro::waitFor(number->tapDone());
        auto* receipt = waitForTop<EbarimtDialog>();
        if (!receipt)
            return nullptr;
        QCoro::waitFor(receipt->tapNext());
        return shownPaymentPage();
    }

    PaymentMethodListTile* method(PaymentWidget* page, qint64 type) const
    {
        // Tiles are named after their type; for example, type 15 finds paymentMethod15. Returns
        // null when the page offers no such type.
        return page->findChild<PaymentMethodListTile*>(QStringLiteral("paymentMethod%1").arg(type));
    }

    // The error box of an order number that no order has.
    QWidget* orderNotFound()
    {
        auto* number = orderNumberDialog();
        if (!number)
            return nullptr;
        // The keys are tapped by object name through the dialog's real buttons, done included.
        for (const char* key : { "1", "2", "3", "4", "5", "6", "7", "done" })
            tap(number->findChild<QWidget*>(QString::fromLatin1(key)));
        auto* box = waitForTop<LoadingDialog>();
        // The shared Loading state shows a close button once it carries the error, which is how a
        // box still loading is told apart from the error box.
        const bool told = QTest::qWaitFor([] { return Loading::instance().data().showCloseButton; }, 8000);
        return told ? box : nullptr;
    }

    // The dialog or sheet of a row, opened as the customer or the staff does.
    QWidget* openForTheBackKey(const QString& dialog)
    {
        // The names match the rows of backKeyClosesWhatItMay_data. Any name not matched before the
        // payment page goes on to orderABurger, and the last name left, stored cards, ends in the
        // final branch.
        if (dialog == QLatin1String("cone number"))
            return coneNumberOfABurger();
        if (dialog == QLatin1String("order number"))
            return orderNumberDialog();
        if (dialog == QLatin1String("error box"))
            return orderNotFound();
        if (dialog == QLatin1String("surprise")) {
            // Two burgers make the cart's button open the surprise instead of the e-receipt.
            tap(cartWithBurgers(2));
            return waitForTop<SurpriseDialog>();
        }
        PaymentWidget* page = orderABurger();
        if (!page)
            return nullptr;
        if (dialog == QLatin1String("split keypad")) {
            // Segment 1 of the switch makes the cash tile open the installment keypad rather than
            // the staff PIN.
            tap(page->findChild<SegmentedSwitch*>()->segment(1));
            tap(method(page, PaymentActions::cash)->tile());
            return waitForTop<PaymentInstallmentDialog>();
        }
        if (dialog == QLatin1String("QPay sheet")) {
            // The same order on the phone, where QPay opens its sheet.
            Platform::set(PlatformKind::android);
            tap(method(page, PaymentActions::qpayInvoice)->tile());
            return waitForTop<QpaySheet>();
        }
        const bool pin = dialog == QLatin1String("staff PIN");
        // For the staff PIN row, the cash tile opens the PIN dialog. For stored cards, the QPay
        // card tile opens a sheet, and the helper returns the top route once the first stored
        // card's entry card_card-1 is shown.
        tap(method(page, pin ? PaymentActions::cash : PaymentActions::qpayCard)->tile());
        if (pin)
            return waitForTop<KioskPinVerifyDialog>();
        return waitForShown<QWidget>(QStringLiteral("card_card-1")) ? top() : nullptr;
    }

    // The wallet's amount sheet its tile opens, with the balance in its title.
    TextFieldSheet* openWalletSheet(PaymentWidget* page) const
    {
        // Type 15 is the wallet tile.
        tap(method(page, 15)->tile());
        return waitForShown<TextFieldSheet>(QStringLiteral("TextFieldSheet"));
    }

    // Whether the hub has the page's order in its group, so that payments come back through it.
    bool joined() const
    {
        // A join's arguments are a one-element array holding the order id, so comparing whole
        // arrays matches only joins for this order.
        const Json id = Json::array({ JsonText::toStd(DataProvider::instance().memberSale.id) });
        const QList<HubRecord> joins = stack->server.hub.clientRecords(1, QStringLiteral("JoinPayment"));
        return std::any_of(joins.begin(), joins.end(), [&](const HubRecord& join) { return join.arguments() == id; });
    }

    PaymentWidget* shownPaymentPage() const
    {
        auto* page = waitForTop<PaymentWidget>();
        // The page counts as ready only when its view is built, the order has a number above zero,
        // the hub follows this order's id and the server has recorded the join. A payment
        // announced before the join would not be pushed to the page.
        const auto ready = [&] {
            return page->findChild<QWidget*>(QStringLiteral("paymentView")) && DataProvider::instance().memberSale.no > 0
                && PaymentHub::instance().memberSaleId == DataProvider::instance().memberSale.id && joined();
        };
        // page is checked first, so ready never runs on a null page.
        if (!page || !QTest::qWaitFor(ready, 8000))
            return nullptr;
        return page;
    }

private Q_SLOTS:
    // Awaits the translation tables once, before any test runs.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // The shell starts as on Windows; the QPay row switches to Android partway through, and
        // cleanup leaves Linux.
        Platform::set(PlatformKind::windows);
        dir = std::make_unique<QTemporaryDir>();
        // A new temporary preferences file for each test, so settings saved by one test never
        // reach the next.
        Preferences::setPath(dir->filePath(QStringLiteral("preferences.ini")));
        clock = std::make_unique<FixedClock>(QDateTime(QDate(2026, 5, 4), QTime(12, 0)));
        stack = std::make_unique<DemoStack>();
        // A failed start of the kiosk stack ends the test here, before any widget is built.
        QVERIFY(stack->start("kiosk"));
        // The token, member and loading state live in singletons that outlive the per-test
        // objects, so they are cleared before each test.
        Utils::token.clear();
        DataProvider::instance().removeMember();
        Loading::instance().clear();
        navigator = std::make_unique<Navigator>();
        navigator->resize(1280, 800);
        // A shell restart only routes back home, so it stays within this navigator; cleanup sets
        // it back to null.
        Utils::restartShell = [] { MyStatefulWidget::routeHome(); };
        SplashProvider::instance().init();
        // The shell replaces every route, so the stack starts with exactly one, which paysAnOrder
        // checks again after the order ends.
        navigator->pushAndRemoveAll(new MyStatefulWidget);
        navigator->show();
        QVERIFY(waitForShown<HomeWidget>(QStringLiteral("HomeWidget")));
        // The tests expect the kiosk's branch to have isCityTax set to true.
        QCOMPARE(Utils::branch.isCityTax, std::optional<bool>(true));
    }

    void cleanup()
    {
        // The hub disconnects before the navigator goes, and the stack is reset only after the
        // widgets are destroyed and the kit has settled.
        PaymentHub::instance().disconnect();
        navigator.reset();
        KitWindow::settle();
        Utils::restartShell = nullptr;
        Utils::token.clear();
        DataProvider::instance().removeMember();
        stack.reset();
        clock.reset();
        Platform::set(PlatformKind::linux);
    }

    // The payment page a tap opened draws no focus ring on its close button,
    // though the dialogs before it gave their focus away as they closed.
    void paymentPageOpensWithoutAFocusRing()
    {
        PaymentWidget* page = orderABurger();
        QVERIFY(page);
        auto* close = page->findChild<QWidget*>(QStringLiteral("close"));
        QVERIFY(close);
        KitWindow::settle();
        // The button is grabbed as drawn, then focus moves away and it is grabbed again; equal
        // images mean no focus ring was shown at first.
        const QImage shown = close->grab().toImage();
        close->clearFocus();
        navigator->setFocus();
        QCOMPARE(close->grab().toImage(), shown);
    }

    // A part paid from the wallet lowers the balance its sheet shows next;
    // while the order holds it, cancelling is refused with why and what to
    // do. Paid whole, the receipt's amount reads as the backend writes it.
    void walletPartThenCardPaysTheOrder()
    {
        PaymentWidget* page = orderABurger();
        QVERIFY(page);
        const MemberSale& sale = DataProvider::instance().memberSale;
        // A missing pricePay counts as 0, which the next check rejects. The due amount must exceed
        // the 5000 taken from the wallet, so the order stays part-paid.
        const double due = sale.pricePay.value_or(0.0);
        QVERIFY(due > 5000);
        TextFieldSheet* sheet = openWalletSheet(page);
        QVERIFY(sheet);
        // The title shows the wallet balance before any payment: 125,430.5.
        QCOMPARE(sheet->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("ҮЛДЭГДЭЛ: 125,430.5₮"));
        for (const char key : { '5', '0', '0', '0' })
            QTest::keyClick(sheet->field()->editor(), key);
        tap(sheet->saveButton());
        // The payment comes back asynchronously, so pricePaid is polled for up to 8000 ms.
        QTRY_COMPARE_WITH_TIMEOUT(sale.pricePaid, std::optional<double>(5000.0), 8000);
        sheet = openWalletSheet(page);
        QVERIFY(sheet);
        // After paying 5000, the balance drops from 125,430.5 to 120,430.5.
        QCOMPARE(sheet->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("ҮЛДЭГДЭЛ: 120,430.5₮"));
        // Escape dismisses the second sheet without paying, leaving the payment page on top.
        QTest::keyClick(navigator.get(), Qt::Key_Escape);
        KitWindow::awaitStill(navigator.get());
        QCOMPARE(top(), page);

        tap(page->findChild<QWidget*>(QStringLiteral("close")));
        // Confirming with yes sends the cancel, which the demo backend refuses while a payment is
        // held.
        tap(waitForShown<QWidget>(QStringLiteral("yes")));
        auto* refusal = waitForShown<MyText>(QStringLiteral("message"));
        QVERIFY(refusal);
        QTRY_COMPARE(refusal->text(), DemoSales::partPaidRefusal);
        KitWindow::awaitStill(navigator.get());
        // The refusal screen is compared with the stored render kiosk-cancel-refused in the
        // renders folder next to the binary; a non-empty result describes the difference.
        const QString screen = ScreenCheck::run(navigator.get(), QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders")),
            QStringLiteral("kiosk-cancel-refused"));
        QVERIFY2(screen.isEmpty(), qPrintable(screen));
        tap(top()->findChild<QWidget*>(QStringLiteral("close")));
        KitWindow::awaitStill(navigator.get());
        QCOMPARE(top(), page);
        // The refused cancel leaves the order under payment.
        QCOMPARE(sale.orderStatus, OrderStatus::underPayment);

        // Type 11, the card terminal, pays the rest, giving two payments: the wallet part and the
        // card.
        tap(method(page, 11)->tile());
        QVERIFY(waitForShown<QWidget>(QStringLiteral("thankYou")));
        QCOMPARE(sale.payments.size(), 2);
        auto* amount = waitForShown<QWidget>(QStringLiteral("copyAmount"));
        QVERIFY(amount);
        // The amount is cast to qint64, so a due of 12000.0 reads as 12000₮.
        QCOMPARE(amount->accessibleName(), QStringLiteral("Хуулах: Бүртгүүлэх дүн: %1₮").arg(qint64(due)));
    }

    // A wallet payment returned with its tile's return icon leaves nothing
    // paid and gives its amount back, as a movement of its own on top.
    void returnedWalletPaymentGoesBackToTheWallet()
    {
        PaymentWidget* page = openTheUnpaidOrder();
        QVERIFY(page);
        const MemberSale& sale = DataProvider::instance().memberSale;
        TextFieldSheet* sheet = openWalletSheet(page);
        QVERIFY(sheet);
        for (const char key : { '1', '0', '0', '0', '0' })
            QTest::keyClick(sheet->field()->editor(), key);
        tap(sheet->saveButton());
        QTRY_COMPARE_WITH_TIMEOUT(sale.pricePaid, std::optional<double>(10000.0), 8000);
        KitWindow::awaitStill(navigator.get());
        // The wallet tile's return button takes back the 10000 just paid, once confirmed with yes.
        tap(method(page, 15)->returnButton());
        tap(waitForShown<QWidget>(QStringLiteral("yes")));
        QTRY_COMPARE_WITH_TIMEOUT(sale.pricePaid, std::optional<double>(0.0), 8000);
        QVERIFY(sale.payments.isEmpty());
        KitWindow::awaitStill(navigator.get());
        // With nothing paid, the tile loses its return button; QTRY_VERIFY waits for it to go.
        QTRY_VERIFY(!method(page, 15)->returnButton());
        sheet = openWalletSheet(page);
        QVERIFY(sheet);
        // The balance is back at 125,430.5, as before any payment.
        QCOMPARE(sheet->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("ҮЛДЭГДЭЛ: 125,430.5₮"));
        QTest::keyClick(navigator.get(), Qt::Key_Escape);
        KitWindow::awaitStill(navigator.get());
        // The history is read directly from the backend. Multiplying amount by att gives the
        // signed movement: index 0 is the refund of +10000, index 1 the payment of −10000, five
        // movements in all.
        const std::optional<QList<WalletHistory>> movements = QCoro::waitFor(WalletHistory::requestWalletHistory()).dataToWalletHistory();
        QVERIFY(movements);
        QCOMPARE(movements->size(), 5);
        QCOMPARE(movements->at(0).amount * double(movements->at(0).att), 10000.0);
        QCOMPARE(movements->at(1).amount * double(movements->at(1).att), -10000.0);
    }

    void firstTapAfterAnOrderCounts_data()
    {
        // One row presses and releases the mouse; the other presses through the accessibility
        // action, as a screen reader does.
        QTest::addColumn<bool>("mouse");
        QTest::newRow("mouse") << true;
        QTest::newRow("reader's press") << false;
    }

    // Once "Шинэ захиалга хийх" has ended an order and the home shows, the
    // language button found there opens its sheet at the first tap, though
    // the version check answers while the finger is down or after a reader
    // found the button.
    void firstTapAfterAnOrderCounts()
    {
        QFETCH(bool, mouse);
        // The version answer is delayed by 400 ms, and the 700 ms wait below spans it, so the
        // answer arrives while the button is held or after the reader has found it.
        constexpr int versionWait = 400;
        PaymentWidget* page = orderABurger();
        QVERIFY(page);
        tap(method(page, 11)->tile());
        auto* footer = waitForShown<PaymentFooter>(QStringLiteral("PaymentFooter"));
        QVERIFY(footer);
        FakeBackend& api = stack->server.api;
        // Replaces the fake version endpoint with an empty envelope sent after versionWait.
        api.replace("GET", QStringLiteral("version"), [](const FakeRequest&) { return FakeResponse::envelope(Json::array()).after(versionWait); });
        // The count so far lets the wait below pick out the one request the new home sends.
        const int asked = api.count(QStringLiteral("version"));
        tap(footer->button());
        auto* home = waitForShown<HomeWidget>(QStringLiteral("HomeWidget"));
        QVERIFY(home);
        QWidget* button = home->findChild<QWidget*>(QStringLiteral("LanguageButton"));
        QVERIFY(button && button->isVisible());
        QTRY_COMPARE(api.count(QStringLiteral("version")), asked + 1);
        QWindow* window = navigator->windowHandle();
        const QPoint at = button->mapTo(navigator.get(), button->rect().center());
        // The accessible id is taken before the answer arrives, so the reader's later press goes
        // to the node as first found; if the button were rebuilt, the lookup would come back
        // empty.
        const QAccessible::Id node = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button));
        if (mouse)
            QTest::mousePress(window, Qt::LeftButton, {}, at);
        QTest::qWait(versionWait + 300);
        if (mouse) {
            QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        } else {
            QAccessibleInterface* found = QAccessible::accessibleInterface(node);
            QVERIFY2(found && found->actionInterface(), "the node the reader found is gone");
            found->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        // The language sheet on top of the shell alone makes two routes.
        QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("LanguageSheet"), 2000);
        QCOMPARE(navigator->routeCount(), 2);
    }

    void backKeyClosesWhatItMay_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cone number") << "cone number" << true;
        QTest::newRow("order number") << "order number" << true;
        QTest::newRow("staff PIN") << "staff PIN" << true;
        QTest::newRow("stored cards") << "stored cards" << true;
        QTest::newRow("split keypad") << "split keypad" << true;
        QTest::newRow("QPay sheet") << "QPay sheet" << true;
        QTest::newRow("error box") << "error box" << false;
        QTest::newRow("surprise") << "surprise" << false;
    }

    // The back key closes the checkout's keypads, the staff PIN, the
    // stored-card sheet and the QPay sheet with nothing, so nothing is sent,
    // ordered or paid; the error box and the surprise stay for their own
    // buttons. A tap outside closes none of them.
    void backKeyClosesWhatItMay()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, closes);
        // QPointer becomes null if the dialog is deleted, so the checks below stay valid after it
        // closes.
        const QPointer<QWidget> shown = openForTheBackKey(dialog);
        QVERIFY(shown);
        KitWindow::awaitStill(navigator.get());
        const int routes = navigator->routeCount();
        // Any request recorded after this count would have been sent by the tap or the back key.
        const qsizetype sent = stack->server.api.requests().size();
        // Waits out any gesture still in progress, then taps with a finger at (5, 5), outside the
        // dialog.
        PointerDrag::waitOutTheGesture();
        PointerDrag::tap(navigator.get(), QPoint(5, 5), PointerDrag::Pointer::finger);
        KitWindow::awaitStill(navigator.get());
        QVERIFY2(shown && navigator->isOpen(shown), "a tap outside closed it");
        QTest::keyClick(navigator->windowHandle(), Qt::Key_Escape);
        // Gives the key's effect 300 ms before waiting for the window to be still.
        QTest::qWait(300);
        KitWindow::awaitStill(navigator.get());
        QCOMPARE(shown && navigator->isOpen(shown), !closes);
        // Closing removes exactly one route; a dialog that stays leaves the count unchanged.
        QCOMPARE(navigator->routeCount(), closes ? routes - 1 : routes);
        QStringList after;
        for (const FakeRequest& request : stack->server.api.requests().mid(sent))
            after << request.path;
        // Compared as lists of paths, so a failure shows what was sent.
        QCOMPARE(after, QStringList());
        QCOMPARE(DataProvider::instance().memberSale.payments.size(), 0);
        QCOMPARE(stack->localService.payments.size(), 0);
    }

    void paysAnOrder_data()
    {
        QTest::addColumn<bool>("vip");
        QTest::addColumn<qint64>("type");
        // Type 10 is cash under the staff PIN and type 11 the card terminal, reached from a new
        // cart or from the VIP order.
        QTest::newRow("cart, cash with the staff PIN") << false << qint64(10);
        QTest::newRow("cart, card terminal") << false << qint64(11);
        QTest::newRow("VIP order, card terminal") << true << qint64(11);
    }

    void paysAnOrder()
    {
        QFETCH(bool, vip);
        QFETCH(qint64, type);
        PaymentWidget* page = vip ? openTheUnpaidOrder() : orderABurger();
        QVERIFY(page);
        QCOMPARE(page->isExistingSale, vip);
        const MemberSale& sale = DataProvider::instance().memberSale;
        // A VIP order must keep the demo's unpaid number; a new cart only needs a positive one.
        QCOMPARE(sale.no > 0 && (!vip || sale.no == DemoSales::unpaidNo.toLongLong()), true);
        if (!vip)
            QCOMPARE(Utils::tableNo, QStringLiteral("7"));
        QVERIFY(sale.pricePay.value_or(0.0) > 0);
        // Every offered type must have its tile, with its icon loaded, before anything is paid.
        for (qint64 offered : { 10, 11, 12, 14, 15, 17 }) {
            auto* method = page->findChild<PaymentMethodListTile*>(QStringLiteral("paymentMethod%1").arg(offered));
            QVERIFY2(method, qPrintable(QString::number(offered)));
            QTRY_VERIFY(method->findChild<ImageBox*>()->hasImage());
        }
        tap(page->findChild<PaymentMethodListTile*>(QStringLiteral("paymentMethod%1").arg(type))->tile());
        if (type == 10) {
            auto* pin = waitForTop<KioskPinVerifyDialog>();
            QVERIFY(pin);
            // The PIN is set on the line edit and saved directly, bypassing the keypad.
            pin->field()->lineEdit()->setText(DemoSales::staffPin);
            QCoro::waitFor(pin->tapSave());
        }
        QVERIFY(waitForShown<QWidget>(QStringLiteral("thankYou")));
        QCOMPARE(sale.orderStatus, OrderStatus::paid);
        QCOMPARE(sale.payments.size(), 1);
        QCOMPARE(sale.payments[0].paymentType, std::optional<qint64>(type));
        // Only the card terminal goes through the local service: type 11 records one payment
        // there, cash none.
        QCOMPARE(stack->localService.payments.size(), type == 11 ? 1 : 0);
        auto* footer = waitForShown<PaymentFooter>(QStringLiteral("PaymentFooter"));
        QVERIFY(footer);
        tap(footer->button());
        QVERIFY(waitForShown<HomeWidget>(QStringLiteral("HomeWidget")));
        // A fresh shell alone, with no order left over.
        QCOMPARE(navigator->routeCount(), 1);
        QVERIFY(qobject_cast<MyStatefulWidget*>(top()));
        // The finished order is cleared: its number is 0, there are no items and the hub holds no
        // order id.
        QCOMPARE(sale.no, 0);
        QVERIFY(DataProvider::instance().saleItems.isEmpty());
        QCOMPARE(PaymentHub::instance().memberSaleId, QString());
    }
};

KELVARO_TEST(TestKioskDemo)
#include "tst_kioskDemo.moc"
