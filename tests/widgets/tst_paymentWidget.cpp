/*
 * Checks the payment page as a whole through a PaymentFixture: creating a new order or opening an
 * existing one, joining the payment hub and following pushed payments to the thank-you view, and
 * the hint rows, notes and method tiles it shows. Tests drive the page by taps, keys and dialog
 * answers. They read outcomes from the fake backend's recorded requests and the fake sales store,
 * and from globals the page writes: the fixture's sale, PaymentHub's memberSaleId and the count of
 * home routes. Some tests rebuild the fixture after changing platform or window size, because init
 * builds it for the Windows kiosk at its default size.
 */
#include "components/kitGallery.h"
#include "components/pageAppBar.h"
#include "components/segmentedSwitch.h"
#include "fakes/pointerDrag.h"
#include "models/voucher.h"
#include "testRegistry.h"
#include "widgets/payment/paymentFooter.h"
#include "widgets/payment/paymentHintListTile.h"

#include "widgets/paymentFixture.h"

#include <QFloat16>

// The payment page: creating or opening the order, following it through
// the hub, its body, totals and notes, closing it and refunding payments.
class TestPaymentWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentFixture> f;

    QString hintValue(const QString& key) const
    {
        auto* row = f->window->find<PaymentHintListTile>(key);
        return row ? row->valueView()->text() : QStringLiteral("<none>");
    }

    // An order with payments of the given types and prices and a voucher.
    static MemberSale saleWith(std::initializer_list<std::pair<qint64, double>> payments, double voucherPercent = 0.0)
    {
        MemberSale sale;
        sale.voucherPercent = voucherPercent;
        for (const auto& [type, price] : payments) {
            MemberSalePayment payment;
            payment.paymentType = type;
            payment.price = price;
            sale.payments.append(payment);
        }
        return sale;
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        Platform::set(PlatformKind::windows);
        f = std::make_unique<PaymentFixture>();
    }

    void cleanup()
    {
        f.reset();
        // Puts the language back to "mn", since several tests switch it.
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    // The page opens with no focus ring round its close button, which the
    // window's activation gives the focus.
    void opensWithoutAFocusRing()
    {
        f->openCreated();
        auto* close = f->window->find<Button>(QStringLiteral("close"));
        QVERIFY(close);
        // A pointer press on the bar's title: keys pressed by earlier tests no longer count.
        QWidget* bar = f->window->find<QWidget>(QStringLiteral("PageAppBar"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->rect().center());
        // Gives focus with the active-window reason, as activation does. The grab with focus is
        // then compared to one without, so equal images mean no focus ring was drawn.
        close->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(close->hasFocus());
        KitWindow::settle();
        const QImage opened = close->grab().toImage();
        close->clearFocus();
        f->window->navigator->setFocus();
        QCOMPARE(close->grab().toImage(), opened);
    }

    void newSaleIsCreatedAndFollowed()
    {
        // Globals the create request copies: order type, table number, bill type and customer
        // number.
        Utils::orderType = OrderType::pickup;
        Utils::tableNo = QStringLiteral("7");
        Utils::posApiBillType = 3;
        Utils::posApiCustomerNo = QStringLiteral("5317878");
        PaymentWidget* page = f->openCreated();
        const QList<FakeRequest> created = f->requests(QStringLiteral("member/sale/create"));
        QCOMPARE(created.size(), 1);
        const Json body = *created[0].json();
        QCOMPARE(body["branchId"], Json(JsonText::toStd(PaymentFixture::branchId())));
        QCOMPARE(body["orderType"], Json(wireIndex(OrderType::pickup)));
        QCOMPARE(body["tableNo"], Json("7"));
        QCOMPARE(body["posApiBillType"], Json(3));
        QCOMPARE(body["posApiCustomerNo"], Json("5317878"));
        // The fixture's cart holds p2 with quantity 2, and it is sent as the first item.
        QCOMPARE(body["items"][0]["productId"], Json("p2"));
        QCOMPARE(body["items"][0]["qty"], Json(2.0));
        // The title is "#" followed by the sale number the backend gave.
        QCOMPARE(page->appBar()->titleView()->text(), u'#' + QString::number(PaymentFixture::sale().no));
        // The app bar's hint shows the hub's state, so "Connected" means the join finished.
        QTRY_COMPARE_WITH_TIMEOUT(page->appBar()->findChild<MyText*>(QStringLiteral("hint"))->text(), QStringLiteral("Connected"), 3000);
        QVERIFY(f->window->find<QWidget>(QStringLiteral("paymentView")));
        // All six method tiles are present on a new order.
        for (qint64 type : { 10, 11, 12, 17, 14, 15 })
            QVERIFY2(f->tile(type), qPrintable(QString::number(type)));
        QTRY_VERIFY(!page->frame()->isRefreshing());
        // Creating the order pays nothing by itself.
        QCOMPARE(f->requests(QStringLiteral("member/sale/pay")).size(), 0);
    }

    // Paid elsewhere while the page's hub still connects: the push reaches no
    // group, yet the page shows the paid order once it has joined.
    void paymentBeforeTheJoinShows()
    {
        // Pings keep the connection: no reconnection fetches the order instead.
        f->server.hub.setPingInterval(std::chrono::milliseconds(200));
        // When the page negotiates with the hub and the sale already has a number, pays the whole
        // pricePay as type 16 in the fake store. The push for that payment therefore arrives
        // before the page has joined.
        QMetaObject::Connection payOnNegotiate = connect(&f->server.api, &FakeBackend::requestSeen, this, [&](const FakeRequest& request) {
            if (request.path.endsWith(QStringLiteral("paymentHub/negotiate")) && f->sale().no > 0)
                f->sales->payByService(f->sale().id, f->sale().pricePay.value_or(0.0), 16);
        });
        f->openCreated();
        // Disconnects once the page is open, so later negotiations pay nothing more.
        disconnect(payOnNegotiate);
        // The store marks the order paid; the page must still reach the thank-you view by reading
        // it after the join.
        QCOMPARE(f->sales->sale(f->sale().id)["orderStatus"], Json(wireIndex(OrderStatus::paid)));
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
    }

    // The hub takes its time over the join: the page reads the order only
    // once the join is confirmed, so a payment made just after that read
    // is pushed to it, and the page follows it to the thank-you view.
    void paymentJustAfterTheReadShows()
    {
        f->server.hub.setPingInterval(std::chrono::milliseconds(200));
        // Delays the hub's join by 400 ms, so the page's read happens late.
        f->server.hub.joinDelay = std::chrono::milliseconds(400);
        // Paid as soon as the first read has been answered.
        QMetaObject::Connection payAfterRead;
        payAfterRead = connect(&f->server.api, &FakeBackend::requestSeen, this, [&](const FakeRequest& request) {
            if (!request.path.endsWith(QStringLiteral("member/sale/get")))
                return;
            // Disconnects inside the handler so only the first read triggers a payment. The
            // zero-delay timer defers the payment until this request has been handled.
            disconnect(payAfterRead);
            const QString id = f->sale().id;
            QTimer::singleShot(0, this, [this, id] { f->sales->payByService(id, f->sale().pricePay.value_or(0.0), 16); });
        });
        f->openExisting();
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
    }

    void failedCreationClosesThePage_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << false << QStringLiteral("Салбар хаалттай");
        QTest::newRow("cut") << true << QString();
    }

    void failedCreationClosesThePage()
    {
        QFETCH(bool, cut);
        QFETCH(QString, message);
        // The create request is either refused with a message or has its connection closed.
        f->server.api.replace("POST", QStringLiteral("member/sale/create"), cut ? FakeResponse::closed() : FakeResponse::failure(message));
        f->addToCart(QStringLiteral("p2"), 3);
        PaymentWidget* page = f->open();
        QPointer<PaymentWidget> alive(page);
        const QString note = f->alertNote();
        if (!message.isEmpty())
            QCOMPARE(note, message);
        // The closed-connection row has no fixed text, but some note must still be shown.
        QVERIFY(!note.isEmpty());
        QVERIFY(f->answer(QString()));
        // The page closes and the cart keeps p2 with quantity 3, while the hub records no
        // JoinPayment.
        QTRY_VERIFY(!alive);
        QCOMPARE(DataProvider::instance().saleItems.size(), 1);
        QCOMPARE(DataProvider::instance().saleItems[0].qty, 3.0);
        QCOMPARE(f->server.hub.clientRecords(1, QStringLiteral("JoinPayment")).size(), 0);
    }

    void freeOrder_data()
    {
        QTest::addColumn<bool>("costsNothing");
        QTest::newRow("server asks nothing") << true;
        QTest::newRow("server asks more") << false;
    }

    // The zero payment goes only to an order that costs nothing; one that
    // costs more shows the methods.
    void freeOrder()
    {
        QFETCH(bool, costsNothing);
        DataProvider& data = DataProvider::instance();
        f->addToCart(QStringLiteral("p2"), 1);
        // A bonus on the only p2 in the cart makes the order cost nothing.
        if (costsNothing)
            f->addBonus(QStringLiteral("p2"), 1.0);
        f->open(false, true);
        QTRY_VERIFY_WITH_TIMEOUT(f->sale().no > 0, 5000);
        if (costsNothing) {
            QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
            QTRY_COMPARE(f->requests(QStringLiteral("member/sale/pay")).size(), 1);
            const QList<FakeRequest> paid = f->requests(QStringLiteral("member/sale/pay"));
            // A free order is closed by itself with a 0.0 payment of type 21, and the bonus items
            // are cleared.
            QCOMPARE(QString::fromUtf8(JsonText::dump(*paid[0].json())),
                QStringLiteral("{\"memberSaleId\":\"%1\",\"branchId\":\"%2\",\"price\":0.0,\"paymentType\":21}")
                    .arg(f->sale().id, PaymentFixture::branchId()));
            QVERIFY(data.bonusItems.isEmpty());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("paymentView")), 5000);
            // An order that costs more shows the methods, with no progress view and no payment.
            QVERIFY(!f->window->find<QWidget>(QStringLiteral("progress")));
            QCOMPARE(f->requests(QStringLiteral("member/sale/pay")).size(), 0);
        }
    }

    void existingSaleIsFetchedAfterTheJoin()
    {
        PaymentWidget* page = f->openExisting();
        QPointer<PaymentWidget> alive(page);
        QTRY_VERIFY_WITH_TIMEOUT(f->joined(), 5000);
        // An existing order is read after the join and never created; the read happens exactly
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(QStringLiteral("member/sale/get")).size(), 1, 5000);
        QCOMPARE(f->requests(QStringLiteral("member/sale/create")).size(), 0);
        QCOMPARE(page->appBar()->titleView()->text(), QStringLiteral("#7000123"));
        // 29,000₮ is the pay amount of the fixture's existing order.
        QCOMPARE(hintValue(QStringLiteral("pay_amount")), QStringLiteral("29,000₮"));
        const QString id = f->sale().id;
        // Going back from an existing order closes the page without cancelling or routing home,
        // and the sale and hub ids stay set.
        QCoro::waitFor(page->tapBack());
        QTRY_VERIFY(!alive);
        QCOMPARE(f->sale().id, id);
        QCOMPARE(PaymentHub::instance().memberSaleId, id);
        QCOMPARE(f->routeHomes, 0);
    }

    void tapBackAsksToCancelANewSale_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("yes") << QStringLiteral("yes");
        QTest::newRow("no") << QStringLiteral("no");
    }

    void tapBackAsksToCancelANewSale()
    {
        QFETCH(QString, button);
        PaymentWidget* page = f->openCreated();
        QPointer<PaymentWidget> alive(page);
        const QString id = f->sale().id;
        // Going back from a new order asks with the cancel_order text first.
        QCoro::Task<void> back = page->tapBack();
        QCOMPARE(f->alertNote(), Lang::get("cancel_order"));
        QVERIFY(f->answer(button));
        if (button == QLatin1String("no")) {
            QVERIFY(alive);
            QCOMPARE(f->requests(QStringLiteral("member/sale/cancel")).size(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
        const QList<FakeRequest> cancelled = f->requests(QStringLiteral("member/sale/cancel"));
        QCOMPARE(cancelled.size(), 1);
        // The cancel request carries the order id. Afterwards the sale id and number are cleared,
        // the one cart item is kept and the hub id is emptied.
        QCOMPARE(cancelled[0].queryValue(QStringLiteral("id")), id);
        QCOMPARE(f->sale().id, QString());
        QCOMPARE(f->sale().no, 0);
        QCOMPARE(f->sale().items.size(), 1);
        QCOMPARE(PaymentHub::instance().memberSaleId, QString());
        QCOMPARE(f->routeHomes, 0);
    }

    void doubleTapOnCloseCancelsNothing_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("gap");
        QTest::newRow("double tap") << 2 << 0;
        // Rows give how many taps and the gap in ms between them. The first tap opens the question
        // and the rest land on "yes".
        QTest::newRow("three taps 250 ms apart") << 3 << 250;
        QTest::newRow("four taps 300 ms apart") << 4 << 300;
    }

    // On the kiosk a run of taps on the close button asks once: the later
    // taps, on "yes", cancel nothing; a tap after the gesture cancels.
    void doubleTapOnCloseCancelsNothing()
    {
        QFETCH(int, taps);
        QFETCH(int, gap);
        PaymentWidget* page = f->openCreated();
        QPointer<PaymentWidget> alive(page);
        PointerDrag::tap(f->window->find<Button>(QStringLiteral("close")), PointerDrag::Pointer::finger);
        KitWindow::settle();
        QPointer<MyAlertDialog> alert = f->waitForTop<MyAlertDialog>();
        QVERIFY(alert);
        auto* yes = alert->findChild<Button*>(QStringLiteral("yes"));
        // Taps 2 through taps hit "yes" while the gesture still runs, so none of them may cancel.
        for (int tap = 1; tap < taps; ++tap) {
            QTest::qWait(gap);
            PointerDrag::tap(yes, PointerDrag::Pointer::finger);
        }
        KitWindow::settle();
        // The question is still on top after the run of taps.
        QCOMPARE(f->top(), alert.data());

        // Once the gesture is over, a single tap on "yes" cancels the order exactly once.
        PointerDrag::waitOutTheGesture();
        QCOMPARE(f->requests(QStringLiteral("member/sale/cancel")).size(), 0);
        PointerDrag::tap(yes, PointerDrag::Pointer::finger);
        QTRY_VERIFY_WITH_TIMEOUT(!alive, 5000);
        QCOMPARE(f->requests(QStringLiteral("member/sale/cancel")).size(), 1);
    }

    void refusedCancel_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("backKey");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        // Rows give the backend's behaviour, the platform and window size, whether the back key is
        // used, the text shown and whether the page closes. Only the "forgets" rows close it.
        const QString gone = QStringLiteral("Захиалга олдсонгүй");
        const PlatformKind kiosk = PlatformKind::windows;
        QTest::newRow("refused, the order held") << "refuses" << kiosk << QSize(1280, 800) << false << "Цуцлах боломжгүй" << false;
        QTest::newRow("refused, the order part-paid") << "part-paid" << kiosk << QSize(1280, 800) << false << DemoSales::partPaidRefusal << false;
        QTest::newRow("network failure") << "cut" << kiosk << QSize(1280, 800) << false << QString() << false;
        QTest::newRow("refused, the read cut") << "read cut" << kiosk << QSize(1280, 800) << false << "Цуцлах боломжгүй" << false;
        QTest::newRow("forgotten, kiosk 1280x800") << "forgets" << kiosk << QSize(1280, 800) << false << gone << true;
        QTest::newRow("forgotten, kiosk 800x1280") << "forgets" << kiosk << QSize(800, 1280) << false << gone << true;
        QTest::newRow("forgotten, phone back key") << "forgets" << PlatformKind::android << QSize(390, 844) << true << gone << true;
    }

    // Leaving a new order whose cancel does not go through: the page stays
    // while the backend holds the order or cannot be reached, also when only
    // the read of the refused order is lost; when the backend no longer has
    // it, closing the box lets the order go and the page closes, the cart
    // kept.
    void refusedCancel()
    {
        QFETCH(QString, backend);
        QFETCH(PlatformKind, platform);
        QFETCH(QSize, size);
        QFETCH(bool, backKey);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        // The fixture is rebuilt because init built it for the Windows kiosk at its default size.
        Platform::set(platform);
        f.reset();
        f = std::make_unique<PaymentFixture>(size.width(), size.height());
        PaymentWidget* page = f->openCreated();
        QPointer<PaymentWidget> alive(page);
        const QString id = f->sale().id;
        // The "read cut" row refuses the cancel and also closes the connection of every later sale
        // read.
        const bool readCut = backend == QLatin1String("read cut");
        if (readCut)
            f->server.api.replace("GET", QStringLiteral("member/sale/get"), FakeResponse::closed());
        if (backend == QLatin1String("refuses") || readCut)
            f->server.api.replace("GET", QStringLiteral("member/sale/cancel"), FakeResponse::failure(message));
        else if (backend == QLatin1String("cut"))
            f->server.api.replace("GET", QStringLiteral("member/sale/cancel"), FakeResponse::closed());
        else if (backend == QLatin1String("part-paid"))
            QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(id, PaymentFixture::branchId(), 1000.0, 10))).status);
        else
            f->sales->forget(id);
        // Reads counted before leaving, so the read-cut row can prove the page tried to read
        // again.
        const qsizetype reads = f->requests(QStringLiteral("member/sale/get")).size();
        // The phone row leaves with Escape on the top route, as its back key. The other rows tap
        // the app bar's close button.
        if (backKey)
            QTest::keyClick(f->window->navigator->topRoute(), Qt::Key_Escape);
        else
            f->window->tap(page->appBar()->findChild<QWidget*>(QStringLiteral("close")));
        QVERIFY(f->answer(QStringLiteral("yes")));
        const QString shown = PaymentFixture::loadingError();
        QVERIFY(!shown.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(shown, message);
        auto* box = f->waitForTop<LoadingDialog>();
        QVERIFY(box);
        QVERIFY(alive);
        // Closing the error box is the point where a forgotten order lets the page go.
        f->window->tap(box->findChild<QWidget*>(QStringLiteral("close")));
        if (closes) {
            QTRY_VERIFY_WITH_TIMEOUT(!alive, 3000);
            QCOMPARE(f->sale().id, QString());
            QCOMPARE(f->sale().no, 0);
            QCOMPARE(f->sale().items.size(), 1);
            QCOMPARE(PaymentHub::instance().memberSaleId, QString());
        } else {
            // A short wait gives a wrong close time to happen before the page is checked.
            QTest::qWait(100);
            QVERIFY2(alive, "the page closed");
            QCOMPARE(f->window->navigator->currentPage(), page);
            QCOMPARE(f->sale().id, id);
        }
        if (readCut)
            QVERIFY(f->requests(QStringLiteral("member/sale/get")).size() > reads);
        QCOMPARE(f->routeHomes, 0);
    }

    void tapBackAfterPaymentGoesHome()
    {
        PaymentWidget* page = f->openCreated();
        // Pays the whole pricePay as type 16 through the backend, not the page.
        const Json paid = Json { { "memberSaleId", JsonText::toStd(f->sale().id) }, { "branchId", "b" }, { "price", f->sale().pricePay.value() },
            { "paymentType", 16 } };
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(paid)).status);
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
        QCoro::waitFor(page->tapBack());
        // Back after payment routes home once and clears the hub's sale id.
        QCOMPARE(f->routeHomes, 1);
        QCOMPARE(PaymentHub::instance().memberSaleId, QString());
    }

    void thankYouStartsANewOrder()
    {
        // Set beforehand so the test can see the thank-you view clear it.
        Utils::repeatPurchaseChecked = true;
        f->openCreated();
        const Json paid = Json { { "memberSaleId", JsonText::toStd(f->sale().id) }, { "branchId", "b" }, { "price", f->sale().pricePay.value() },
            { "paymentType", 10 } };
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(paid)).status);
        // Waits up to 5 s for the footer that replaces the methods once the order is paid.
        auto* footer = [&] {
            static_cast<void>(QTest::qWaitFor([&] { return f->window->find<PaymentFooter>(QStringLiteral("PaymentFooter")); }, 5000));
            return f->window->find<PaymentFooter>(QStringLiteral("PaymentFooter"));
        }();
        QVERIFY(footer);
        QVERIFY(!Utils::repeatPurchaseChecked);
        // The footer's button shows the new-order title in upper case and routes home when tapped.
        QCOMPARE(footer->button()->title(), QStringLiteral("Шинэ захиалга хийх").toUpper());
        f->window->tap(footer->button());
        QCOMPARE(f->routeHomes, 1);
    }

    void notes_data()
    {
        QTest::addColumn<MemberSale>("sale");
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("note");
        QTest::newRow("nothing paid") << saleWith({}) << qint64(10) << QString();
        // The two type-12 payments add up to 5000 + 1250.5 = 6250.5, shown as "6,250.5₮". The 700
        // of type 10 is left out.
        QTest::newRow("two payments of the type") << saleWith({ { 12, 5000.0 }, { 10, 700.0 }, { 12, 1250.5 } }) << qint64(12)
                                                  << QStringLiteral("(6,250.5₮ төлсөн)");
        // The voucher percent shows with one decimal on tile 17 only; tile 14 shows nothing for
        // it.
        QTest::newRow("voucher percent") << saleWith({}, 10.0) << qint64(17) << QStringLiteral("(10.0% хямдарсан)");
        QTest::newRow("fraction percent") << saleWith({}, 12.5) << qint64(17) << QStringLiteral("(12.5% хямдарсан)");
        QTest::newRow("percent on another tile") << saleWith({}, 10.0) << qint64(14) << QString();
    }

    void notes()
    {
        QFETCH(MemberSale, sale);
        QFETCH(qint64, type);
        MemberSalePaymentMethod method;
        method.paymentType = type;
        // QTEST compares the note with the row's "note" column.
        QTEST(PaymentMethodListTile::note(method, sale), "note");
    }

    void bonusRowOnPhonesOnly_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("bonus");
        // Three p2 make a 15,000₮ total and the bonus takes one off, giving −5000.0. On the
        // desktop the total already reads 10,000₮ and there is no bonus row. Both show 10,000₮ to
        // pay.
        QTest::newRow("phone") << PlatformKind::android << QStringLiteral("15,000₮") << QStringLiteral("-5000.0₮");
        QTest::newRow("desktop") << PlatformKind::windows << QStringLiteral("10,000₮") << QStringLiteral("<none>");
    }

    void bonusRowOnPhonesOnly()
    {
        QFETCH(PlatformKind, platform);
        Platform::set(platform);
        f->addToCart(QStringLiteral("p2"), 3);
        f->addBonus(QStringLiteral("p2"), 1.0);
        f->open();
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("paymentView")) && f->sale().no > 0, 5000);
        QTEST(hintValue(QStringLiteral("total_order_amount")), "total");
        QTEST(hintValue(QStringLiteral("bonus")), "bonus");
        QCOMPARE(hintValue(QStringLiteral("pay_amount")), QStringLiteral("10,000₮"));
    }

    void kioskSeesTheSwitch_data()
    {
        QTest::addColumn<MemberRole>("role");
        QTest::newRow("kiosk") << MemberRole::kiosk;
        QTest::newRow("manager") << MemberRole::manager;
    }

    void kioskSeesTheSwitch()
    {
        QFETCH(MemberRole, role);
        // With the token set, only the member's role decides whether the switch appears.
        Utils::token = QStringLiteral("kiosk-token");
        DataProvider::instance().member.role = role;
        PaymentWidget* page = f->openCreated();
        auto* modes = f->window->find<SegmentedSwitch>(QStringLiteral("SegmentedSwitch"));
        QCOMPARE(bool(modes), role == MemberRole::kiosk);
        if (!modes)
            return;
        QCOMPARE(modes->segment(1)->title(), QStringLiteral("ХУВААЖ ТӨЛӨХ"));
        // Tapping the second segment puts the page in split mode.
        f->window->tap(modes->segment(1));
        QCOMPARE(page->payMode(), 1);
        // Resetting the sale redraws the footer, so the switch is looked up again and must still
        // show split.
        DataProvider::instance().setMemberSale(f->sale());
        KitWindow::settle();
        QCOMPARE(f->window->find<SegmentedSwitch>(QStringLiteral("SegmentedSwitch"))->selected(), 1);
    }

    void returnPayment_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("path");
        // Each row gives the code, its confirmation text and the return path. A voucher is
        // returned as a whole and a wallet payment by its id.
        QTest::newRow("voucher") << qint64(17) << QStringLiteral("Хямдралыг цуцлах уу?") << QStringLiteral("member/sale/voucher/return");
        QTest::newRow("wallet payment") << qint64(15) << QStringLiteral("Төлбөрийг буцаах уу?") << QStringLiteral("member/sale/payment/return");
    }

    void returnPayment()
    {
        QFETCH(qint64, type);
        QFETCH(QString, question);
        QFETCH(QString, path);
        f->openCreated();
        const QString id = f->sale().id;
        // A voucher is used with the demo code; any other type is paid 2000 through the backend.
        if (type == 17)
            QVERIFY(QCoro::waitFor(Voucher::requestUse(DemoSales::voucherCode, id)).status);
        else
            QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(id, QStringLiteral("b"), 2000.0, type))).status);
        // The return button appears only once the tile knows of the payment.
        QTRY_VERIFY_WITH_TIMEOUT(f->tile(type) && f->tile(type)->returnButton(), 5000);
        // The payment id is read before the return, because it goes in the request. It is empty
        // when there are no payments, as with a voucher.
        const QString paymentId = f->sale().payments.isEmpty() ? QString() : f->sale().payments[0].id;
        f->window->tap(f->tile(type)->returnButton());
        QCOMPARE(f->alertNote(), question);
        QVERIFY(f->answer(QStringLiteral("yes")));
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(path).size(), 1, 5000);
        const FakeRequest sent = f->requests(path)[0];
        if (type == 17) {
            // The voucher return's query is only the sale id; a payment return sends both the sale
            // id and the payment id.
            QCOMPARE(sent.query, QStringLiteral("memberSaleId=") + id);
        } else {
            QCOMPARE(sent.queryValue(QStringLiteral("saleId")), id);
            QCOMPARE(sent.queryValue(QStringLiteral("id")), paymentId);
        }
        // Once returned, the tile drops its return button.
        QTRY_VERIFY_WITH_TIMEOUT(f->tile(type) && !f->tile(type)->returnButton(), 5000);
    }

    void returnWithoutAPaymentWarns()
    {
        PaymentWidget* page = f->openCreated();
        MemberSalePaymentMethod cash;
        cash.paymentType = 10;
        cash.name = QStringLiteral("Бэлэн");
        // Returning cash on an order with no payment still asks first. It then shows the not-found
        // error and sends no request.
        QCoro::Task<void> returning = page->returnPayment(cash);
        QVERIFY(f->answer(QStringLiteral("yes")));
        QCOMPARE(PaymentFixture::loadingError(), QStringLiteral("Төлбөр олдсонгүй"));
        QCOMPARE(f->requests(QStringLiteral("member/sale/payment/return")).size(), 0);
    }

    void hubThatCannotStartStillPays()
    {
        // The hub cannot start; the page still shows "Disconnected" and the methods, reads the
        // order once, and the refresh button reads it again.
        f->server.hub.failNegotiate(1000);
        PaymentWidget* page = f->openExisting();
        QTRY_COMPARE_WITH_TIMEOUT(page->appBar()->findChild<MyText*>(QStringLiteral("hint"))->text(), QStringLiteral("Disconnected"), 8000);
        QVERIFY(f->window->find<QWidget>(QStringLiteral("paymentView")));
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(QStringLiteral("member/sale/get")).size(), 1, 5000);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        f->window->tap(f->window->find<Button>(QStringLiteral("refresh")));
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(QStringLiteral("member/sale/get")).size(), 2, 5000);
    }

    void methodNamesBreakBetweenWords_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QSize>("size");
        // Every language at three form factors: phone, kiosk and upright kiosk.
        for (const QString& language : languages) {
            QTest::addRow("%s, phone", qPrintable(language)) << language << PlatformKind::android << QSize(390, 844);
            QTest::addRow("%s, kiosk", qPrintable(language)) << language << PlatformKind::windows << QSize(1280, 800);
            QTest::addRow("%s, kiosk upright", qPrintable(language)) << language << PlatformKind::windows << QSize(800, 1280);
        }
    }

    // Every method tile, "Хөнгөлөлтийн эрх" among them, shows its name whole
    // and broken between words only.
    void methodNamesBreakBetweenWords()
    {
        QFETCH(QString, language);
        QFETCH(PlatformKind, platform);
        QFETCH(QSize, size);
        Lang::instance().setLanguage(language);
        Platform::set(platform);
        f.reset();
        // Rebuilt at the row's size and platform, since init built the default kiosk fixture.
        f = std::make_unique<PaymentFixture>(size.width(), size.height());
        PaymentWidget* page = f->openCreated();
        QTRY_VERIFY_WITH_TIMEOUT(f->tile(17), 5000);
        // Waits for the page to stop moving before its texts are measured.
        KitWindow::awaitStill(page);
        QList<const QWidget*> names;
        // A redraw hides the body it replaces until it is deleted: only the shown tiles count.
        for (const PaymentMethodListTile* tile : page->findChildren<PaymentMethodListTile*>()) {
            if (tile->isVisibleTo(page))
                names << tile->findChild<MyText*>(QStringLiteral("name"));
        }
        // Six visible name texts, one per method tile shown on a new order.
        QCOMPARE(names.size(), 6);
        const QDir out(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders"));
        // Writes its output under renders next to the test binary and checks the listed name
        // widgets; an empty report passes.
        const QString report = ScreenCheck::run(f->window->navigator->window(), out,
            QStringLiteral("payment-methods-%1x%2").arg(size.width()).arg(size.height()), {}, names);
        QVERIFY2(report.isEmpty(), qPrintable(report));
    }

    void renders_data() { addEveryLanguage(); }

    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        Utils::token = QStringLiteral("kiosk-token");
        DataProvider::instance().member.role = MemberRole::kiosk;
        PaymentWidget* page = f->openCreated();
        // A 2500 wallet payment makes tile 15 show its return button in the kiosk render.
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(f->sale().id, QStringLiteral("b"), 2500.0, 15))).status);
        QTRY_VERIFY_WITH_TIMEOUT(f->tile(15) && f->tile(15)->returnButton(), 5000);
        saveRender(page, QStringLiteral("payment-kiosk"), kioskWidths);
        // Pays the rest, pricePay − 2500, in cash, which takes the page to the thank-you view for
        // the second render.
        const Json paid = MemberSale::toMapPay(f->sale().id, QStringLiteral("b"), f->sale().pricePay.value() - 2500.0, 10);
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(paid)).status);
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
        saveRender(page, QStringLiteral("thank-you"), kioskWidths);
    }

    // Reuses the rows of every language.
    void phoneRenders_data() { renders_data(); }

    void phoneRenders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        Platform::set(PlatformKind::android);
        f.reset();
        // A 400×800 phone fixture with a bonus, so the render includes the bonus row that only
        // phones show.
        f = std::make_unique<PaymentFixture>(400, 800);
        f->addToCart(QStringLiteral("p2"), 3);
        f->addBonus(QStringLiteral("p2"), 1.0);
        PaymentWidget* page = f->open();
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<PaymentHintListTile>(QStringLiteral("bonus")), 5000);
        saveRender(page, QStringLiteral("payment-phone"));
    }
};

KELVARO_TEST(TestPaymentWidget)
#include "tst_paymentWidget.moc"
