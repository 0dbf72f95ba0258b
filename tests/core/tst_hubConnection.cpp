/*
 * Drives HubConnection against an in-process fake hub server and covers negotiation, handshake,
 * invocation, keep-alive, closing and reconnection. init gives each test a fresh listening
 * HubServer, and cleanup resets the connection before the server. make builds a connection whose
 * timings are scaled down by a divisor. It also registers an OnPaymentChanged handler that appends
 * each argument list, dumped as JSON text, to calls; started also runs start to completion. Tests
 * then steer the fake hub by pushing records, dropping sockets or failing negotiates, and check
 * states, signals and the records the hub received from the client.
 */
#include "core/hubConnection.h"
#include "fakes/hubServer.h"
#include "testRegistry.h"

#include <QFloat16>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// Lets FakeResponse travel through QTest data columns and QFETCH in badNegotiateFailsStart.
Q_DECLARE_METATYPE(FakeResponse)

static const QString paymentHub = QStringLiteral("paymentHub");

// Builds a negotiate reply with a fixed id and token and splices the raw transports JSON and any
// extra members in before the closing brace, so passing "null" yields availableTransports null.
static QByteArray negotiateBody(const char* transports, const char* extra = "")
{
    return QByteArray(R"({"negotiateVersion":1,"connectionId":"c1","connectionToken":"t1","availableTransports":)")
        + transports + extra + '}';
}

// Compared byte for byte with the dump of the first record the hub receives from the client.
static const char handshakeText[] = R"({"protocol":"json","version":1})";
// Expected dump of the first Echo invocation: its invocation id is "0", and because the comparison
// is byte-wise, the non-ASCII argument must come out as the same UTF-8 text.
static const char echoInvocationText[] = R"({"type":1,"invocationId":"0","target":"Echo","arguments":["привет"]})";
static const char pushedArgumentsText[] = R"([1,"x"])";
static const char redirectBodyText[] = R"({"url":"https://elsewhere.example/paymentHub","accessToken":"a"})";
static const char negotiateErrorText[] = R"({"error":"Negotiate refused"})";
static const char longPollingOnlyText[] = R"([{"transport":"LongPolling","transferFormats":["Text"]}])";
static const char binaryOnlyText[] = R"([{"transport":"WebSockets","transferFormats":["Binary"]}])";
// Negotiate reply that lacks a connectionToken member; start must reject it.
static const char noTokenText[] = R"({"negotiateVersion":1,"connectionId":"c1","availableTransports":[]})";
static const char handshakeErrorText[] = R"({"error":"Requested protocol 'json' is not available."})";
static const char okArgumentsText[] = R"(["ok"])";
static const char pingText[] = R"({"type":6})";
// The record that stop must send before closing the socket.
static const char closeText[] = R"({"type":7})";

class TestHubConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<HubServer> server;
    // Reset before server in cleanup, and replaced whenever make runs again.
    std::unique_ptr<HubConnection> connection;
    // Dumped argument lists received by the OnPaymentChanged handler that make registers; init
    // clears it.
    QList<QString> calls;

    FakeHub& hub() { return server->hub; }

    // The divisor shortens the library timings: 100 gives the hundredfold-faster schedule noted in
    // keepAliveAndServerTimeout, and 20 is the default here.
    HubConnection& make(int divisor = 20)
    {
        connection = std::make_unique<HubConnection>(QStringLiteral("/paymentHub"), scaledTiming(divisor));
        // The handler's context is this; invocationsReachHandlersByTargetOnce relies on this
        // registration being the first one for that context.
        connection->on(QStringLiteral("OnPaymentChanged"), this, [this](const Json& arguments) {
            calls.append(QString::fromUtf8(JsonText::dump(arguments)));
        });
        return *connection;
    }

    // Blocks in a nested event loop until the start coroutine finishes and returns its result.
    bool start() { return QCoro::waitFor(connection->start()); }

    HubConnection& started(int divisor = 20)
    {
        make(divisor);
        // Failure is only logged here, so each caller goes on and fails at its own checks.
        if (!start())
            qWarning("start failed: %s", qPrintable(connection->error()));
        return *connection;
    }

    // Builds a type 1 invocation record for target and hands it to sendRecords on the payment hub
    // without naming any group.
    void pushEverywhere(const QString& target, Json arguments = Json::array())
    {
        Json record = Json::object();
        record["type"] = 1;
        record["target"] = JsonText::toStd(target);
        record["arguments"] = std::move(arguments);
        hub().sendRecords(paymentHub, { record });
    }

    // Adds up the counts of every reconnect delay; attemptsFollowTheDelays uses it as a lower
    // bound on the time before giving up and to size its wait.
    static qint64 sumOfDelays(const HubConnection::Timing& timing)
    {
        qint64 sum = 0;
        for (const auto delay : timing.reconnectDelays)
            sum += delay.count();
        return sum;
    }

