/*
 * Tests ChefHub, the shared connection that holds the kitchen order list, against a local
 * HubServer that serves both the REST API and a fake hub. Every test gets a fresh server and signs
 * in a new cook id, so init connects and joins again instead of reusing the earlier connection.
 * Pushes arrive as OnOrderChanged messages whose single argument is built by kitchenMessage; each
 * good push replaces chef.orders and emits changed once. REST reloads of chef/orders also replace
 * the list, but only on success and never with an answer older than the current list.
 */
#include "core/utils.h"
#include "fakes/hubServer.h"
#include "fakes/kitchenRows.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QFloat16>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

static const QString chefHub = QStringLiteral("chefHub");

// Each number becomes one kitchen row with the same dish. Repeated numbers stay as separate rows
// here, so any merging is ChefHub's.
static Json ordersOf(std::initializer_list<const char*> numbers)
{
    Json rows = Json::array();
    for (const char* no : numbers)
        rows.push_back(kitchenRow(QString::fromUtf8(no), QStringLiteral("Цуйван")));
    return rows;
}

// Order numbers in list order, for comparing whole lists in one check.
static QStringList numbers(const QList<ChefOrder>& orders)
{
    QStringList found;
    for (const ChefOrder& order : orders)
        found.append(order.no);
    return found;
}

// ChefHub lives as long as the program: each test signs in a cook of its
// own, so that init starts afresh.
static const char badBase64Text[] = R"(["@@@!"])";

class TestChefHub : public QObject
{
    Q_OBJECT

    ChefHub& chef = ChefHub::instance();
    // Owned here and reset in cleanup, so each test's API and hub go away before the next test
    // starts.
    std::unique_ptr<HubServer> server;
    // Counts cooks signed in so far, giving the ids cook-1, cook-2 and so on.
    int cookCount = 0;
    QString cook;

    // Valid only between init and cleanup, while server exists.
    FakeHub& hub() { return server->hub; }

    void signIn(const QString& id)
    {
        Member member;
        member.id = id;
        member.role = MemberRole::chef;
        DataProvider::instance().setMember(member);
        // Join carries the member id only while this token is set: joinSendsEmptyIdWithoutSignIn
        // clears it and sees an empty id, although the member stays set.
        Utils::token = QStringLiteral("token");
    }

