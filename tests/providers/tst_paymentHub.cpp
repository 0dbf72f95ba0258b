/*
 * Exercises the PaymentHub singleton against a local HubServer fake, which both hosts the hub
 * connection and answers the member/sale/get request. Each test gets a fresh server and page from
 * init, but the singleton lives on. So cleanup disconnects it, and initTestCase shortens its
 * timing once and routes closeOverlay into the closed list. A typical test follows a sale: it sets
 * the sale in DataProvider, awaits init and waits for the JoinPayment call. It then serves a sale
 * reply and triggers a fetch by pushTo, a dropped connection or a direct reqGetSale call. Finally
 * it checks what reached DataProvider, the fake's records and closed.
 */
#include "fakes/hubServer.h"
#include "fakes/recordingHaptics.h"
#include "models/fixtureJson.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "testRegistry.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

// Hub name that pushTo sends on and openConnections counts.
static const QString paymentHub = QStringLiteral("paymentHub");
// Path of the sale request; tests count its requests to tell whether a push or a reconnection led
// to a fetch.
static const QString saleGet = QStringLiteral("member/sale/get");

// One payment for saleJson: type goes out unchanged as paymentType, and date is the text the
// fetched payments end up sorted by, latest first.
struct PaymentRow
{
    const char* id;
    int type;
    const char* date;
};

// The fixture order with its id, status and payments.
static Json saleJson(const QString& id, OrderStatus status, std::initializer_list<PaymentRow> payments = {})
{
    // Starts from the fixture so every other field is present; only id, status and payments are
    // replaced.
    Json sale = fixtureJson(QStringLiteral("memberSale.json"));
    sale["id"] = JsonText::toStd(id);
    sale["orderStatus"] = wireIndex(status);
    Json rows = Json::array();
    for (const PaymentRow& payment : payments) {
        // Each row copies the fixture's first payment, so the fixture must hold one; with no rows
        // given, the sale ends with an empty payments array.
        Json row = sale["payments"][0];
        row["id"] = payment.id;
        // Each row points back at the sale it is built for.
        row["memberSaleId"] = JsonText::toStd(id);
        row["paymentType"] = payment.type;
        row["date"] = payment.date;
        rows.push_back(row);
    }
    sale["payments"] = rows;
    return sale;
}

// Test case for the process-wide PaymentHub reached through instance(), so any state a test leaves
// on it carries into the next test.
class TestPaymentHub : public QObject
{
    Q_OBJECT

    PaymentHub& payments = PaymentHub::instance();
    // Recreated in init and reset in cleanup, so request counts and client records start empty in
    // every test.
    std::unique_ptr<HubServer> server;
    // Context passed to init; samePaymentClosesNoFreshOverlay destroys it to show that no overlay
    // is closed once the page is gone.
    std::unique_ptr<QWidget> page;
    // Overlays handed to closeOverlay, in call order; cleared in init.
    QList<QWidget*> closed;

    FakeHub& hub() { return server->hub; }

    // Replaces any earlier reply, so the last serve wins for later requests; delayMs holds the
    // reply back, which lets an older fetch finish after a newer one.
    void serve(const Json& sale, int delayMs = 0)
    {
        server->api.replace("GET", saleGet, FakeResponse::envelope(sale).after(delayMs));
    }

    // Disconnects first so init starts over, then requires Connected and polls until client 1 has
    // sent at least one JoinPayment.
    void follow(const QString& saleId)
    {
        MemberSale sale;
        sale.id = saleId;
        DataProvider::instance().setMemberSale(sale);
        payments.disconnect();
        QCoro::waitFor(payments.init(page.get()));
        QCOMPARE(payments.stateName(), QStringLiteral("Connected"));
        QTRY_VERIFY(!hub().clientRecords(1, QStringLiteral("JoinPayment")).isEmpty());
    }

    // Raises OnPaymentChanged on the group named by saleId, as the server does after a payment.
    void pushTo(const QString& saleId) { hub().push(paymentHub, saleId, QStringLiteral("OnPaymentChanged"), Json::array({ 1 })); }

private Q_SLOTS:
    // Asserts the untouched state before any test runs, then scales the hub's timing and records
    // each overlay the hub asks to close.
    void initTestCase()
    {
        QCOMPARE(payments.stateName(), QStringLiteral("Waiting"));
        payments.timing = scaledTiming(20);
        PaymentHub::closeOverlay = [this](QWidget* overlay) { closed.append(overlay); };
    }

    // Drops the hook because its lambda captures this, which ends with the test object.
    void cleanupTestCase()
    {
        payments.disconnect();
        PaymentHub::closeOverlay = nullptr;
    }

    void init()
    {
        server = std::make_unique<HubServer>();
        QVERIFY(server->listen());
        page = std::make_unique<QWidget>();
        closed.clear();
    }

    // Disconnects while the fake server still exists, then destroys it.
    void cleanup()
    {
        payments.disconnect();
        server.reset();
    }

