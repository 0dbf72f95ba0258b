/*
 * Tests the payment paths that leave the app: SocialPay, PassPay and Toki invoices started from
 * the payment page, the pure `step()` rules that decide what a payment web page does with each
 * address it is sent to, `launchURL`'s handling of links, and the waiting frame around web pages.
 * `init` gives each test a fresh ReceiptFixture (fake servers, a window with a navigator and a
 * sale) and a RecordingUrlLauncher that records opened URLs and links handed over as text. Several
 * tests swap the web view for RecordingWebPages, whose pages record loads and let the test fire
 * navigations, posts and load results. The `realPages` rows open a real Qt WebEngine view on the
 * fake's pages and are skipped under AddressSanitizer. A message handler captures the log while
 * pages run so that `checkOutputHidesSecrets` can check what was written.
 */
#include "components/qrCodeView.h"
#include "fakes/recordingUrlLauncher.h"
#include "fakes/recordingWebPage.h"
#include "fakes/screenReaderSession.h"
#include "models/passPayInvoice.h"
#include "models/tokiInvoice.h"
#include "testRegistry.h"
#include "widgets/payment/qpayWeb.h"
#include "widgets/payment/qrDialog.h"
#include "widgets/payment/socialPayWeb.h"

#include "widgets/receiptFixture.h"

#include <QFile>

// Lets WebStep serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(WebStep)

static QStringList capturedLines;

// Installed in place of Qt's handler while a page runs. It keeps every message of any type and
// prints none, so the test can search the whole output afterwards.
static void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLines.append(message);
}