    void initialized()
    {
        // init returns once the state is Connected, but the Join record can reach the hub a little
        // later, hence the QTRY wait.
        QCoro::waitFor(chef.init());
        QCOMPARE(chef.stateName(), QStringLiteral("Connected"));
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 1);
    }

    // Wraps the rows with kitchenMessage into the one argument an OnOrderChanged call carries.
    void pushOrders(const Json& rows) { pushMessage(Json::array({ JsonText::toStd(kitchenMessage(rows)) })); }

    // Sends to the current cook id; after cook is cleared or replaced, pushes go to that id.
    void pushMessage(Json arguments) { hub().push(chefHub, cook, QStringLiteral("OnOrderChanged"), std::move(arguments)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Before any test the singleton has never connected and holds no orders.
        QCOMPARE(chef.stateName(), QStringLiteral("Waiting"));
        QVERIFY(chef.orders.isEmpty());
        // The scaled timing lets the drop and reconnect tests finish within QTRY's default wait.
        chef.timing = scaledTiming(20);
    }

    // The connection outlives the tests: it must not reach the next class's hub.
    void cleanupTestCase()
    {
        // connection() is null if no test ever reached init.
        if (chef.connection())
            chef.connection()->stop();
    }

    void init()
    {
        server = std::make_unique<HubServer>();
        QVERIFY(server->listen());
        // An empty order list by default, so every reload ChefHub makes while connecting gets an
        // answer.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(Json::array()));
        // Incremented before use, so the first test's id is cook-1.
        cook = QStringLiteral("cook-%1").arg(++cookCount);
        signIn(cook);
    }

    void cleanup() { server.reset(); }

    void initJoinsWithTheCook()
    {
        QSignalSpy changed(&chef, &ChefHub::changed);
        initialized();
        QCOMPARE(hub().clientRecords(1, QStringLiteral("Join"))[0].arguments(), Json::array({ JsonText::toStd(cook) }));
        QCOMPARE(chef.connectionId, hub().lastConnectionId());
        // Only a lower bound is checked: init emits at least for the emptied list and the new
        // connection.
        QVERIFY(changed.size() >= 2);
        // A second init with the same cook neither negotiates nor joins again.
        QCoro::waitFor(chef.init());
        QCOMPARE(server->api.count(QStringLiteral("chefHub/negotiate")), 1);
        QCOMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 1);
    }

    void pushReplacesOrdersOnce()
    {
        initialized();
        QCoro::waitFor(chef.init());
        QSignalSpy changed(&chef, &ChefHub::changed);
        // Rows A, B, A end as orders A and B, with A holding two items, so rows with the same
        // number merge into one order.
        pushOrders(ordersOf({ "A", "B", "A" }));
        QTRY_COMPARE(changed.size(), 1);
        // Proves that no second change follows.
        QTest::qWait(50);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(numbers(chef.orders), QStringList({ "A", "B" }));
        QCOMPARE(chef.orders[0].items.size(), 2);
    }

    void badPushKeepsOrders_data()
    {
        QTest::addColumn<QByteArray>("arguments");
        // Each row is a malformed argument list. The last one is a valid list whose only row lacks
        // toTake.
        const QByteArray object = JsonText::dump(Json::object()).toBase64();
        const QByteArray notJson = QByteArray("not json").toBase64();
        const QByteArray badUtf8 = QByteArray("[{\"no\":\"\xff\xfe\"}]").toBase64();
        Json badRows = ordersOf({ "C" });
        badRows[0].erase("toTake");
        QTest::newRow("no argument") << QByteArray("[]");
        QTest::newRow("a number") << QByteArray("[5]");
        QTest::newRow("null") << QByteArray("[null]");
        QTest::newRow("bad Base64") << QByteArray(badBase64Text);
        QTest::newRow("Base64 of no JSON") << "[\"" + notJson + "\"]";
        QTest::newRow("Base64 of an object") << "[\"" + object + "\"]";
        QTest::newRow("not UTF-8") << "[\"" + badUtf8 + "\"]";
        QTest::newRow("unreadable row") << "[\"" + JsonText::dump(badRows).toBase64() + "\"]";
    }

    void badPushKeepsOrders()
    {
        QFETCH(QByteArray, arguments);
        initialized();
        pushOrders(ordersOf({ "A" }));
        QTRY_COMPARE(numbers(chef.orders), QStringList({ "A" }));
        QSignalSpy changed(&chef, &ChefHub::changed);
        // The good push that follows must be applied and be the only change, so the bad message
        // neither emptied the list nor emitted.
        pushMessage(JsonText::parse(arguments).value());
        pushOrders(ordersOf({ "B" }));
        QTRY_COMPARE(numbers(chef.orders), QStringList({ "B" }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(chef.stateName(), QStringLiteral("Connected"));
    }

    void reloadReplacesOnSuccessOnly()
    {
        initialized();
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(ordersOf({ "R1", "R2" })));
        QSignalSpy changed(&chef, &ChefHub::changed);
        QVERIFY(QCoro::waitFor(chef.reqOrders()).status);
        QCOMPARE(numbers(chef.orders), QStringList({ "R1", "R2" }));
        // The reload asks with orderStatus set to 3.
        QCOMPARE(server->api.requests(QStringLiteral("chef/orders")).value(0).queryValue(QStringLiteral("orderStatus")),
            QStringLiteral("3"));
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::failure(QStringLiteral("Алдаа")));
        // Both reloads account for the two changes, yet the failed one keeps R1 and R2.
        QVERIFY(!QCoro::waitFor(chef.reqOrders()).status);
        QCOMPARE(numbers(chef.orders), QStringList({ "R1", "R2" }));
        QCOMPARE(changed.size(), 2);
    }

    void olderReloadNeverOverwrites()
    {
        initialized();
        // The first reload's answer is held back 300 ms, so the push lands while it is in flight;
        // its older answer must not replace the pushed list.
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(ordersOf({ "OLD" })).after(300));
        auto slowReload = chef.reqOrders();
        pushOrders(ordersOf({ "PUSHED" }));
        QTRY_COMPARE(numbers(chef.orders), QStringList({ "PUSHED" }));
        QVERIFY(QCoro::waitFor(std::move(slowReload)).status);
        QCOMPARE(numbers(chef.orders), QStringList({ "PUSHED" }));

        // older starts before the second reload but is awaited after it. Whatever it receives, the
        // list must end as the later reload's NEW.
        auto older = chef.reqOrders();
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(ordersOf({ "NEW" })));
        QVERIFY(QCoro::waitFor(chef.reqOrders()).status);
        QVERIFY(QCoro::waitFor(std::move(older)).status);
        QCOMPARE(numbers(chef.orders), QStringList({ "NEW" }));
    }

    void anotherCookGetsAFreshConnection()
    {
        initialized();
        pushOrders(ordersOf({ "A" }));
        QTRY_COMPARE(chef.orders.size(), 1);
        const QString next = QStringLiteral("cook-other");
        signIn(next);
        QCoro::waitFor(chef.init());
        // Switching cook closes the old socket with code 1000, empties the list and joins the new
        // id, leaving one open connection.
        QTRY_COMPARE(hub().closeCodes(), QList<int>({ 1000 }));
        QVERIFY(chef.orders.isEmpty());
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 2);
        const QList<HubRecord> joins = hub().clientRecords(1, QStringLiteral("Join"));
        QCOMPARE(joins[1].arguments(), Json::array({ JsonText::toStd(next) }));
        QCOMPARE(hub().openConnections(chefHub), 1);
    }

    void joinSendsEmptyIdWithoutSignIn()
    {
        Utils::token.clear();
        cook.clear();
        QCoro::waitFor(chef.init());
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 1);
        QCOMPARE(hub().clientRecords(1, QStringLiteral("Join"))[0].arguments(), Json::array({ "" }));
    }

    void failedStartEndsInit()
    {
        // The first negotiate fails, so init ends Disconnected without joining; the next init then
        // succeeds.
        hub().failNegotiate(1);
        signIn(QStringLiteral("cook-failing"));
        QSignalSpy changed(&chef, &ChefHub::changed);
        QCoro::waitFor(chef.init());
        QCOMPARE(chef.stateName(), QStringLiteral("Disconnected"));
        QCOMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 0);
        QCOMPARE(changed.size(), 2); // the emptied list and the new connection only
        QCoro::waitFor(chef.init());
        QCOMPARE(chef.stateName(), QStringLiteral("Connected"));
    }

    // Each reconnection with a new id joins again and receives pushes; the
    // REST list is reloaded when the hub goes away and once it is back.
    void rejoinsAfterEachNewId_data()
    {
        // Rows from addConnectionIdRows fill the sameId column used below.
        addConnectionIdRows();
    }

    void rejoinsAfterEachNewId()
    {
        QFETCH(bool, sameId);
        initialized();
        // When the hub reuses the id, no new Join is needed and the join count stays at one.
        // Otherwise each drop adds one, for 6 after five drops.
        hub().reuseConnectionId = sameId;
        for (int drop = 1; drop <= 5; ++drop) {
            // Counted before each drop, so the check below covers only this drop's reloads.
            const int reloads = server->api.count(QStringLiteral("chef/orders"));
            hub().drop();
            QTRY_COMPARE(chef.stateName(), QStringLiteral("Reconnecting"));
            QTRY_COMPARE(chef.stateName(), QStringLiteral("Connected"));
            QTRY_COMPARE(server->api.count(QStringLiteral("chef/orders")), reloads + 2);
            QCOMPARE(chef.connectionId, hub().lastConnectionId());
            QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), sameId ? 1 : drop + 1);
            const QByteArray no = QByteArray::number(drop);
            pushOrders(ordersOf({ no.constData() }));
            QTRY_COMPARE(numbers(chef.orders), QStringList({ QString::fromLatin1(no) }));
        }
    }

    // The backend restarts on its port under a running display: its new hub
    // gives a new id, the client joins it and the pushes reach the list again.
    void feedComesBackAfterTheBackendRestarts()
    {
        initialized();
        // The port is kept so the new server listens where the client reconnects. The 10 s wait
        // leaves room for the reconnect retries.
        const quint16 port = server->api.port();
        server.reset();
        QTRY_COMPARE(chef.stateName(), QStringLiteral("Reconnecting"));
        server = std::make_unique<HubServer>();
        QVERIFY(server->api.listenTls(port));
        server->api.replace("GET", QStringLiteral("chef/orders"), FakeResponse::envelope(Json::array()));
        QTRY_COMPARE_WITH_TIMEOUT(chef.stateName(), QStringLiteral("Connected"), 10000);
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("Join")).size(), 1);
        QCOMPARE(chef.connectionId, hub().lastConnectionId());
        pushOrders(ordersOf({ "pushed" }));
        QTRY_COMPARE(numbers(chef.orders), QStringList({ "pushed" }));
    }

    void burstEndsWithTheLastList_data()
    {
        addFramingRows();
    }

    void burstEndsWithTheLastList()
    {
        QFETCH(FakeHub::Framing, framing);
        // Reading the burst takes seconds in sanitized builds: no time-out may cut it.
        chef.timing.serverTimeout = HubConnection::Timing().serverTimeout;
        // Puts the scaled timing back even when a check fails, so later tests keep short waits.
        const auto restore = qScopeGuard([this] { chef.timing = scaledTiming(20); });
        initialized();
        QSignalSpy changed(&chef, &ChefHub::changed);
        QList<Json> records;
        // 1000 records each carry orders i and last. Every record must give one change, and only
        // the final list, 999 and last, may remain.
        for (int i = 0; i < 1000; ++i) {
            const QByteArray no = QByteArray::number(i);
            Json record = Json::object();
            record["type"] = 1;
            record["target"] = "OnOrderChanged";
            record["arguments"] = Json::array({ JsonText::toStd(kitchenMessage(ordersOf({ no.constData(), "last" }))) });
            records.append(record);
        }
        hub().framing = framing;
        hub().sendRecords(chefHub, records);
        // Sanitized builds on a busy machine need far longer than 5 s.
        QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1000, 60000);
        QCOMPARE(numbers(chef.orders), QStringList({ "999", "last" }));
    }
};


KELVARO_TEST(TestChefHub)

#include "tst_chefHub.moc"