    void initFollowsTheCurrentSale()
    {
        MemberSale sale;
        sale.id = QStringLiteral("sale-1");
        DataProvider::instance().setMemberSale(sale);
        QSignalSpy changed(&payments, &PaymentHub::changed);
        auto starting = payments.init(page.get());
        // The state is already Connecting when init hands back its task, before that task is
        // awaited.
        QCOMPARE(payments.stateName(), QStringLiteral("Connecting"));
        QCoro::waitFor(std::move(starting));
        QCOMPARE(payments.stateName(), QStringLiteral("Connected"));
        QCOMPARE(payments.memberSaleId, QStringLiteral("sale-1"));
        QCOMPARE(payments.connectionId, hub().lastConnectionId());
        QCOMPARE(payments.context.data(), page.get());
        // At least the Connecting and Connected changes were signalled.
        QVERIFY(changed.size() >= 2);
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("JoinPayment")).size(), 1);
        QCOMPARE(hub().clientRecords(1, QStringLiteral("JoinPayment"))[0].arguments(), Json::array({ "sale-1" }));
    }

    void pushFetchesTheSaleNewestPaymentFirst()
    {
        RecordingHaptics haptics;
        follow(QStringLiteral("s1"));
        // Payments are served as old, new, mid; the later the date string, the earlier the row
        // ends up after sorting.
        serve(saleJson(QStringLiteral("s1"), OrderStatus::paid,
            { { "old", 10, "2026-12-15T09:00:00" }, { "new", 15, "2026-12-15T10:00:00" }, { "mid", 14, "2026-12-15T09:30:00" } }));
        pushTo(QStringLiteral("s1"));
        // Polling for paid waits until the push has fetched and applied the sale.
        QTRY_COMPARE(DataProvider::instance().memberSale.orderStatus, OrderStatus::paid);
        QCOMPARE(haptics.played, QList<Haptics::Kind>({ Haptics::Kind::heavyImpact }));
        QCOMPARE(server->api.requests(saleGet).value(0).queryValue(QStringLiteral("id")), QStringLiteral("s1"));
        const QList<MemberSalePayment>& sorted = DataProvider::instance().memberSale.payments;
        QCOMPARE(sorted.size(), 3);
        QCOMPARE(sorted[0].id, QStringLiteral("new"));
        QCOMPARE(sorted[1].id, QStringLiteral("mid"));
        QCOMPARE(sorted[2].id, QStringLiteral("old"));
    }

    void failedStartEndsInitQuietly()
    {
        // Negotiation fails, yet init still finishes: the state is Disconnected and no connection
        // id is kept.
        hub().failNegotiate(1);
        MemberSale sale;
        sale.id = QStringLiteral("s1");
        DataProvider::instance().setMemberSale(sale);
        QCoro::waitFor(payments.init(page.get()));
        QCOMPARE(payments.stateName(), QStringLiteral("Disconnected"));
        QCOMPARE(payments.connectionId, QString());
        // Proves that nothing joins.
        QTest::qWait(100);
        QVERIFY(hub().clientRecords(1, QStringLiteral("JoinPayment")).isEmpty());
    }

    void disconnectLeavesTheEarlierSale()
    {
        follow(QStringLiteral("s1"));
        // Clearing the member sale lets go of the hub: the state is back to Waiting, both ids are
        // emptied, and the fake sees close code 1000.
        MemberSale::clear();
        QCOMPARE(payments.stateName(), QStringLiteral("Waiting"));
        QCOMPARE(payments.memberSaleId, QString());
        QCOMPARE(payments.connectionId, QString());
        QTRY_COMPARE(hub().closeCodes(), QList<int>({ 1000 }));

        follow(QStringLiteral("s2"));
        // Following s2 after the close leaves a single open connection.
        QCOMPARE(hub().openConnections(paymentHub), 1);
        serve(saleJson(QStringLiteral("s2"), OrderStatus::paid));
        pushTo(QStringLiteral("s1"));
        // Proves that the other sale's push reads nothing.
        QTest::qWait(200);
        QCOMPARE(server->api.count(saleGet), 0);
        // The followed sale's push leads to exactly one fetch.
        pushTo(QStringLiteral("s2"));
        QTRY_COMPARE(server->api.count(saleGet), 1);
    }

    void noFollowedSaleSendsNothing()
    {
        // After cleanup's disconnect no sale is followed, so no request leaves.
        QCoro::waitFor(payments.reqGetSale(false));
        QCOMPARE(server->api.count(saleGet), 0);
    }

    void onlyTheLatestFetchApplies()
    {
        follow(QStringLiteral("s1"));
        // The older fetch is delayed 300 ms and would set underPayment; the newer one sets paid
        // and returns first.
        serve(saleJson(QStringLiteral("s1"), OrderStatus::underPayment), 300);
        auto older = payments.reqGetSale(false);
        serve(saleJson(QStringLiteral("s1"), OrderStatus::paid));
        QCoro::waitFor(payments.reqGetSale(false));
        QCOMPARE(DataProvider::instance().memberSale.orderStatus, OrderStatus::paid);
        // Arriving later, the older reply is dropped and paid stays.
        QCoro::waitFor(std::move(older));
        QCOMPARE(DataProvider::instance().memberSale.orderStatus, OrderStatus::paid);

        serve(saleJson(QStringLiteral("s1"), OrderStatus::underPayment), 300);
        auto ofEarlierSale = payments.reqGetSale(false);
        // Following s2 sets a fresh sale with that id; the s1 reply arriving afterwards is
        // dropped, so the id stays s2.
        follow(QStringLiteral("s2"));
        QCoro::waitFor(std::move(ofEarlierSale));
        QCOMPARE(DataProvider::instance().memberSale.id, QStringLiteral("s2"));

        // Begun before the hub let go, even of the order it follows again.
        serve(saleJson(QStringLiteral("s2"), OrderStatus::underPayment), 300);
        auto beforeLettingGo = payments.reqGetSale(false);
        follow(QStringLiteral("s2"));
        QCoro::waitFor(std::move(beforeLettingGo));
        // Even for the same sale id, the reply begun before the re-follow is dropped, so the
        // status stays the default of the new MemberSale that follow set.
        QCOMPARE(DataProvider::instance().memberSale.orderStatus, MemberSale().orderStatus);
    }

    // A partial QPay or SocialPay payment closes the overlay opened for it,
    // once per newly seen payment, while the page lives.
    void partialInvoicePaymentClosesItsOverlay_data()
    {
        // Only under payment with type 12 or 13 closes; type 15 or a paid order leaves the overlay
        // open.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("closes");
        QTest::newRow("QPay, under payment") << int(OrderStatus::underPayment) << 12 << true;
        QTest::newRow("SocialPay, under payment") << int(OrderStatus::underPayment) << 13 << true;
        QTest::newRow("wallet, under payment") << int(OrderStatus::underPayment) << 15 << false;
        QTest::newRow("QPay, paid") << int(OrderStatus::paid) << 12 << false;
    }

    void partialInvoicePaymentClosesItsOverlay()
    {
        QFETCH(int, status);
        QFETCH(int, type);
        QFETCH(bool, closes);
        follow(QStringLiteral("s1"));
        QWidget sheet;
        payments.setPaymentOverlay(&sheet);
        // p1 is dated after p0, so it is the newest payment, and it carries the type under test.
        serve(saleJson(QStringLiteral("s1"), OrderStatus(status), { { "p1", type, "2026-12-15T10:00:00" }, { "p0", 10, "2026-12-15T09:00:00" } }));
        QCoro::waitFor(payments.reqGetSale(false));
        QCOMPARE(closed, closes ? QList<QWidget*>({ &sheet }) : QList<QWidget*>());
    }

    void samePaymentClosesNoFreshOverlay()
    {
        follow(QStringLiteral("s1"));
        QWidget first;
        payments.setPaymentOverlay(&first);
        serve(saleJson(QStringLiteral("s1"), OrderStatus::underPayment, { { "p1", 12, "2026-12-15T10:00:00" } }));
        // The first fetch sees p1 as new and closes the first overlay.
        QCoro::waitFor(payments.reqGetSale(false));
        QWidget second;
        payments.setPaymentOverlay(&second);
        // Fetching the same p1 again closes nothing, so the second overlay stays open.
        QCoro::waitFor(payments.reqGetSale(false));
        QCOMPARE(closed, QList<QWidget*>({ &first }));

        serve(saleJson(QStringLiteral("s1"), OrderStatus::underPayment, { { "p2", 12, "2026-12-15T11:00:00" } }));
        // With the page destroyed, the new payment p2 closes no overlay either.
        page.reset();
        QCoro::waitFor(payments.reqGetSale(false));
        QCOMPARE(closed, QList<QWidget*>({ &first }));
    }

    void reconnectionFetchesAndRejoins_data()
    {
        // Supplies the bool column sameId read below.
        addConnectionIdRows();
    }

    void reconnectionFetchesAndRejoins()
    {
        QFETCH(bool, sameId);
        follow(QStringLiteral("s1"));
        serve(saleJson(QStringLiteral("s1"), OrderStatus::underPayment));
        // Chooses whether the fake hands out the old connection id after the drop.
        hub().reuseConnectionId = sameId;
        hub().drop();
        QTRY_COMPARE(payments.stateName(), QStringLiteral("Reconnecting"));
        // A reconnection fetches the sale once without any push.
        QTRY_COMPARE(server->api.count(saleGet), 1);
        QTRY_COMPARE(payments.stateName(), QStringLiteral("Connected"));
        QCOMPARE(payments.connectionId, hub().lastConnectionId());
        // JoinPayment goes out again only when the connection id changed: one call in all when the
        // id is reused, two otherwise.
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("JoinPayment")).size(), sameId ? 1 : 2);
        pushTo(QStringLiteral("s1"));
        // Pushes still lead to fetches after reconnecting.
        QTRY_COMPARE(server->api.count(saleGet), 2);
    }
};

KELVARO_TEST(TestPaymentHub)

#include "tst_paymentHub.moc"
