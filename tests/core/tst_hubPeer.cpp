/*
 * Runs the JavaScript client from the peer directory under node against the fake hub, driving it
 * through its output lines and stdin commands. It then runs HubConnection on the same hub and
 * compares the records each side sent. The node output is split into lines as it arrives, and
 * expect scans them from a cursor that only moves forward, so each call uses up the lines up to
 * and including its match. Records are gathered per client by connection id, and the comparison
 * covers the first record, the first ping and close records, and the Echo and JoinPayment
 * invocations.
 */
#include "core/hubConnection.h"
#include "fakes/hubServer.h"
#include "fakes/testEnvironment.h"
#include "testRegistry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

static const QString peerHub = QStringLiteral("paymentHub");

static QString peerDir()
{
    return QStringLiteral(KELVARO_HUB_PEER_DIR);
}

static QString nodeProgram()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    // Falls back to nodejs, and gives an empty string if neither is found on PATH.
    return node.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("nodejs")) : node;
}

// Returns the sorted key names, so key sets compare regardless of member order.
static QStringList keysOf(const Json& record)
{
    QStringList keys;
    for (auto it = record.begin(); it != record.end(); ++it)
        keys.append(QString::fromStdString(it.key()));
    keys.sort();
    return keys;
}

// The official JavaScript client (tests/fakes/hubPeer) against the fake hub,
// and our frames beside its frames.
static const char peerPushedText[] = R"([1,"x"])";

class TestHubPeer : public QObject
{
    Q_OBJECT

    QProcess node;
    QStringList lines;
    // Index of the next line expect will examine.
    qsizetype read = 0;

    // Waits for the next line starting with prefix; gives the rest of it.
    std::optional<QString> expect(const QString& prefix, int timeoutMs = 5000)
    {
        std::optional<QString> found;
        const bool arrived = QTest::qWaitFor([&] {
            for (; read < lines.size(); ++read) {
                if (lines[read].startsWith(prefix)) {
                    // read++ uses up the matched line, so the next expect starts after it.
                    found = lines[read++].mid(prefix.size());
                    return true;
                }
            }
            return false;
        }, timeoutMs);
        // On time-out the whole output goes to the log, and nullopt is returned.
        if (!arrived)
            qWarning("peer said: %s", qPrintable(lines.join(u'|')));
        return found;
    }

    // Keeps only records sent by clients whose connection ids are listed, in the hub's order.
    QList<HubRecord> recordsOf(const FakeHub& hub, const QStringList& connectionIds) const
    {
        QList<HubRecord> found;
        for (const HubRecord& record : hub.records())
            if (record.fromClient && connectionIds.contains(record.connectionId))
                found.append(record);
        return found;
    }

