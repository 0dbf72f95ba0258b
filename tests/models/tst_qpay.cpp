/*
 * Tests QPay invoice reading from the fullInvoice text, and the GET requests for QPay invoices,
 * vouchers and gift cards. init gives every test function a fresh TLS FakeBackend and points
 * BuildSettings apiHost at it. cleanup destroys that backend, so recorded requests never carry
 * over between tests. unreadableInvoices patches one key per row with patchedJson and checks only
 * whether fromJson still yields a value.
 */
#include "core/buildSettings.h"
#include "fakes/fakeBackend.h"
#include "models/fixtureJson.h"
#include "models/giftcard.h"
#include "models/qpay.h"
#include "models/voucher.h"
#include "testRegistry.h"

#include <QTest>
#include <qcoro/qcorotask.h>

// The second bank link has no id or description and an empty logo, and error is an empty string.
// readsTheInvoice still expects both links, so those keys may be missing or blank.
static const char* const fullInvoice = "{\"id\":\"inv1\",\"memberSaleId\":\"s1\",\"invoice_id\":\"Q1\",\"date\":\"2026-12-15T10:00:00.000\",\"qr_text\":\"qr-1\",\"qPay_shortUrl\":\"https://q/s\",\"invoice_code\":\"C\",\"sender_invoice_no\":\"7\",\"invoice_receiver_code\":\"r\",\"invoice_description\":\"d\",\"amount\":12500.0,\"paidAmount\":0.0,\"status\":1,\"callback_url\":\"https://cb\",\"error\":\"\",\"message\":\"ok\",\"urls\":[{\"id\":\"b1\",\"name\":\"Хаан банк\",\"description\":\"x\",\"logo\":\"https://logo/k.png\",\"link\":\"khanbank://q?x=1\"},{\"name\":\"Голомт\",\"logo\":\"\",\"link\":\"https://golomt/q\"}]}";

// QPay invoices read strictly, and the requests of QPay, vouchers and gift
// cards with their queries.
class TestQpay : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> api;

private Q_SLOTS:
    void init()
    {
        api = std::make_unique<FakeBackend>();
        QVERIFY(api->listenTls());
        // Requests take their host from BuildSettings, so this must be set after the backend
        // listens and before any request is made.
        BuildSettings::instance().apiHost = api->host();
    }

    void cleanup() { api.reset(); }

    // The snake_case qr_text key lands in qrText, and the order of the links in urls is kept.
    void readsTheInvoice()
    {
        const std::optional<Qpay> qpay = Qpay::fromJson(*JsonText::parse(fullInvoice));
        QVERIFY(qpay);
        QCOMPARE(qpay->qrText, QStringLiteral("qr-1"));
        QCOMPARE(qpay->message, QStringLiteral("ok"));
        QCOMPARE(qpay->urls.size(), 2);
        QCOMPARE(qpay->urls[0].name, QStringLiteral("Хаан банк"));
        QCOMPARE(qpay->urls[0].logo, QStringLiteral("https://logo/k.png"));
        QCOMPARE(qpay->urls[1].link, QStringLiteral("https://golomt/q"));
    }

    // The urls list may be absent, and unknown keys are ignored. date is required and must parse
    // as a date, amount must be a number and status an integer. Nested link fields are
    // type-checked, and an object in place of the link list fails.
    void unreadableInvoices_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as sent") << "" << QByteArray() << true;
        QTest::newRow("no bank links") << "/urls" << QByteArray("-") << true;
        QTest::newRow("extra key") << "/other" << QByteArray("[1]") << true;
        QTest::newRow("no date") << "/date" << QByteArray("-") << false;
        QTest::newRow("date not a date") << "/date" << QByteArray("\"tomorrow\"") << false;
        QTest::newRow("amount as text") << "/amount" << QByteArray("\"12500\"") << false;
        QTest::newRow("status as real") << "/status" << QByteArray("1.5") << false;
        QTest::newRow("bank name as number") << "/urls/0/name" << QByteArray("5") << false;
        QTest::newRow("links not a list") << "/urls" << QByteArray("{}") << false;
    }

    void unreadableInvoices()
    {
        QFETCH(QString, pointer);
        QFETCH(QByteArray, value);
        const Json invoice = patchedJson(*JsonText::parse(fullInvoice), pointer, value);
        QTEST(Qpay::fromJson(invoice).has_value(), "readable");
    }

    // A successful reply with no data gives a default invoice with empty text and no links, not an
    // empty optional.
    void replyWithoutDataIsTheEmptyInvoice()
    {
        const std::optional<Qpay> qpay = MyResult::success().dataToQpay();
        QVERIFY(qpay);
        QCOMPARE(qpay->qrText, QString());
        QVERIFY(qpay->urls.isEmpty());
    }

    // The sale id s+1 arrives as s%2B1, and every reserved character in the code a+b&c=# is
    // encoded. Amounts are written with a fraction, as 12500.0 and 0.5. Gift card use also sends
    // an empty qr parameter.
    void queries_data()
    {
        QTest::addColumn<int>("request");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::newRow("qpay whole") << 0 << "qpay/invoice/create/membersale" << "memberSaleId=s%2B1&amount=12500.0";
        QTest::newRow("qpay fraction") << 1 << "qpay/invoice/create/membersale" << "memberSaleId=s%2B1&amount=0.5";
        QTest::newRow("voucher use") << 2 << "member/sale/voucher/use" << "promoCode=a%2Bb%26c%3D%23&memberSaleId=s%2B1";
        QTest::newRow("voucher return") << 3 << "member/sale/voucher/return" << "memberSaleId=s%2B1";
        QTest::newRow("gift card use") << 4 << "member/sale/giftcard/use" << "promoCode=a%2Bb%26c%3D%23&memberSaleId=s%2B1&qr=";
    }

    void queries()
    {
        QFETCH(int, request);
        QFETCH(QString, path);
        const QString sale = QStringLiteral("s+1");
        const QString code = QStringLiteral("a+b&c=#");
        api->replace("GET", path, FakeResponse::envelope());
        // The lambdas are indexed by the row's request number. They capture sale and code by
        // reference, and both live until waitFor returns.
        const std::function<QCoro::Task<MyResult>()> requests[] = {
            [&] { return Qpay::requestCreate(sale, 12500.0); },
            [&] { return Qpay::requestCreate(sale, 0.5); },
            [&] { return Voucher::requestUse(code, sale); },
            [&] { return Voucher::requestReturn(sale); },
            [&] { return Giftcard::requestUse(code, sale); },
        };
        QVERIFY(QCoro::waitFor(requests[request]()).status);
        QCOMPARE(api->requests(path).size(), 1);
        QTEST(api->requests(path)[0].query, "query");
        // queryValue decodes the recorded promoCode back to the exact text sent, so the encoding
        // round-trips.
        if (request == 2)
            QCOMPARE(api->requests(path)[0].queryValue(QStringLiteral("promoCode")), code);
    }
};

KELVARO_TEST(TestQpay)
#include "tst_qpay.moc"
