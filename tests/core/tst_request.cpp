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

class TestRequest : public QObject
{
    Q_OBJECT

    FakeBackend* api = nullptr;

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
        HttpClient& client = Connection::instance().req();
        client.connectTimeout = 30000ms;
        client.receiveTimeout = 30000ms;
    }

    void myUrlBuildsBaseWithQuestionMark()
    {
        BuildSettings::instance().apiHost = QStringLiteral("api.example");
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
        QTest::newRow("success, null data") << QByteArray(R"({"status":true,"message":"","data":null})") << true << 200 << "";
        QTest::newRow("server refusal") << QByteArray(R"({"status":false,"message":"Алдаа"})") << false << 200 << "Алдаа";
        QTest::newRow("error text dropped") << QByteArray(R"({"status":true,"error":"x","message":"ok"})") << true << 200 << "ok";
        QTest::newRow("no message") << QByteArray(R"({"status":true})") << true << 200 << "";
        QTest::newRow("error is a number") << QByteArray(R"({"status":true,"error":5})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("status missing") << QByteArray(R"({"message":"m"})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("status is text") << QByteArray(R"({"status":"true"})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("message is a list") << QByteArray(R"({"status":true,"message":[]})") << false << 0 << "The reply is not a valid result envelope";
        QTest::newRow("body is a list") << QByteArray(R"([{"status":true}])") << false << 0 << "The reply is not a JSON object";
        QTest::newRow("body is text") << QByteArray(R"("status")") << false << 0 << "The reply is not a JSON object";
        QTest::newRow("body is cut JSON") << QByteArray(R"({"status":tr)") << false << 0 << "The reply is not a JSON object";
    }

    void envelopeOfReply()
    {
        QFETCH(QByteArray, body);
        FakeResponse response;
        response.body = body;
        api->on("GET", "member", response);
        const MyResult result = call(QStringLiteral("member"));
        QFETCH(bool, status);
        QFETCH(int, code);
        QFETCH(QString, message);
        QCOMPARE(result.status, status);
        QCOMPARE(result.code, code);
        QCOMPARE(result.message, message);
    }
};

KELVARO_TEST(TestRequest)
#include "tst_request.moc"
