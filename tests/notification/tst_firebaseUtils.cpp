/*
 * Checks how push topics follow the signed-in member, using a recording push service that logs
 * each subscribe and unsubscribe call as "action:topic". FirebaseUtils keeps shared static state
 * (token, member id, subscribed topic), so init first drops any topic left from an earlier test
 * and then clears that state. The subscription tests call set after changing memberId, and cover
 * repeats, member changes, refusals, a missing token and overlapping tasks. The pop-up rule feeds
 * raw message bytes to onMessage and counts what a recording local notifier shows on each
 * platform.
 */
#include "fakes/recordingLocalNotifier.h"
#include "fakes/recordingPushService.h"
#include "notification/firebaseUtils.h"
#include "platform/platform.h"
#include "testRegistry.h"

#include <QTest>
#include <qcoro/qcorotask.h>

using namespace std::chrono_literals;

// Registers PlatformKind as a metatype so it can be used as a test data column.
Q_DECLARE_METATYPE(PlatformKind)

class TestFirebaseUtils : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingPushService> push;

    // Sets the member first, because set subscribes to whichever member is current when it runs.
    static void subscribe(const QString& member)
    {
        FirebaseUtils::memberId = member;
        QCoro::waitFor(FirebaseUtils::set());
    }

private Q_SLOTS:
    void init()
    {
        push = std::make_unique<RecordingPushService>();
        // The unsubscribe runs before the fields are cleared so it can still drop an earlier
        // topic; the call log is cleared afterwards so that call is not counted in the test.
        QCoro::waitFor(FirebaseUtils::unsubscribe());
        FirebaseUtils::fcmToken.clear();
        FirebaseUtils::memberId.clear();
        push->calls.clear();
    }

    void cleanup()
    {
        push.reset();
        // Platform is global, so each test ends back on Linux.
        Platform::set(PlatformKind::linux);
    }

    void subscribesTheMemberOnce()
    {
        subscribe(QStringLiteral("member-a"));
        // A second set for the same member makes no new call, and the token is requested only once
        // and kept in fcmToken.
        subscribe(QStringLiteral("member-a"));
        QCOMPARE(push->calls, QStringList({ "subscribe:member-a" }));
        QCOMPARE(push->tokenRequests, 1);
        QCOMPARE(FirebaseUtils::fcmToken, QStringLiteral("device-token"));
        QVERIFY(FirebaseUtils::isSubscribed());
    }

    void newMemberDropsTheOldTopicFirst()
    {
        subscribe(QStringLiteral("member-a"));
        subscribe(QStringLiteral("member-b"));
        // The old topic is dropped before the new one is subscribed, and a later unsubscribe drops
        // the new topic.
        QCOMPARE(push->calls, QStringList({ "subscribe:member-a", "unsubscribe:member-a", "subscribe:member-b" }));
        QCOMPARE(FirebaseUtils::subscribedTopic(), QStringLiteral("member-b"));

        QCoro::waitFor(FirebaseUtils::unsubscribe());
        QCOMPARE(push->calls.last(), QStringLiteral("unsubscribe:member-b"));
        QVERIFY(!FirebaseUtils::isSubscribed());
    }

    void refusedSubscriptionStaysUnsubscribed()
    {
        // A refused subscription leaves no topic recorded, so the next set tries again and
        // succeeds.
        push->acceptSubscribe = false;
        subscribe(QStringLiteral("member-a"));
        QVERIFY(!FirebaseUtils::isSubscribed());
        push->acceptSubscribe = true;
        subscribe(QStringLiteral("member-a"));
        QCOMPARE(FirebaseUtils::subscribedTopic(), QStringLiteral("member-a"));
    }

    void oldTopicThatCannotBeDroppedBlocksTheNext()
    {
        subscribe(QStringLiteral("member-a"));
        push->acceptUnsubscribe = false;
        subscribe(QStringLiteral("member-b"));
        // When the old topic cannot be dropped, member-b is never subscribed and member-a stays as
        // the recorded topic.
        QCOMPARE(push->calls, QStringList({ "subscribe:member-a", "unsubscribe:member-a" }));
        QCOMPARE(FirebaseUtils::subscribedTopic(), QStringLiteral("member-a"));
    }

    void withoutTokenNothingIsSubscribed()
    {
        // With an empty token no push call is made at all.
        push->token.clear();
        subscribe(QStringLiteral("member-a"));
        QVERIFY(push->calls.isEmpty());
        QVERIFY(!FirebaseUtils::isSubscribed());
    }

    void overlappingSignOutAndSignInEndOnTheLatest()
    {
        // The 30 ms delay keeps each push call pending, so all three tasks start before any
        // finishes. The recorded order shows they run one after another in start order and end on
        // member-b.
        push->delay = 30ms;
        FirebaseUtils::memberId = QStringLiteral("member-a");
        QCoro::Task<void> signIn = FirebaseUtils::set();
        QCoro::Task<void> signOut = FirebaseUtils::unsubscribe();
        FirebaseUtils::memberId = QStringLiteral("member-b");
        QCoro::Task<void> signInAgain = FirebaseUtils::set();
        QCoro::waitFor(std::move(signIn));
        QCoro::waitFor(std::move(signOut));
        QCoro::waitFor(std::move(signInAgain));
        QTRY_COMPARE(FirebaseUtils::subscribedTopic(), QStringLiteral("member-b"));
        QCOMPARE(push->calls, QStringList({ "subscribe:member-a", "unsubscribe:member-a", "subscribe:member-b" }));
    }

    void popUpRule_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("shown");
        // Only this payload, on Android, has the exact text "true" in isPop, so it is the only one
        // expected to pop up.
        const QByteArray pop = R"({"id":"7","title":"Захиалга","body":"Бэлэн боллоо","type":"1","isPop":"true"})";
        QTest::newRow("android, true") << PlatformKind::android << pop << true;
        QTest::newRow("ios, true") << PlatformKind::ios << pop << false;
        QTest::newRow("desktop, true") << PlatformKind::windows << pop << false;
        // The check is exact and case-sensitive: "True", "1", a JSON boolean, a missing key and
        // broken JSON all keep the notification hidden.
        QTest::newRow("True") << PlatformKind::android << QByteArray(R"({"title":"t","isPop":"True"})") << false;
        QTest::newRow("1") << PlatformKind::android << QByteArray(R"({"title":"t","isPop":"1"})") << false;
        QTest::newRow("false") << PlatformKind::android << QByteArray(R"({"title":"t","isPop":"false"})") << false;
        QTest::newRow("absent") << PlatformKind::android << QByteArray(R"({"title":"t"})") << false;
        QTest::newRow("not text") << PlatformKind::android << QByteArray(R"({"title":"t","isPop":true})") << false;
        QTest::newRow("not JSON") << PlatformKind::android << QByteArray(R"({"title":"t","isPop":"true")") << false;
    }

    void popUpRule()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(QByteArray, data);
        QFETCH(bool, shown);
        RecordingLocalNotifier notifier;
        Platform::set(platform);
        FirebaseUtils::onMessage(data);
        QCOMPARE(notifier.shown.size(), shown ? 1 : 0);
        if (!shown)
            return;
        const RecordingLocalNotifier::Shown& notification = notifier.shown.first();
        // The shown notification uses id 0, with its title and body taken from the message.
        QCOMPARE(notification.id, 0);
        QCOMPARE(notification.title, QStringLiteral("Захиалга"));
        QCOMPARE(notification.body, QStringLiteral("Бэлэн боллоо"));
        QCOMPARE(notification.payload, QStringLiteral("item x"));
    }
};

KELVARO_TEST(TestFirebaseUtils)
#include "tst_firebaseUtils.moc"
