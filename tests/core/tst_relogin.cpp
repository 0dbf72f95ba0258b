/*
 * Drives Utils::get against a FakeBackend to check what a 401 reply does. init points the api host
 * at a TLS fake server and swaps openSignIn and restartShell for counters, so tests can see
 * whether the app would show a sign-in page or restart its shell. The fake counts requests per
 * path, so each test checks how many token and branch calls a case costs. cleanup deletes the
 * backend, sets the platform back to Linux, and clears the stored member, phone, password and
 * in-memory token.
 */
#include "core/buildSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "models/member.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QTest>

// A 401 signs in again with the saved phone and password and repeats once.
class TestRelogin : public QObject
{
    Q_OBJECT

    FakeBackend* api = nullptr;
    // Counts calls of the swapped-in openSignIn.
    int signInOpened = 0;
    // Counts calls of the swapped-in restartShell.
    int shellRestarted = 0;

    // Stores a member with a phone and password through Credentials::replace, plus an old token.
    // These are the credentials that a silent sign-in posts.
    void signedInMember()
    {
        Member member;
        member.id = QStringLiteral("m1");
        member.name = QStringLiteral("Бат");
        member.phone = QStringLiteral("99112233");
        member.password = QStringLiteral("Secret12");
        QCoro::waitFor(Member::set(member, Member::Credentials::replace));
        Member::setToken(QStringLiteral("old-token"));
    }

    void tokenReplies(const QString& token)
    {
        // Every later POST to token replies with this access token.
        api->replace("POST", "token", FakeResponse::json(Json { { "access_token", JsonText::toStd(token) } }));
    }

    MyResult callBranch(bool returnError = false)
    {
        // Waits for the coroutine to finish. With returnError set to true, a 401 is returned as it
        // is.
        return QCoro::waitFor(Utils::get(QStringLiteral("branch"), QString(), returnError));
    }

private Q_SLOTS:
    void init()
    {
        api = new FakeBackend(this);
        // The backend is fresh for each test, so request counts start at zero.
        QVERIFY(api->listenTls());
        BuildSettings::instance().apiHost = api->host();
        signInOpened = 0;
        shellRestarted = 0;
        // The coroutine ends at once, so the 401 path goes on without a real page.
        Utils::openSignIn = [this]() -> QCoro::Task<void> {
            ++signInOpened;
            co_return;
        };
        Utils::restartShell = [this] { ++shellRestarted; };
    }

    void cleanup()
    {
        delete api;
        Platform::set(PlatformKind::linux);
        Preferences::instance().remove(QStringLiteral("member"));
        Preferences::instance().remove(QStringLiteral("phone"));
        Preferences::instance().remove(QStringLiteral("password"));
        Utils::token.clear();
    }

    void repeatAfterSilentSignIn()
    {
        signedInMember();
        tokenReplies(QStringLiteral("new-token"));
        // The 401 stops only when the request carries the token the sign-in got, so the first
        // branch call fails and the repeat succeeds.
        api->replace("GET", "branch", [](const FakeRequest& r) {
            if (r.header("Authorization") == "Bearer new-token")
                return FakeResponse::envelope(Json { { "id", "b1" } }, true, QStringLiteral("ok"));
            FakeResponse unauthorized;
            unauthorized.status = 401;
            return unauthorized;
        });
        const MyResult result = callBranch();
        QCOMPARE(result.status, true);
        QCOMPARE(result.message, QStringLiteral("ok"));
        // One token request and two branch calls: the first one gets the 401, and then the repeat
        // succeeds.
        QCOMPARE(api->count(QStringLiteral("token")), 1);
        QCOMPARE(api->count(QStringLiteral("branch")), 2);
        const FakeRequest token = api->requests(QStringLiteral("token")).first();
        // The token request posts the saved phone as username and the saved password as form
        // fields.
        QCOMPARE(token.formValue(QStringLiteral("username")), QStringLiteral("99112233"));
        QCOMPARE(token.formValue(QStringLiteral("password")), QStringLiteral("Secret12"));
        QCOMPARE(Utils::token, QStringLiteral("new-token"));
        // The new token is kept both in memory and in preferences.
        QCOMPARE(Preferences::instance().text(QStringLiteral("token")), QStringLiteral("new-token"));
    }

