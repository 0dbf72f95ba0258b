/*
 * Checks Utils::request and its helpers against a FakeBackend on TLS and a SilentServer. It covers
 * the URL that myUrl builds, how a reply body becomes a MyResult, and what message each failed
 * status, timeout or transport fault gives. It also checks which headers go to the api host and
 * which do not. init points the api host at a fresh fake for each test, and tests that shorten the
 * shared client's timeouts rely on cleanup to set both back to 30 s. The code is 200 only for a
 * reply read as a valid envelope, and 0 in every failure shown.
 */
#include "core/buildSettings.h"
#include "core/connection.h"
#include "core/httpClient.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/silentServer.h"
#include "testRegistry.h"

#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// Lets FakeResponse be a QTest data column in failedReplies_data.
Q_DECLARE_METATYPE(FakeResponse)

class TestRequest : public QObject
{
    Q_OBJECT

    FakeBackend* api = nullptr;

    // Builds the URL with myUrl on the api host and waits for the reply.
    MyResult call(const QString& path, std::optional<Json> data = std::nullopt, HttpRequestType type = HttpRequestType::get,
        bool returnError = false)
    {
        return QCoro::waitFor(Utils::request(myUrl(path), data, type, returnError));
    }

private Q_SLOTS:
    void init()
    {
        api = new FakeBackend(this);
        QVERIFY(api->listenTls());
        BuildSettings::instance().apiHost = api->host();
    }

    void cleanup()
    {
        delete api;
        // The client is shared through Connection, so timeouts set in one test would otherwise
        // carry over to the next.
        HttpClient& client = Connection::instance().req();
        client.connectTimeout = 30000ms;
        client.receiveTimeout = 30000ms;
    }

    void myUrlBuildsBaseWithQuestionMark()
    {
        BuildSettings::instance().apiHost = QStringLiteral("api.example");
        // An empty query still ends the URL in "?".
        QCOMPARE(myUrl(QStringLiteral("member")), QStringLiteral("https://api.example/member?"));
        QCOMPARE(myUrl(QStringLiteral("notification/update/read"), QStringLiteral("id=5")),
            QStringLiteral("https://api.example/notification/update/read?id=5"));
    }

    void envelopeOfReply_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("status");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // A valid envelope needs a boolean status. A message, if present, must be text, and an
        // error, if present, must be text and is not shown.
        QTest::newRow("success, null data") << QByteArray(R"({"status":true,"message":"","data":null})") << true << 200 << "";
        QTest::newRow("server refusal") << QByteArray(R"({"status":false,"message":"Алдаа"})") << false << 200 << "Алдаа";
        QTest::newRow("error text dropped") << QByteArray(R"({"status":true,"error":"x","message":"ok"})") << true << 200 << "ok";
        QTest::newRow("no message") << QByteArray(R"({"status":true})") << true << 200 << "";
        // A field of the wrong type makes the whole envelope invalid, even when status is true.
        QTest::newRow("error is a number") << QByteArray(R"({"status":true,"error":5})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("status missing") << QByteArray(R"({"message":"m"})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("status is text") << QByteArray(R"({"status":"true"})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("message is a list") << QByteArray(R"({"status":true,"message":[]})") << false << 0 << "The reply is not a valid result envelope";
        // A body that parses to something other than an object, or does not parse at all, gives a
        // different message from a bad envelope.
        QTest::newRow("body is a list") << QByteArray(R"([{"status":true}])") << false << 0 << "The reply is not a JSON object";
        QTest::newRow("body is text") << QByteArray(R"("status")") << false << 0 << "The reply is not a JSON object";
        QTest::newRow("body is cut JSON") << QByteArray(R"({"status":tr)") << false << 0 << "The reply is not a JSON object";
    }

    void envelopeOfReply()
    {
        QFETCH(QByteArray, body);
        FakeResponse response;
        response.body = body;
        // The body is served with no status set on the response.
        api->replace("GET", "member", response);
        const MyResult result = call(QStringLiteral("member"));
        QFETCH(bool, status);
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(result.status, status);
        QCOMPARE(result.code, code);
        QCOMPARE(result.message, message);
    }

    void failedReplies_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<QString>("message");
        FakeResponse created;
        created.status = 201;
        created.reason = "Made It";
        FakeResponse noContent;
        noContent.status = 204;
        // The body is a valid envelope, yet the reply still fails on its 500 status.
        FakeResponse serverError = FakeResponse::envelope(nullptr, false, QStringLiteral("boom"));
        serverError.status = 500;
        FakeResponse notFound;
        notFound.status = 404;
        // Only 200 is read. A 201 gives its reason phrase, a 204 gives its standard reason, and
        // error statuses give "Http status error" with the number.
        QTest::newRow("201 gives its reason phrase") << created << "Made It";
        QTest::newRow("204 gives No Content") << noContent << "No Content";
        QTest::newRow("500 gives the status text") << serverError << "Http status error [500]";
        QTest::newRow("404 gives the status text") << notFound << "Http status error [404]";
    }

    void failedReplies()
    {
        QFETCH(FakeResponse, response);
        QFETCH(QString, message);
        api->replace("GET", "branch", response);
        const MyResult result = call(QStringLiteral("branch"));
        QCOMPARE(result.status, false);
        QCOMPARE(result.code, 0);
        QCOMPARE(result.message, message);
    }