// Whether the web engine's library is in this process: the test binary does
// not link it, the first real page loads it.
static bool webEngineMapped()
{
    // Reads the process's memory map. Where `/proc` cannot be opened, `open` fails and the result
    // is false, so `openRealPage` returns `nullptr`.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

// Whether this build runs under AddressSanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WEB_ENGINE_UNDER_SANITIZER
#endif
#endif
#ifdef WEB_ENGINE_UNDER_SANITIZER
// A constant instead of an `#ifdef` around each body lets the web-engine tests compile in every
// build and call QSKIP at run time.
static constexpr bool underAddressSanitizer = true;
#else
static constexpr bool underAddressSanitizer = false;
#endif
static const char* const webEngineTripsSanitizer = "Qt WebEngine's own library is not built for AddressSanitizer and trips it "
                                                   "(new-delete-type-mismatch in its page teardown)";

// An invoice with no `date` field, which the first unreadable-invoice row feeds to SocialPay.
static const char* const invoiceWithoutDate = "{\"type\":1,\"qrLink\":\"x\"}";

// Played in the loaded page: a print payload with a token, on SocialPay the
// app link (a host holding "="), then a press of "Төлөх".
static const char* const printScript = "Print.postMessage('{\"memberToken\":\"tok-SECRET-91\",\"lines\":[1,2,3]}');";
static const char* const appLinkScript = "location.href = 'socialpay-payment://key=inv-7=abc&x=1';";
static const char* const pressPayScript = "setTimeout(function(){ document.getElementById('pay').click(); }, 100);";

// SocialPay, PassPay and Toki from the payment page, the card web page's
// and SocialPay's address rules, the web page frame and one real web view
// against pages of the fake backend.
class TestWebPayment : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceiptFixture> f;
    // `links` holds links handed over as text and `opened` holds URLs opened directly;
    // `launchRefusesLocalLinks` checks the two apart.
    std::unique_ptr<RecordingUrlLauncher> launcher;

    // The captured output names the print message's length only, and no
    // token, payload or app link key.
    static void checkOutputHidesSecrets()
    {
        const QString output = capturedLines.join(u'\n');
        // The print payload `{"memberToken":…,"lines":[1,2,3]}` with the test token is 47
        // characters: 1 brace, 13 for the quoted key name, 1 colon, 15 for the quoted token, 1
        // comma, 7 for "lines" in quotes, 1 colon, 7 for the array and 1 closing brace.
        QVERIFY2(output.contains(QStringLiteral("Print message of 47 characters")), qPrintable(output));
        QVERIFY2(!output.contains(QStringLiteral("tok-SECRET-91")), qPrintable(output));
        QVERIFY(!output.contains(QStringLiteral("memberToken")));
        QVERIFY(!output.contains(QStringLiteral("key=inv-7")));
    }

    QCoro::Task<void> tap(qint64 code)
    {
        // Runs the Tap action for a payment code at the fixture's branch and returns the task for
        // the test to finish.
        return PaymentActions::run(PaymentActions::Tap { code, PaymentFixture::branch(), std::nullopt });
    }

    // The fake's payment pages, SocialPay's and a stored card's.
    static void realPages()
    {
        // The socialpay row expects exactly one app link handed to the launcher. The qpay row
        // expects none, because its script does not navigate to one.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("confirmPath");
        QTest::addColumn<QStringList>("appLinks");
        QTest::newRow("socialpay") << "socialpay/pay" << "socialpay/confirm" << QStringList { "socialpay-payment://key=inv-7=abc&x=1" };
        QTest::newRow("qpay") << "qpay/card/pay" << "qpay/card/confirm" << QStringList();
    }

    // The row's page in a real web view, with the web engine loaded as the
    // program loads it, once its first load ended; nullptr when it did not.
    PaymentWebView* openRealPage(QCoro::Task<Navigator::Result>& shown)
    {
        // A path starting with 's' gets a SocialPayWeb and any other path a QpayWeb. The function
        // returns `nullptr` in three cases: the page widget is not a QWebEngineView (a recording
        // page is in place), the engine library is not mapped, or the widget does not become
        // visible within 30 s.
        QFETCH(QString, path);
        QFETCH(QString, confirmPath);
        f->openCreated();
        // The service's callback would pay the sale; the page itself never does.
        f->web.replace("GET", confirmPath, FakeResponse::envelope());
        // The token in the query lets `checkOutputHidesSecrets` show that page addresses are not
        // logged with it.
        const QString query = QStringLiteral("memberSaleId=%1&amount=1000.0&token=tok-SECRET-91").arg(f->sale().id);
        const QString address = f->web.baseUrl() + path + u'?' + query;
        QPointer<PaymentWebView> web = path.startsWith(u's') ? static_cast<PaymentWebView*>(new SocialPayWeb(address))
                                                             : new QpayWeb(address, QStringLiteral("QPay"), QString());
        shown = f->window->navigator->push(web);
        if (!web->webPage()->widget()->inherits("QWebEngineView") || !webEngineMapped())
            return nullptr;
        // The QPointer turns null if the page is deleted while waiting. The lambda then ends the
        // wait, and `web.data()` gives `nullptr`.
        const bool loaded = QTest::qWaitFor([&] { return !web || web->webPage()->widget()->isVisible(); }, 30000);
        return loaded ? web.data() : nullptr;
    }

    // The page ended on its success address after one confirmation.
    void checkPaid(QCoro::Task<Navigator::Result>& shown)
    {
        QFETCH(QString, confirmPath);
        // The route ends with "success" after exactly one confirm request, and the sale is still
        // pending because nothing in this flow marks it paid.
        QCOMPARE(finish(shown), Navigator::Result(QStringLiteral("success")));
        QCOMPARE(f->web.requests(confirmPath).size(), 1);
        QCOMPARE(f->sale().orderStatus, OrderStatus::pending);
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Each test starts on the Windows platform. `socialPay` and `passPayAndToki` switch to
        // their row's platform.
        Platform::set(PlatformKind::windows);
        f = std::make_unique<ReceiptFixture>();
        launcher = std::make_unique<RecordingUrlLauncher>();
    }

    void cleanup()
    {
        // The launcher is released before the fixture, the reverse of the order `init` created
        // them in.
        launcher.reset();
        f.reset();
    }

    // SocialPay rules for the API host "api.kelvaro.mn": it counts over https anywhere in the
    // address when followed by '/', including inside another page's query, and then closes with
    // success. A longer host such as ".evil.com" after it, or plain http, just loads. The app-link
    // scheme launches only at the start of the address, in any letter case, and inside a query it
    // loads. Other non-web schemes and `file` are blocked, and ordinary https pages load.
    void socialPayRules_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<WebStep>("step");
        QTest::newRow("api host") << "https://api.kelvaro.mn/socialpay/success?id=1" << WebStep::closeSuccess;
        QTest::newRow("api host inside a query") << "https://pay.socialpay.mn/x?back=https://api.kelvaro.mn/done" << WebStep::closeSuccess;
        QTest::newRow("api host without its slash") << "https://api.kelvaro.mn.evil.com/" << WebStep::load;
        QTest::newRow("plain http api host") << "http://api.kelvaro.mn/done" << WebStep::load;
        QTest::newRow("app link") << "socialpay-payment://key=abc=1&x=2" << WebStep::launch;
        QTest::newRow("app link in upper case") << "SocialPay-Payment://key=abc" << WebStep::launch;
        QTest::newRow("app link inside a query") << "https://pay.socialpay.mn/x?next=socialpay-payment://key=abc" << WebStep::load;
        QTest::newRow("other scheme") << "intent://scan#Intent;end" << WebStep::block;
        QTest::newRow("file") << "file:///etc/passwd" << WebStep::block;
        QTest::newRow("payment page") << "https://pay.socialpay.mn/invoice/7" << WebStep::load;
    }

    void socialPayRules()
    {
        QFETCH(QString, address);
        QFETCH(WebStep, step);
        QCOMPARE(SocialPayWeb::step(address, QStringLiteral("api.kelvaro.mn")), step);
    }

    // QPay rules: the card-success address closes without success only when it is exactly the http
    // form. A query suffix or https loads instead. The payment-success address closes with success
    // wherever it appears, even inside another page's query.
    void qpayRules_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<WebStep>("step");
        QTest::newRow("card success") << "http://card.kelvaro.mn/cardsuccess" << WebStep::close;
        QTest::newRow("card success with a suffix") << "http://card.kelvaro.mn/cardsuccess?x=1" << WebStep::load;
        QTest::newRow("card success over https") << "https://card.kelvaro.mn/cardsuccess" << WebStep::load;
        QTest::newRow("payment success") << "http://web.kelvaro.mn/qpay/paymentSuccess" << WebStep::closeSuccess;
        QTest::newRow("payment success in a longer address") << "https://qpay.mn/r?u=http://web.kelvaro.mn/qpay/paymentSuccess&id=9"
                                                            << WebStep::closeSuccess;
        QTest::newRow("card page") << "https://qpay.mn/card/register/1" << WebStep::load;
    }

    void qpayRules()
    {
        QFETCH(QString, address);
        QFETCH(WebStep, step);
        QCOMPARE(QpayWeb::step(address, QStringLiteral("web.kelvaro.mn"), QStringLiteral("card.kelvaro.mn")), step);
    }

    // Empty or blank links, `file`, `data` and `javascript` links in any letter case are refused,
    // and the launcher records nothing for them. Toki and PassPay links are opened as URLs. The
    // SocialPay app link counts as launched but is handed over as text rather than opened.
    void launchRefusesLocalLinks_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("launched");
        QTest::addColumn<bool>("asText");
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blank") << "  " << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false << false;
        QTest::newRow("script") << "javascript:alert(1)" << false << false;
        QTest::newRow("script in upper case") << "JavaScript:alert(1)" << false << false;
        QTest::newRow("toki") << "toki://toki.mn/pay/1" << true << false;
        QTest::newRow("passpay") << "pass://pass.mn/order/PP1" << true << false;
        QTest::newRow("socialpay app link") << "socialpay-payment://key=inv=7&x=1" << true << true;
    }

    void launchRefusesLocalLinks()
    {
        QFETCH(QString, link);
        QFETCH(bool, launched);
        QFETCH(bool, asText);
        QCOMPARE(QCoro::waitFor(Utils::launchURL(link)), launched);
        QCOMPARE(launcher->links, asText ? QStringList { link } : QStringList());
        // A URL is opened once only for links that launch and are not handed over as text.
        QCOMPARE(launcher->opened.size(), launched && !asText ? 1 : 0);
    }

    // Type 0 invoices open the SocialPay web page, on a desktop as well as a phone. Type 1 shows a
    // QR dialog on both. Only type 1 rows replace the fake's default invoice reply.
    void socialPay_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<qint64>("type");
        QTest::newRow("page on a desktop") << PlatformKind::windows << qint64(0);
        QTest::newRow("page on a phone") << PlatformKind::android << qint64(0);
        QTest::newRow("qr on a phone") << PlatformKind::ios << qint64(1);
        QTest::newRow("qr on a desktop") << PlatformKind::windows << qint64(1);
    }

    void socialPay()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(qint64, type);
        Platform::set(platform);
        RecordingWebPages pages;
        PaymentWidget* page = f->openCreated();
        if (type != 0) {
            f->server.api.replace("GET", QStringLiteral("socialpay/invoice/create/membersale"),
                FakeResponse::envelope(Json { { "date", "2026-12-15T10:00:00.000" }, { "type", type }, { "qrLink", "sp-qr-1" } }));
        }
        QCoro::Task<void> tapped = page->tapMethod([] {
            MemberSalePaymentMethod method;
            method.paymentType = PaymentActions::socialPay;
            return method;
        }());
        finish(tapped);
        const QList<FakeRequest> created = f->requests(QStringLiteral("socialpay/invoice/create/membersale"));
        QCOMPARE(created.size(), 1);
        // The invoice request carries the sale id and the pay amount, the amount written by
        // `JsonText::numberText`.
        QCOMPARE(created[0].query, QStringLiteral("memberSaleId=%1&amount=%2").arg(f->sale().id, JsonText::numberText(f->sale().pricePay.value())));
        QCOMPARE(page->lastSocialPay().type, type);
        if (type != 0) {
            auto* qr = f->waitForTop<QrDialog>();
            QVERIFY(qr);
            QCOMPARE(qr->findChild<QrCodeView*>()->text(), QStringLiteral("sp-qr-1"));
            // A QR invoice ends here, because no web page is opened for it.
            return;
        }
        QPointer<SocialPayWeb> web = f->waitForTop<SocialPayWeb>();
        QVERIFY(web);
        // The page loads the invoice's redirect address once, with zoom off;
        // `pageWaitsForItsFirstLoad` shows QpayWeb has zoom on.
        QCOMPARE(pages.last()->loaded, QStringList { page->lastSocialPay().redirectUrl });
        QVERIFY(!pages.last()->options.zoom);
        // `navigate` returns false for the https API-host success address, so the page does not
        // load it. The route then closes within 5 s.
        QVERIFY(!pages.last()->navigate(QStringLiteral("https://") + BuildSettings::instance().apiHost + QStringLiteral("/socialpay/success")));
        QTRY_VERIFY_WITH_TIMEOUT(!web || !f->window->navigator->isOpen(web), 5000);
        QCOMPARE(f->sale().orderStatus, OrderStatus::pending);
    }

    // On phones each invoice launches an app link: PassPay's uses the configured link host, Toki
    // on iOS uses its scheme, and Toki on Android has no scheme. On desktops nothing is launched
    // and a QR dialog shows the link instead. `%1` is replaced by the sale id.
    void passPayAndToki_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("launched");
        QTest::addColumn<QString>("qr");
        QTest::newRow("passpay on a phone") << PlatformKind::android << PaymentActions::passPay << "pass://pass.test/order/PP%1" << "";
        QTest::newRow("passpay on a desktop") << PlatformKind::windows << PaymentActions::passPay << "" << "https://pass.example/order/PP%1";
        QTest::newRow("toki on ios") << PlatformKind::ios << PaymentActions::toki << "toki://toki.mn/pay/%1" << "";
        QTest::newRow("toki on android") << PlatformKind::android << PaymentActions::toki << "toki.mn/pay/%1" << "";
        QTest::newRow("toki on a desktop") << PlatformKind::windows << PaymentActions::toki << "" << "toki:%1";
    }

    void passPayAndToki()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(qint64, code);
        QFETCH(QString, launched);
        QFETCH(QString, qr);
        Platform::set(platform);
        // Sets the host that the phone PassPay link expects in its "pass.test" row.
        BuildSettings::instance().passPayLinkHost = QStringLiteral("pass.test");
        f->openCreated();
        const QString id = f->sale().id;
        QCoro::Task<void> tapped = tap(code);
        finish(tapped);
        QStringList opened;
        for (const QUrl& url : launcher->opened)
            opened.append(url.toString());
        QCOMPARE(opened, launched.isEmpty() ? QStringList() : QStringList { launched.arg(id) });
        auto* dialog = qobject_cast<QrDialog*>(f->top());
        // With no QR dialog on top, the compared text is empty, which matches the phone rows'
        // empty `qr`.
        QCOMPARE(dialog ? dialog->findChild<QrCodeView*>()->text() : QString(), qr.isEmpty() ? QString() : qr.arg(id));
    }

    void emptyLinksOpenNothing()
    {
        // Default-constructed invoices give empty links, on iOS for Toki as well.
        QCOMPARE(PassPayInvoice().deeplink(), QString());
        Platform::set(PlatformKind::ios);
        QCOMPARE(TokiInvoice().launch(), QString());
        Platform::set(PlatformKind::android);
        f->openCreated();
        // On a phone, a PassPay invoice that carries only a date and an `orderUrl` leads to
        // nothing being opened and nothing being handed over.
        f->server.api.replace("GET", QStringLiteral("pass/invoice/create/membersale"),
            FakeResponse::envelope(Json { { "date", "2026-12-15T10:00:00.000" }, { "orderUrl", "https://pass.example/o" } }));
        QCoro::Task<void> tapped = tap(PaymentActions::passPay);
        finish(tapped);
        QVERIFY(launcher->opened.isEmpty() && launcher->links.isEmpty());
    }

    // Each row's reply cannot be read: a missing date, a type given as text, a page-type SocialPay
    // invoice with no redirect address, a date that is not a date, and an amount given as text.
    void unreadableInvoicesOpenNothing_data()
    {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("socialpay without date") << PaymentActions::socialPay << "socialpay/invoice/create/membersale" << QByteArray(invoiceWithoutDate);
        QTest::newRow("socialpay type as text") << PaymentActions::socialPay << "socialpay/invoice/create/membersale"
                                                << QByteArray("{\"date\":\"2026-12-15T10:00:00.000\",\"type\":\"0\"}");
        QTest::newRow("socialpay page without address") << PaymentActions::socialPay << "socialpay/invoice/create/membersale"
                                                        << QByteArray("{\"date\":\"2026-12-15T10:00:00.000\",\"type\":0}");
        QTest::newRow("toki date not a date") << PaymentActions::toki << "toki/invoice/create"
                                              << QByteArray("{\"date\":\"soon\",\"qrText\":\"x\"}");
        QTest::newRow("passpay amount as text") << PaymentActions::passPay << "pass/invoice/create/membersale"
                                                << QByteArray("{\"date\":\"2026-12-15T10:00:00.000\",\"amount\":\"1\",\"orderUrl\":\"x\"}");
    }

    void unreadableInvoicesOpenNothing()
    {
        QFETCH(qint64, code);
        QFETCH(QString, path);
        QFETCH(QByteArray, data);
        RecordingWebPages pages;
        f->openCreated();
        f->server.api.replace("GET", path, FakeResponse::envelope(*JsonText::parse(data)));
        // The page count taken before the tap shows that no route was pushed for the unreadable
        // invoice.
        const int pageCount = f->window->navigator->pageCount();
        QCoro::Task<void> tapped = tap(code);
        finish(tapped);
        // Each unreadable reply sets a loading error, creates no web page, shows no QR dialog and
        // pushes no route.
        QVERIFY(!ReceiptFixture::loadingError().isEmpty());
        QVERIFY(pages.pages.isEmpty());
        QVERIFY(!qobject_cast<QrDialog*>(f->top()));
        QCOMPARE(f->window->navigator->pageCount(), pageCount);
    }

    void failedInvoiceShowsTheMessage()
    {
        f->openCreated();
        f->server.api.replace("GET", QStringLiteral("toki/invoice/create"), FakeResponse::failure(QStringLiteral("Toki ажиллахгүй байна")));
        QCoro::Task<void> tapped = tap(PaymentActions::toki);
        finish(tapped);
        // The backend's failure message is shown as the loading error without any change to its
        // text.
        QCOMPARE(ReceiptFixture::loadingError(), QStringLiteral("Toki ажиллахгүй байна"));
        QVERIFY(!qobject_cast<QrDialog*>(f->top()));
    }

    void pageWaitsForItsFirstLoad_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("notice");
        QTest::newRow("loaded") << true << "";
        QTest::newRow("failed") << false << "Хуудас ачаалагдсангүй";
    }

    // Until the first load ends, QpayWeb shows its waiting notice and keeps the page hidden. Only
    // the first `finishLoad` counts, so the second call with the opposite result changes nothing.
    // A failed load leaves the page hidden and shows the failure notice, and the route stays open
    // in both rows.
    void pageWaitsForItsFirstLoad()
    {
        QFETCH(bool, ok);
        QFETCH(QString, notice);
        RecordingWebPages pages;
        auto* web = new QpayWeb(QStringLiteral("https://qpay.mn/card/1"), QStringLiteral("Хаан банк"), QStringLiteral("4111 **** 1111"));
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(web);
        KitWindow::settle();
        QVERIFY(pages.last()->options.zoom);
        QVERIFY(web->notice()->isVisible());
        QCOMPARE(web->notice()->text(), QStringLiteral("Түр хүлээнэ үү....."));
        QVERIFY(!pages.last()->widget()->isVisible());
        // Saves an image of the waiting state before any load finishes.
        saveRender(web, QStringLiteral("web-page-waiting"));
        pages.last()->finishLoad(ok);
        pages.last()->finishLoad(!ok);
        KitWindow::settle();
        QCOMPARE(pages.last()->widget()->isVisible(), ok);
        QCOMPARE(web->notice()->isVisible() ? web->notice()->text() : QString(), notice);
        QVERIFY(f->window->navigator->isOpen(web));
    }

    // Pushing a second web view closes the first, whose route ends with an empty Result.
    void oneWebViewAtATime()
    {
        RecordingWebPages pages;
        QPointer<SocialPayWeb> first = new SocialPayWeb(QStringLiteral("https://pay.socialpay.mn/1"));
        QCoro::Task<Navigator::Result> firstShown = f->window->navigator->push(first);
        KitWindow::settle();
        auto* second = new QpayWeb(QStringLiteral("https://qpay.mn/2"), QStringLiteral("QPay"), QString());
        QCoro::Task<Navigator::Result> secondShown = f->window->navigator->push(second);
        KitWindow::settle();
        QVERIFY(!first || !f->window->navigator->isOpen(first));
        QCOMPARE(finish(firstShown), Navigator::Result());
        QVERIFY(f->window->navigator->isOpen(second));
        // For QpayWeb, a card-success address with a path after it still loads. The exact address
        // returns false and closes the route with an empty Result, because it is `close` rather
        // than `closeSuccess`.
        QVERIFY(pages.last()->navigate(QStringLiteral("http://") + BuildSettings::instance().cardSuccessHost + QStringLiteral("/cardsuccess/x")));
        QVERIFY(!pages.last()->navigate(QStringLiteral("http://") + BuildSettings::instance().cardSuccessHost + QStringLiteral("/cardsuccess")));
        QCOMPARE(finish(secondShown), Navigator::Result());
    }

    // A script posts to "Print", goes to the SocialPay app link and presses
    // "Төлөх".
    void realPageLaunchesTheAppAndEnds_data() { realPages(); }

    // Plays the print post, the socialpay row's app link and a delayed press of "Төлөх" in a real
    // page. It waits up to 30 s for the route to end and restores the previous message handler
    // before any check, so assertion output is printed normally again.
    void realPageLaunchesTheAppAndEnds()
    {
        QFETCH(QStringList, appLinks);
        if (underAddressSanitizer)
            QSKIP(webEngineTripsSanitizer);
        QCoro::Task<Navigator::Result> shown;
        PaymentWebView* web = openRealPage(shown);
        QVERIFY(web);
        capturedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        web->webPage()->runScript(QString::fromLatin1(printScript) + (appLinks.isEmpty() ? "" : appLinkScript) + pressPayScript);
        const bool ended = QTest::qWaitFor([&] { return shown.isReady(); }, 30000);
        qInstallMessageHandler(previous);
        // On a timeout the captured log is shown as the failure message.
        QVERIFY2(ended, qPrintable(capturedLines.join(u'\n')));
        checkPaid(shown);
        QCOMPARE(launcher->links, appLinks);
        checkOutputHidesSecrets();
    }

    // A screen reader finds the page's "Төлөх" on the accessibility bus and
    // moves the focus to it; the user presses Return on the keyboard and the
    // page pays. It runs on an X display of its own, in a process whose first
    // web page this is.
    void screenReaderFindsPay_data() { realPages(); }

    // Outside a screen-reader session, this reruns the current test inside one and reports its
    // verdict. Inside a session, the reader focuses the page's "Төлөх" button, and a Return press
    // makes the page pay.
    void screenReaderFindsPay()
    {
        if (underAddressSanitizer)
            QSKIP(webEngineTripsSanitizer);
        if (!ScreenReaderSession::inside()) {
            QVERIFY(ScreenReaderSession::runCurrentTest(*this));
            return;
        }
        QCoro::Task<Navigator::Result> shown;
        PaymentWebView* web = openRealPage(shown);
        QVERIFY(web);
        const QStringList roles = ScreenReaderSession::perform(QStringLiteral("push button"), QStringLiteral("Төлөх"), QStringLiteral("SetFocus"));
        // The role path names "document web", which shows the button was found inside the web
        // document and not elsewhere in the window.
        QVERIFY2(roles.contains(QStringLiteral("document web")), qPrintable(roles.join(u'/')));
        const QWidget* view = web->webPage()->widget();
        // The keyboard's keys go to the window's focus, active or not: the
        // engine's render widget.
        QVERIFY(view->focusProxy());
        QCOMPARE(view->window()->focusWidget(), view->focusProxy());
        QVERIFY(ScreenReaderSession::press(QStringLiteral("Return")));
        QVERIFY(QTest::qWaitFor([&] { return shown.isReady(); }, 10000));
        checkPaid(shown);
    }

    // The same page's part played by the recording web page, in every run.
    void outputHidesSecrets()
    {
        RecordingWebPages pages;
        auto* web = new SocialPayWeb(f->web.baseUrl() + QStringLiteral("socialpay/real?invoice=7&token=tok-SECRET-91"));
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(web);
        KitWindow::settle();
        QVERIFY(pages.last());
        capturedLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        pages.last()->post(QStringLiteral(R"({"memberToken":"tok-SECRET-91","lines":[1,2,3]})"));
        pages.last()->navigate(QStringLiteral("socialpay-payment://key=inv-7=abc&x=1"));
        pages.last()->navigate(QStringLiteral("https://") + BuildSettings::instance().apiHost + QStringLiteral("/socialpay/done?token=tok-SECRET-91"));
        qInstallMessageHandler(previous);
        // The https API-host address ends the SocialPay route with "success".
        QCOMPARE(finish(shown), Navigator::Result(QStringLiteral("success")));
        checkOutputHidesSecrets();
    }
};

KELVARO_TEST(TestWebPayment)
#include "tst_webPayment.moc"