    void persistent401CostsTwoTokenRequests()
    {
        signedInMember();
        tokenReplies(QStringLiteral("new-token"));
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "branch", unauthorized);
        // The repeat's 401 starts a second token request but no third branch call, and the status
        // text comes back.
        QCOMPARE(callBranch().message, QStringLiteral("Http status error [401]"));
        QCOMPARE(api->count(QStringLiteral("token")), 2);
        QCOMPARE(api->count(QStringLiteral("branch")), 2);
        // With saved credentials, neither the sign-in page nor a shell restart happens.
        QCOMPARE(signInOpened + shellRestarted, 0);
    }

    void refusedTokenRequestGivesItsMessage()
    {
        signedInMember();
        // A 400 reply with error_description refuses the sign-in.
        api->replace("POST", "token", FakeResponse::json(Json { { "error_description", "Нууц үг буруу" } }, 400));
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "branch", unauthorized);
        const MyResult result = callBranch();
        QCOMPARE(result.message, QStringLiteral("Нууц үг буруу"));
        // After a refused sign-in the request is not repeated, and the old token stays.
        QCOMPARE(api->count(QStringLiteral("branch")), 1);
        QCOMPARE(Utils::token, QStringLiteral("old-token"));
    }

    void returnErrorSkipsTheSignIn()
    {
        signedInMember();
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "branch", unauthorized);
        QCOMPARE(callBranch(true).message, QStringLiteral("Http status error [401]"));
        // returnError skips the sign-in, so no token request is made.
        QCOMPARE(api->count(QStringLiteral("token")), 0);
        QCOMPARE(signInOpened + shellRestarted, 0);
    }

    void withoutCredentials_data()
    {
        QTest::addColumn<bool>("mobile");
        QTest::addColumn<bool>("storedMember");
        // Each row gives the platform kind and whether a member without a password is stored.
        QTest::newRow("phone, never signed in") << true << false;
        QTest::newRow("desktop, never signed in") << false << false;
        QTest::newRow("phone, member but no password") << true << true;
    }

    void withoutCredentials()
    {
        QFETCH(bool, mobile);
        QFETCH(bool, storedMember);
        // Android counts as mobile here, and Linux as desktop.
        Platform::set(mobile ? PlatformKind::android : PlatformKind::linux);
        if (storedMember) {
            Member member;
            member.id = QStringLiteral("m1");
            QCoro::waitFor(Member::set(member, Member::Credentials::replace));
            Member::setToken(QStringLiteral("old-token"));
        }
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "branch", unauthorized);
        QCOMPARE(callBranch().message, QStringLiteral("Http status error [401]"));
        // Without credentials, a phone opens the sign-in page and a desktop restarts the shell;
        // neither posts to token.
        QCOMPARE(signInOpened, mobile ? 1 : 0);
        QCOMPARE(shellRestarted, mobile ? 0 : 1);
        QCOMPARE(api->count(QStringLiteral("token")), 0);
    }

    void shortStoredMemberRemovesTheSession()
    {
        Platform::set(PlatformKind::android);
        // The stored member is a list of eight texts, and the test expects it to be removed along
        // with the session.
        Preferences::instance().setTextList(QStringLiteral("member"), QStringList(8, QStringLiteral("x")));
        Member::setToken(QStringLiteral("old-token"));
        bool emptiedBeforeSignIn = false;
        // This runs when sign-in opens, so it records whether the token and member were already
        // emptied by then.
        Utils::openSignIn = [&]() -> QCoro::Task<void> {
            emptiedBeforeSignIn = Utils::token.isEmpty() && Preferences::instance().textList(QStringLiteral("member"))->isEmpty();
            co_return;
        };
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "branch", unauthorized);
        callBranch();
        QVERIFY(emptiedBeforeSignIn);
        // The token preference is empty afterwards as well.
        QCOMPARE(Preferences::instance().text(QStringLiteral("token")), QString());
    }

    void overlappingCallsEachSignIn()
    {
        signedInMember();
        tokenReplies(QStringLiteral("new-token"));
        api->replace("GET", "branch", [](const FakeRequest& r) {
            FakeResponse unauthorized;
            unauthorized.status = 401;
            // The default envelope counts as success here, as the status checks below show.
            return r.header("Authorization") == "Bearer new-token" ? FakeResponse::envelope() : unauthorized;
        });
        // Both calls start before either is waited on, so both meet the 401 with the old token.
        auto first = Utils::get(QStringLiteral("branch"));
        auto second = Utils::get(QStringLiteral("branch"));
        QCOMPARE(QCoro::waitFor(std::move(first)).status, true);
        QCOMPARE(QCoro::waitFor(std::move(second)).status, true);
        // Each call signs in on its own, so no token request is shared.
        QCOMPARE(api->count(QStringLiteral("token")), 2);
    }
};

KELVARO_TEST(TestRelogin)
#include "tst_relogin.moc"