private Q_SLOTS:
    // A new server per test, so no records, counters or fault settings carry over between tests.
    void init()
    {
        server = std::make_unique<HubServer>();
        QVERIFY(server->listen());
        calls.clear();
    }

    // The connection goes first, so it is destroyed while the server it talks to still exists.
    void cleanup()
    {
        connection.reset();
        server.reset();
    }

    // Two stateChanged emissions match the path from Disconnected through Connecting to Connected.
    void startNegotiatesThenHandshakes()
    {
        HubConnection& c = make();
        QSignalSpy states(&c, &HubConnection::stateChanged);
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        QVERIFY(start());
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
        QCOMPARE(c.connectionId(), hub().lastConnectionId());
        QCOMPARE(states.size(), 2);

        // Negotiate must be a POST with an empty body and only negotiateVersion=1 in its query.
        const QList<FakeRequest> negotiates = server->api.requests(QStringLiteral("paymentHub/negotiate"));
        QCOMPARE(negotiates.size(), 1);
        QCOMPARE(negotiates[0].method, QByteArray("POST"));
        QCOMPARE(negotiates[0].query, QStringLiteral("negotiateVersion=1"));
        QVERIFY(negotiates[0].body.isEmpty());
        // Neither the negotiate nor the socket request may carry Authorization or lang headers.
        for (const FakeRequest& request : server->api.requests()) {
            QVERIFY(!request.hasHeader("Authorization"));
            QVERIFY(!request.hasHeader("lang"));
        }
        const QList<HubRecord> records = hub().records();
        QVERIFY(!records.isEmpty());
        QCOMPARE(JsonText::dump(records[0].record), QByteArray(handshakeText));
        // A second start while connected returns false and leaves the connection as it is.
        QVERIFY(!QCoro::waitFor(c.start()));
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
    }

    // invoke settles from the hub's completion record; an unknown method yields ok false with the
    // hub's error text.
    void invokeSettlesByCompletion()
    {
        HubConnection& c = started();
        const HubCompletion echoed = QCoro::waitFor(c.invoke(QStringLiteral("Echo"), Json::array({ "привет" })));
        QVERIFY(echoed.ok);
        QCOMPARE(echoed.result, Json("привет"));
        const HubCompletion unknown = QCoro::waitFor(c.invoke(QStringLiteral("Nope"), Json::array()));
        QVERIFY(!unknown.ok);
        QCOMPARE(unknown.error, QStringLiteral("Unknown hub method"));
        // send does not wait for a reply, and its record carries no invocationId.
        QVERIFY(c.send(QStringLiteral("JoinPayment"), Json::array({ "sale-1" })));
        // QTRY is needed because send returns before the hub has read the record.
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("JoinPayment")).size(), 1);
        QVERIFY(!hub().clientRecords(1, QStringLiteral("JoinPayment"))[0].record.contains("invocationId"));
        const QList<HubRecord> invocations = hub().clientRecords(1, QStringLiteral("Echo"));
        QCOMPARE(invocations.size(), 1);
        QCOMPARE(JsonText::dump(invocations[0].record), QByteArray(echoInvocationText));
    }

    // Handlers are matched to targets regardless of case, and each context keeps only one handler
    // per target.
    void invocationsReachHandlersByTargetOnce()
    {
        HubConnection& c = started();
        // Same target in another casing, with the same context as make's handler; calls must never
        // receive "twice", so this registration does not take effect.
        c.on(QStringLiteral("onpaymentchanged"), this, [this](const Json&) { calls.append(QStringLiteral("twice")); });
        int other = 0;
        // A different context gets its own handler, which must run exactly once.
        c.on(QStringLiteral("ONPAYMENTCHANGED"), &other, [&other](const Json&) { ++other; });
        QVERIFY(c.send(QStringLiteral("JoinPayment"), Json::array({ "sale-1" })));
        QTRY_COMPARE(hub().clientRecords(1, QStringLiteral("JoinPayment")).size(), 1);
        // Only sale-1 was joined, so the differently cased sale-1 push must arrive and the sale-2
        // push must not.
        hub().push(paymentHub, QStringLiteral("sale-1"), QStringLiteral("onPaymentChanged"), Json::array({ 1, "x" }));
        hub().push(paymentHub, QStringLiteral("sale-2"), QStringLiteral("OnPaymentChanged"));
        QTRY_COMPARE(calls.size(), 1);
        QCOMPARE(calls[0], QString::fromUtf8(pushedArgumentsText));
        QCOMPARE(other, 1);
    }

    // Each row is a negotiate reply that start must reject: a server error, non-JSON, a cut
    // connection, a redirect by status or by body, an error member, no usable transport, a missing
    // token, or a top-level array.
    void badNegotiateFailsStart_data()
    {
        QTest::addColumn<FakeResponse>("response");
        FakeResponse html = FakeResponse::json(Json::object());
        html.body = "<html><body>Hello</body></html>";
        html.contentType = "text/html";
        FakeResponse redirect = FakeResponse::json(Json::object(), 302);
        redirect.headers = { { "Location", "https://elsewhere.example/paymentHub/negotiate" } };
        auto body = [](QByteArray text) {
            FakeResponse response = FakeResponse::json(Json::object());
            response.body = std::move(text);
            return response;
        };
        QTest::newRow("500") << FakeResponse::json(Json::object(), 500);
        QTest::newRow("HTML") << html;
        QTest::newRow("cut") << FakeResponse::closed();
        QTest::newRow("redirect status") << redirect;
        QTest::newRow("redirect body") << body(redirectBodyText);
        QTest::newRow("error") << body(negotiateErrorText);
        QTest::newRow("no WebSockets") << body(negotiateBody(longPollingOnlyText));
        // WebSockets is offered only with the Binary format, which gives no text transport for the
        // json protocol of the handshake.
        QTest::newRow("WebSockets binary only") << body(negotiateBody(binaryOnlyText));
        QTest::newRow("no transports") << body(negotiateBody("null"));
        QTest::newRow("no token") << body(noTokenText);
        QTest::newRow("array") << body("[1,2]");
    }

    void badNegotiateFailsStart()
    {
        QFETCH(FakeResponse, response);
        // Only the negotiate route is replaced, so any attempt to open the socket would still show
        // up in the request log.
        server->api.replace("POST", QStringLiteral("paymentHub/negotiate"), response);
        HubConnection& c = make();
        QSignalSpy closed(&c, &HubConnection::closed);
        QVERIFY(!start());
        QVERIFY(!c.error().isEmpty());
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        // The network layer may resend a cut request; nothing comes after the start.
        const int negotiates = server->api.count(QStringLiteral("paymentHub/negotiate"));
        QTest::qWait(300);
        QCOMPARE(server->api.count(QStringLiteral("paymentHub/negotiate")), negotiates);
        // No request ever reached the socket path.
        QVERIFY(server->api.requests(paymentHub).isEmpty());
        // A failed start does not emit closed.
        QCOMPARE(closed.size(), 0);
    }

    // With versionZero set, the id query of the socket request must equal the connection id that
    // the client reports.
    void versionZeroUsesConnectionId()
    {
        hub().versionZero = true;
        HubConnection& c = make();
        QVERIFY(start());
        const QList<FakeRequest> sockets = server->api.requests(paymentHub);
        QCOMPARE(sockets.size(), 1);
        QCOMPARE(sockets[0].queryValue(QStringLiteral("id")), c.connectionId());
    }

    // Rows give the hub's raw handshake answer: an error member, an empty answer, malformed JSON,
    // and an empty object with silent set; each one must make start fail.
    void handshakeFaultsFailStart_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("silent");
        QTest::newRow("error") << QByteArray(handshakeErrorText) << false;
        QTest::newRow("cut") << QByteArray() << false;
        QTest::newRow("broken") << QByteArray("{nope") << false;
        QTest::newRow("no answer") << QByteArray("{}") << true;
    }

    void handshakeFaultsFailStart()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, silent);
        hub().handshakeReply = reply;
        hub().silent = silent;
        // Divisor 50 shortens the timings, so the silent row's wait ends quickly.
        HubConnection& c = make(50);
        QVERIFY(!start());
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        // The client must also close its socket on the hub, not just report the failure.
        QTRY_COMPARE(hub().openConnections(paymentHub), 0);
    }

    // Sends one frame in which 0x1E separates the records: malformed JSON, an unknown type, a
    // missing or non-string target, non-array arguments, a non-object record, a string type, an
    // unmatched completion and an empty record. Only the final well-formed invocation may reach
    // the handler, and the connection must stay up.
    void badRecordsAreIgnored()
    {
        HubConnection& c = started();
        hub().sendText(paymentHub,
            QStringLiteral("{broken\x1E{\"type\":99}\x1E{\"type\":1,\"arguments\":[]}\x1E{\"type\":1,\"target\":5}\x1E"
                           "{\"type\":1,\"target\":\"OnPaymentChanged\",\"arguments\":{}}\x1E[1]\x1E{\"type\":\"1\"}\x1E"
                           "{\"type\":3,\"invocationId\":\"77\"}\x1E\x1E{\"type\":1,\"target\":\"OnPaymentChanged\",\"arguments\":[\"ok\"]}\x1E"));
        QTRY_COMPARE(calls.size(), 1);
        QCOMPARE(calls[0], QString::fromUtf8(okArgumentsText));
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
    }

    void keepAliveAndServerTimeout()
    {
        // Hub pings every 10 s, far past the scaled 300 ms server time-out, so the client's
        // keep-alive pings appear first and then the silence makes it reconnect.
        hub().setPingInterval(10s);
        HubConnection& c = started(100); // keep-alive 150 ms, server time-out 300 ms
        QSignalSpy reconnecting(&c, &HubConnection::reconnecting);
        QTRY_VERIFY_WITH_TIMEOUT(hub().clientRecords(6).size() >= 1, 1000);
        QCOMPARE(JsonText::dump(hub().clientRecords(6)[0].record), QByteArray(pingText));
        QTRY_COMPARE_WITH_TIMEOUT(reconnecting.size(), 1, 1000);
        QTRY_COMPARE(c.stateName(), QStringLiteral("Connected"));
    }

    void serverPingsKeepItAlive()
    {
        // Pings every 100 ms fall inside the 300 ms server time-out that divisor 100 gives.
        hub().setPingInterval(100ms);
        HubConnection& c = started(100);
        QSignalSpy reconnecting(&c, &HubConnection::reconnecting);
        // Proves that the pings keep the connection: nothing reconnects.
        QTest::qWait(800);
        QCOMPARE(reconnecting.size(), 0);
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
    }

    void closeRecord_data()
    {
        QTest::addColumn<bool>("allowReconnect");
        QTest::newRow("allow reconnect") << true;
        QTest::newRow("for good") << false;
    }

    // A close record that allows reconnect passes its text to reconnecting, and reconnected
    // carries the new connection id; without that permission, closed carries the text and no
    // further negotiate follows.
    void closeRecord()
    {
        QFETCH(bool, allowReconnect);
        HubConnection& c = started();
        QSignalSpy closed(&c, &HubConnection::closed);
        QSignalSpy reconnecting(&c, &HubConnection::reconnecting);
        QSignalSpy reconnected(&c, &HubConnection::reconnected);
        hub().close(allowReconnect, QStringLiteral("Server restarts"));
        if (allowReconnect) {
            QTRY_COMPARE(reconnecting.size(), 1);
            QCOMPARE(reconnecting[0][0].toString(), QStringLiteral("Server restarts"));
            QTRY_COMPARE(reconnected.size(), 1);
            QCOMPARE(reconnected[0][0].toString(), c.connectionId());
            QCOMPARE(c.stateName(), QStringLiteral("Connected"));
        } else {
            QTRY_COMPARE(closed.size(), 1);
            QCOMPARE(closed[0][0].toString(), QStringLiteral("Server restarts"));
            QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
            // Proves that nothing reconnects.
            QTest::qWait(300);
            QCOMPARE(server->api.count(QStringLiteral("paymentHub/negotiate")), 1);
            QCOMPARE(reconnecting.size(), 0);
        }
    }

    // stop takes effect before it returns, and the hub then sees the close record and close code
    // 1000. After that, send is refused, a second stop emits no second closed, and start works
    // again.
    void stopClosesCleanly()
    {
        HubConnection& c = started();
        QSignalSpy closed(&c, &HubConnection::closed);
        c.stop();
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        QCOMPARE(closed.size(), 1);
        QTRY_COMPARE(hub().closeCodes(), QList<int>({ 1000 }));
        QCOMPARE(hub().clientRecords(7).size(), 1);
        QCOMPARE(JsonText::dump(hub().clientRecords(7)[0].record), QByteArray(closeText));
        QVERIFY(!c.send(QStringLiteral("Echo"), Json::array()));
        c.stop();
        QCOMPARE(closed.size(), 1);
        QVERIFY(start());
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
    }

    void stopCancelsReconnectWait()
    {
        // Divisor 10 makes the reconnect wait long enough for stop to land inside it.
        HubConnection& c = started(10);
        QSignalSpy closed(&c, &HubConnection::closed);
        hub().drop();
        QTRY_COMPARE(c.stateName(), QStringLiteral("Reconnecting"));
        c.stop();
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        // Proves that a stopped connection tries no more.
        QTest::qWait(400);
        QCOMPARE(server->api.count(QStringLiteral("paymentHub/negotiate")), 1);
        // closed comes from stop, emitted once.
        QCOMPARE(closed.size(), 1);
    }

    void eventsOfAnAbandonedStartChangeNothing()
    {
        server->api.replace("POST", QStringLiteral("paymentHub/negotiate"), FakeResponse::hung());
        HubConnection& c = make();
        // The task is kept without awaiting it, so the hung negotiate leaves the connection
        // Connecting; stop must then settle it as false.
        auto starting = c.start();
        QCOMPARE(c.stateName(), QStringLiteral("Connecting"));
        c.stop();
        QVERIFY(!QCoro::waitFor(std::move(starting)));
        QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
        QSignalSpy states(&c, &HubConnection::stateChanged);
        server = std::make_unique<HubServer>(); // cuts the hung negotiate
        // Proves that the cut changes no state.
        QTest::qWait(200);
        QCOMPARE(states.size(), 0);
    }

    void invokePendingFailsOnLoss()
    {
        HubConnection& c = started();
        // silent leaves the Echo unanswered, so only the drop can settle it, and it must settle as
        // a failure.
        hub().silent = true;
        auto pending = c.invoke(QStringLiteral("Echo"), Json::array({ 1 }));
        hub().drop();
        const HubCompletion completion = QCoro::waitFor(std::move(pending));
        QVERIFY(!completion.ok);
    }

    void reconnectsAfterLossWithNewId_data()
    {
        addConnectionIdRows();
    }

    void reconnectsAfterLossWithNewId()
    {
        QFETCH(bool, sameId);
        HubConnection& c = started();
        const QString first = c.connectionId();
        hub().reuseConnectionId = sameId;
        QSignalSpy reconnected(&c, &HubConnection::reconnected);
        hub().drop();
        QTRY_COMPARE(c.stateName(), QStringLiteral("Reconnecting"));
        QTRY_COMPARE(reconnected.size(), 1);
        QCOMPARE(c.stateName(), QStringLiteral("Connected"));
        // The row decides whether the id after reconnecting equals the first one, and the
        // connection then reports that same id.
        QCOMPARE(reconnected[0][0].toString() == first, sameId);
        QCOMPARE(c.connectionId(), reconnected[0][0].toString());
    }

    void failedFirstStartNeverReconnects()
    {
        // Only the first negotiate fails; the wait shows that a failed first start never triggers
        // a retry.
        hub().failNegotiate(1);
        HubConnection& c = make();
        QSignalSpy reconnecting(&c, &HubConnection::reconnecting);
        QVERIFY(!start());
        // Proves that a failed start does not reconnect.
        QTest::qWait(400);
        QCOMPARE(reconnecting.size(), 0);
        QCOMPARE(server->api.count(QStringLiteral("paymentHub/negotiate")), 1);
    }

    // Each attempt waits its delay, measured from the loss or the failure
    // before it, and starts within 200 ms after.
    void attemptsFollowTheDelays_data()
    {
        QTest::addColumn<int>("failures");
        QTest::newRow("10 failures") << 10;
        QTest::newRow("11 failures") << 11;
    }

    void attemptsFollowTheDelays()
    {
        QFETCH(int, failures);
        // The whole schedule, a hundredfold faster, still in order and on time.
        const HubConnection::Timing timing = scaledTiming(100);
        // The hub's pings follow the same hundredfold scale as the client's timing.
        server->pingScaled(100);
        HubConnection& c = started(100);
        QSignalSpy closed(&c, &HubConnection::closed);
        QSignalSpy reconnected(&c, &HubConnection::reconnected);
        hub().clearRecords();
        // Attempts fail while their count is at most failures. If the schedule held 11 delays, 10
        // failures would let the 11th attempt succeed, while 11 would use up every attempt and
        // close.
        hub().failNegotiate(failures);
        const qint64 lostAt = hub().elapsedMs();
        hub().drop();
        const int attempts = int(timing.reconnectDelays.size());
        // The wait allows the whole schedule plus a 3000 ms margin for whichever signal ends it.
        QTRY_VERIFY_WITH_TIMEOUT(closed.size() + reconnected.size() == 1, int(sumOfDelays(timing)) + 3000);
        const QList<HubNegotiation> seen = hub().negotiations();
        QCOMPARE(seen.size(), std::min(failures + 1, attempts));
        qint64 previous = lostAt;
        for (int i = 0; i < seen.size(); ++i) {
            // The first gap is measured from the drop and each later gap from the previous
            // negotiate; a delay of 20 accepts gaps from 20 to 220.
            const qint64 waited = seen[i].atMs - previous;
            const qint64 delay = timing.reconnectDelays[i].count();
            QVERIFY2(waited >= delay && waited <= delay + 200,
                qPrintable(QStringLiteral("attempt %1 after %2 ms, delay %3").arg(i + 1).arg(waited).arg(delay)));
            previous = seen[i].atMs;
        }
        if (failures < attempts) {
            QCOMPARE(reconnected.size(), 1);
            QCOMPARE(c.stateName(), QStringLiteral("Connected"));
        } else {
            QCOMPARE(closed.size(), 1);
            // Giving up cannot come before every delay has elapsed.
            QVERIFY(hub().elapsedMs() - lostAt >= sumOfDelays(timing));
            QCOMPARE(c.stateName(), QStringLiteral("Disconnected"));
            // Proves that no attempt follows the last.
            QTest::qWait(300);
            QCOMPARE(hub().negotiations().size(), attempts);
        }
    }

    void survivesRandomDrops()
    {
        const HubConnection::Timing timing = scaledTiming(20);
        HubConnection& c = started();
        QSignalSpy reconnected(&c, &HubConnection::reconnected);
        // A fixed seed makes the 20 drop intervals the same on every run.
        QRandomGenerator random(20261215);
        for (int drop = 1; drop <= 20; ++drop) {
            QTest::qWait(int(random.bounded(5, 120)));
            // Records are cleared before each drop, so negotiations holds only this reconnect's
            // attempts; there must be exactly one, at the first delay.
            hub().clearRecords();
            const qint64 lostAt = hub().elapsedMs();
            hub().drop();
            QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), drop, 3000);
            const QList<HubNegotiation> seen = hub().negotiations();
            QCOMPARE(seen.size(), 1);
            const qint64 waited = seen[0].atMs - lostAt;
            QVERIFY2(waited >= timing.reconnectDelays[0].count() && waited <= timing.reconnectDelays[0].count() + 200,
                qPrintable(QString::number(waited)));
            QCOMPARE(c.stateName(), QStringLiteral("Connected"));
        }
        // After 20 reconnects, exactly one socket stays open on the hub.
        QCOMPARE(hub().openConnections(paymentHub), 1);
    }

    void burstIsHandledOnceInOrder_data()
    {
        addFramingRows();
    }

    // All 1000 invocations, sent in one burst under each framing row, must reach the handler
    // exactly once and in order; the 60 s limit allows for slow framings.
    void burstIsHandledOnceInOrder()
    {
        QFETCH(FakeHub::Framing, framing);
        HubConnection& c = started();
        QList<int> seen;
        c.on(QStringLiteral("Numbered"), &seen, [&seen](const Json& arguments) { seen.append(arguments[0].get<int>()); });
        QList<Json> records;
        for (int i = 0; i < 1000; ++i) {
            Json record = Json::object();
            record["type"] = 1;
            record["target"] = "Numbered";
            record["arguments"] = Json::array({ i });
            records.append(record);
        }
        hub().framing = framing;
        hub().sendRecords(paymentHub, records);
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1000, 60000);
        for (int i = 0; i < 1000; ++i)
            QCOMPARE(seen[i], i);
    }
};


KELVARO_TEST(TestHubConnection)

#include "tst_hubConnection.moc"
