/*
 * Runs the member token request, credential replacement, PIN check and branch key request against
 * a TLS FakeBackend while every Qt message is captured. It then checks that the debug text names
 * the PIN request path but holds none of the secrets, no "pin=" text and not the local host name.
 * The PIN check answers 401 once and the key request fails, so error replies are logged during the
 * run too.
 */
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "models/member.h"
#include "testRegistry.h"

#include <QTest>

// Kept at file scope because qInstallMessageHandler takes a plain function pointer, which cannot
// capture the test's state.
static QStringList capturedLines;

static void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedLines.append(message);
}

// The debug console never carries a token, password, PIN or key.
class TestDiagnostics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secretsStayOutOfTheDebugOutput()
    {
        FakeBackend api;
        QVERIFY(api.listenTls());
        BuildSettings::instance().apiHost = api.host();
        const QString password = QStringLiteral("Pw-Secret-77");
        const QString firstToken = QStringLiteral("tok-first-123");
        const QString secondToken = QStringLiteral("tok-second-456");
        const QString pin = QStringLiteral("908172");
        const QString key = QStringLiteral("branch-key-5566");

        int tokenCalls = 0;
        // The first token request returns firstToken and every later one returns secondToken, so
        // both tokens can be searched for in the output.
        api.replace("POST", "token", [&](const FakeRequest&) {
            return FakeResponse::json(Json { { "access_token", JsonText::toStd(++tokenCalls == 1 ? firstToken : secondToken) } });
        });
        bool expired = true;
        api.replace("GET", "branch/member/pin/verify", [&](const FakeRequest&) {
            FakeResponse unauthorized;
            unauthorized.status = 401;
            // std::exchange returns true and clears expired on the first call only, so the first
            // PIN check gets a 401 and any later one gets a normal envelope.
            return std::exchange(expired, false) ? unauthorized : FakeResponse::envelope();
        });
        api.replace("GET", "member/branch/member/key", FakeResponse::failure(QStringLiteral("no")));

        capturedLines.clear();
        // The previous handler is saved and put back before any check, so QTest's own failure
        // messages are not swallowed into capturedLines.
        const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
        Member member;
        member.id = QStringLiteral("m1");
        member.phone = QStringLiteral("99112233");
        member.password = password;
        QCoro::waitFor(Member::requestToken(member.phone, password));
        QCoro::waitFor(Member::set(member, Member::Credentials::replace));
        QCoro::waitFor(Member::requestBranchMemberPinVerify(pin));
        QCoro::waitFor(Member::requestBranchMemberKey(key));
        qInstallMessageHandler(previous);

        // Exactly two token requests are expected across the four calls.
        QCOMPARE(tokenCalls, 2);
        const QString output = capturedLines.join(u'\n');
        QVERIFY(output.contains(QStringLiteral("/branch/member/pin/verify")));
        // Each secret is checked on its own and passed as the failure message, so a failure names
        // which one leaked.
        for (const QString& secret : { password, firstToken, secondToken, pin, key })
            QVERIFY2(!output.contains(secret), qPrintable(secret));
        // Neither a pin= parameter nor the local backend's host may appear, even though the
        // request path itself must.
        QVERIFY(!output.contains(QStringLiteral("pin=")));
        QVERIFY(!output.contains(QStringLiteral("localhost")));
    }
};

KELVARO_TEST(TestDiagnostics)
#include "tst_diagnostics.moc"