    // An empty target matches any target; the returned pointer is valid only while records lives.
    static const HubRecord* firstOf(const QList<HubRecord>& records, int type, const QString& target = QString())
    {
        for (const HubRecord& record : records)
            if (record.type() == type && (target.isEmpty() || record.target() == target))
                return &record;
        return nullptr;
    }

private Q_SLOTS:
    void officialClientAndOursSpeakTheSameProtocol()
    {
        HubServer server;
        QVERIFY(server.listen());
        FakeHub& hub = server.hub;
        hub.setPingInterval(100ms);

        const QString program = nodeProgram();
        QVERIFY2(!program.isEmpty(), "node is not installed: run scripts/setup.sh");
        QVERIFY2(QFile::exists(peerDir() + QStringLiteral("/node_modules/@microsoft/signalr/package.json")),
            "the peer's package is missing: run scripts/setup.sh (npm ci in tests/fakes/hubPeer)");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets node accept the fake server's TLS certificate through the extra CA file.
        environment.insert(QStringLiteral("NODE_EXTRA_CA_CERTS"), TestEnvironment::caFile());
        node.setProcessEnvironment(environment);
        // The peer's stderr goes straight to the test output.
        node.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        connect(&node, &QProcess::readyReadStandardOutput, this, [this] {
            while (node.canReadLine())
                lines.append(QString::fromUtf8(node.readLine()).trimmed());
        });
        // Runs the peer script with the hub's https URL as its argument.
        node.start(program, { peerDir() + QStringLiteral("/peer.js"), QStringLiteral("https://") + server.api.host() + u'/' + peerHub });

        const std::optional<QString> first = expect(QStringLiteral("connected "), 15000);
        QVERIFY(first);
        // Grows with each id the peer reports, because reconnects and restarts bring new
        // connection ids.
        QStringList peerIds { *first };
        QCOMPARE(expect(QStringLiteral("echo ")), QStringLiteral("привет"));
        QVERIFY(expect(QStringLiteral("joined")));

        hub.push(peerHub, QStringLiteral("sale-1"), QStringLiteral("OnPaymentChanged"), Json::array({ 1, "x" }));
        QCOMPARE(expect(QStringLiteral("pushed ")), QString::fromUtf8(peerPushedText));

        // Its server time-out is 1 s: the hub's pings keep it, its own reach the hub.
        QTest::qWait(1500);
        QVERIFY(!lines.contains(QStringLiteral("reconnecting")));
        QVERIFY(firstOf(recordsOf(hub, peerIds), 6));

        // A close record that allows reconnect must make the peer reconnect under a new id.
        hub.close(true, QStringLiteral("Restart"));
        QVERIFY(expect(QStringLiteral("reconnecting")));
        const std::optional<QString> again = expect(QStringLiteral("reconnected "));
        QVERIFY(again);
        peerIds.append(*again);

        hub.close(false, QStringLiteral("Bye"));
        const std::optional<QString> closed = expect(QStringLiteral("closed "));
        QVERIFY(closed);
        QVERIFY2(closed->contains(QStringLiteral("Bye")), qPrintable(*closed));
        // After the final close, no reconnecting line may follow the closed line.
        QVERIFY(!lines.mid(read).contains(QStringLiteral("reconnecting")));

        hub.clearRecords();
        // Lines sent on stdin drive the peer's own start and stop.
        node.write("start\n");
        const std::optional<QString> third = expect(QStringLiteral("connected "));
        QVERIFY(third);
        peerIds.append(*third);
        QVERIFY(expect(QStringLiteral("joined")));
        node.write("stop\n");
        QVERIFY(expect(QStringLiteral("stopped")));
        // It may have ended already while its last line was read.
        QVERIFY(node.state() == QProcess::NotRunning || node.waitForFinished(5000));
        QCOMPARE(node.exitStatus(), QProcess::NormalExit);
        QTRY_COMPARE(hub.closeCodes(), QList<int>({ 1000 }));
        // Taken after stop, so the peer's close record is included.
        const QList<HubRecord> theirs = recordsOf(hub, peerIds);

        // Ours, on the same hub.
        hub.clearRecords();
        // Divisor 75 makes its keep-alive ping arrive soon, and the wait below depends on that.
        HubConnection ours(QStringLiteral("/paymentHub"), scaledTiming(75));
        QVERIFY(QCoro::waitFor(ours.start()));
        QVERIFY(QCoro::waitFor(ours.invoke(QStringLiteral("Echo"), Json::array({ "привет" }))).ok);
        QVERIFY(QCoro::waitFor(ours.invoke(QStringLiteral("JoinPayment"), Json::array({ "sale-1" }))).ok);
        QTRY_VERIFY(!hub.clientRecords(6).isEmpty());
        ours.stop();
        QTRY_COMPARE(hub.closeCodes(), QList<int>({ 1000 }));
        const QList<HubRecord> mine = recordsOf(hub, { ours.connectionId() });

        // The first records, compared byte for byte, must match.
        QCOMPARE(JsonText::dump(mine[0].record), JsonText::dump(theirs[0].record));
        for (const int type : { 6, 7 }) {
            QVERIFY(firstOf(theirs, type) && firstOf(mine, type));
            QCOMPARE(JsonText::dump(firstOf(mine, type)->record), JsonText::dump(firstOf(theirs, type)->record));
        }
        for (const QString& target : { QStringLiteral("Echo"), QStringLiteral("JoinPayment") }) {
            const HubRecord* their = firstOf(theirs, 1, target);
            const HubRecord* my = firstOf(mine, 1, target);
            QVERIFY(their && my);
            QStringList theirKeys = keysOf(their->record);
            // Only the peer's invocations carry streamIds; apart from that key, the key sets and
            // the arguments must match.
            theirKeys.removeOne(QStringLiteral("streamIds"));
            QCOMPARE(keysOf(my->record), theirKeys);
            QCOMPARE(my->arguments(), their->arguments());
        }
    }
};

KELVARO_TEST(TestHubPeer)

#include "tst_hubPeer.moc"