    void receiveTimeoutIsToldApart()
    {
        // The timeout is 300 ms so that a hung reply fails fast. This message has no space before
        // the bracket, unlike the connect timeout's.
        Connection::instance().req().receiveTimeout = 300ms;
        api->replace("GET", "branch", FakeResponse::hung());
        QCOMPARE(call(QStringLiteral("branch")).message, QStringLiteral("Receiving data timeout[300ms]"));
    }

    void connectTimeoutIsToldApart()
    {
        // The held server keeps the connection without answering, which the client reports as a
        // connect timeout rather than a receive one.
        SilentServer silent(SilentServer::hold);
        QVERIFY(silent.start());
        BuildSettings::instance().apiHost = silent.host();
        Connection::instance().req().connectTimeout = 300ms;
        QCOMPARE(call(QStringLiteral("branch")).message, QStringLiteral("Connecting timed out [300ms]"));
    }

    void transportFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("connection cut mid-request") << 0;
        QTest::newRow("peer closes before TLS") << 1;
        QTest::newRow("certificate from another CA") << 2;
    }

    void transportFailures()
    {
        QFETCH(int, kind);
        // Both servers are declared outside the branches so that they stay alive through the call.
        SilentServer silent(SilentServer::cut);
        FakeBackend otherCa;
        // Kind 0 closes the connection mid-request, kind 1 cuts it before TLS, and kind 2 serves a
        // certificate from another CA.
        if (kind == 0) {
            api->replace("GET", "branch", FakeResponse::closed());
        } else if (kind == 1) {
            QVERIFY(silent.start());
            BuildSettings::instance().apiHost = silent.host();
        } else {
            QVERIFY(otherCa.listenTls(0, FakeBackend::Certificate::otherCa));
            otherCa.replace("GET", "branch", FakeResponse::envelope());
            BuildSettings::instance().apiHost = otherCa.host();
        }
        const MyResult result = call(QStringLiteral("branch"));
        QCOMPARE(result.status, false);
        QCOMPARE(result.code, 0);
        QVERIFY(!result.message.isEmpty());
        // Transport faults give the transport's own message, never the HTTP status text.
        QVERIFY(!result.message.startsWith(QStringLiteral("Http status error")));
        // No request reaches the other-CA server, so its certificate is refused before anything is
        // sent.
        if (kind == 2)
            QCOMPARE(otherCa.requests().size(), 0);
    }

    void unknownHostAsksToCheckTheConnection()
    {
        // Names under .invalid never resolve, so the lookup fails.
        BuildSettings::instance().apiHost = QStringLiteral("no-such-host.invalid");
        QCOMPARE(call(QStringLiteral("branch")).message, QStringLiteral("Check your internet connection"));
    }

    void apiHostGetsExactlyTokenAndLanguage()
    {
        Utils::token = QStringLiteral("tok-1");
        Utils::language = QStringLiteral("en");
        api->replace("POST", "member/sale/create", FakeResponse::envelope());
        call(QStringLiteral("member/sale/create"), Json { { "a", 1 } }, HttpRequestType::post);
        const FakeRequest seen = api->requests().last();
        QCOMPARE(seen.method, QByteArray("POST"));
        QCOMPARE(seen.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(seen.header("lang"), QByteArray("en"));
        QCOMPARE(seen.header("Content-Type"), QByteArray("application/json"));
        // The body is sent as compact JSON.
        QCOMPARE(seen.body, QByteArray(R"({"a":1})"));

        Utils::token.clear();
        // With the token cleared, the header is still sent.
        call(QStringLiteral("member/sale/create"), Json::object(), HttpRequestType::post);
        // The server trims the blank behind "Bearer" as HTTP allows.
        QCOMPARE(api->requests().last().header("Authorization"), QByteArray("Bearer"));
    }

    void otherHostGetsNoTokenNorLanguage()
    {
        Utils::token = QStringLiteral("tok-1");
        FakeBackend other;
        QVERIFY(other.listenTls());
        other.replace("GET", "info", FakeResponse::envelope());
        // A full URL on a port other than the api host's.
        QCoro::waitFor(Utils::request(QStringLiteral("https://127.0.0.1:%1/info?regno=1").arg(other.port())));
        QCOMPARE(other.requests().size(), 1);
        // The token and language go only to the api host, while the JSON content type goes
        // everywhere.
        QVERIFY(!other.requests().last().hasHeader("Authorization"));
        QVERIFY(!other.requests().last().hasHeader("lang"));
        QCOMPARE(other.requests().last().header("Content-Type"), QByteArray("application/json"));
    }

    void deleteAndQueryValuesTravelIntact()
    {
        api->replace("DELETE", "member", FakeResponse::envelope());
        QCOMPARE(QCoro::waitFor(Utils::del(QStringLiteral("member"))).status, true);
        api->replace("GET", "member/name/update", FakeResponse::envelope());
        const QString value = QStringLiteral("Ab1+&=%x Бат");
        // Utils::query encodes +, &, =, % and spaces, so the server reads each value back
        // unchanged.
        QCoro::waitFor(Utils::get(QStringLiteral("member/name/update"), Utils::query({ { "name", value }, { "b", QStringLiteral("2") } })));
        const FakeRequest seen = api->requests().last();
        QCOMPARE(seen.queryValue(QStringLiteral("name")), value);
        QCOMPARE(seen.queryValue(QStringLiteral("b")), QStringLiteral("2"));
    }
};

KELVARO_TEST(TestRequest)
#include "tst_request.moc"
