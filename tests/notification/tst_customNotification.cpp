/*
 * Checks how notification records are read from JSON, how the list and mark-read requests reach a
 * fake TLS backend, and how a notification's date is worded relative to a fixed clock in each
 * language. Reading is all or nothing: one field of the wrong type rejects the whole record. The
 * relative-time table pairs each date with a "now" and checks the Mongolian and English wording.
 * It also checks that an unsupported language falls back to English.
 */
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/fixedClock.h"
#include "models/customNotification.h"
#include "testRegistry.h"

#include <QTest>
#include <qcoro/qcorotask.h>

class TestCustomNotification : public QObject
{
    Q_OBJECT

    static CustomNotification dated(const QDateTime& date)
    {
        // Builds a notification with only its date set, so each relative-time row depends on the
        // date alone.
        CustomNotification notification;
        notification.date = date;
        return notification;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Restores the default language, because relativeTime switches it during each row.
        Utils::language = QStringLiteral("mn");
    }

    void readsTheRecord_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<bool>("hasDate");
        QTest::newRow("full") << QByteArray(R"({"id":"n1","name":"Урамшуулал","content":"20%","date":"2024-03-05T14:07:09",)"
                                            R"("isRead":false,"allUser":true,"isCall":false,"isSend":true,"type":2})")
                              << true << true;
        QTest::newRow("null date") << QByteArray(R"({"id":"n1","name":"a","content":"b","date":null})") << true << false;
        // A single key of the wrong type makes the whole record unreadable; the key is not
        // skipped.
        QTest::newRow("dropped key of wrong type") << QByteArray(R"({"id":"n1","isRead":"no"})") << false << false;
        // type must be an integer, so 2.0 is refused.
        QTest::newRow("type not an integer") << QByteArray(R"({"id":"n1","type":2.0})") << false << false;
        QTest::newRow("bad date") << QByteArray(R"({"id":"n1","date":"yesterday"})") << false << false;
    }

    void readsTheRecord()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, readable);
        QFETCH(bool, hasDate);
        // The JSON is dereferenced without checking it, so every row's json must parse.
        const std::optional<CustomNotification> notification = CustomNotification::fromJson(*JsonText::parse(json));
        QCOMPARE(bool(notification), readable);
        if (readable) {
            QCOMPARE(notification->id, QStringLiteral("n1"));
            QCOMPARE(notification->date.has_value(), hasDate);
        }
    }

    void requestsTheListAndMarksRead()
    {
        FakeBackend api;
        QVERIFY(api.listenTls());
        // The model reads the API host from the build settings, so pointing it at the fake backend
        // sends the requests there.
        BuildSettings::instance().apiHost = api.host();
        api.replace("GET", "notifications", FakeResponse::envelope(Json::parse(R"([{"id":"n1","name":"a","content":"b"},{"id":"n2"}])")));
        api.replace("GET", "notification/update/read", FakeResponse::envelope());

        const MyResult list = QCoro::waitFor(CustomNotification::request());
        const std::optional<QList<CustomNotification>> notifications = list.dataToNotifications();
        QVERIFY(notifications);
        QCOMPARE(notifications->size(), 2);
        QCOMPARE(notifications->at(1).id, QStringLiteral("n2"));
        // The list request carries no query parameters.
        QCOMPARE(api.requests().first().query, QString());

        QVERIFY(QCoro::waitFor(CustomNotification::requestRead(QStringLiteral("n 1&x"))).status);
        const FakeRequest read = api.requests("notification/update/read").first();
        // The id is percent-encoded, so the space becomes %20 and the & becomes %26 and cannot
        // split the query: "n 1&x" becomes "n%201%26x".
        QCOMPARE(read.query, QStringLiteral("id=n%201%26x"));

        // A success with no data reads as an empty list, not as unreadable.
        QVERIFY(MyResult::success().dataToNotifications()->isEmpty());
    }

    void relativeTime_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("mn");
        QTest::addColumn<QString>("en");
        const QDate day(2024, 3, 15);
        const QDateTime seen(day, QTime(11, 1, 10));
        // The times are only 100 seconds apart, yet the hour field changes from 10 to 11, so the
        // wording follows the changed hour rather than the elapsed time.
        QTest::newRow("hour decides") << QDateTime(day, QTime(10, 59, 30)) << seen << "1 цагийн өмнө" << "1 hour ago";
        QTest::newRow("hours") << QDateTime(day, QTime(8, 0, 0)) << seen << "3 цагийн өмнө" << "3 hours ago";
        // Only 20 seconds apart, but the minute field moves from 0 to 1, so this reads as one
        // minute.
        QTest::newRow("minute") << QDateTime(day, QTime(11, 0, 50)) << seen << "1 минутын өмнө" << "1 minute ago";
        QTest::newRow("minutes") << QDateTime(day, QTime(11, 0, 30)) << QDateTime(day, QTime(11, 6, 0))
                                 << "6 минутын өмнө" << "6 minutes ago";
        // A one-second gap reads as "now", while the six-second gap in the next row is counted
        // out.
        QTest::newRow("now") << QDateTime(day, QTime(11, 1, 9)) << seen << "дөнгөж сая" << "now";
        QTest::newRow("seconds") << QDateTime(day, QTime(11, 1, 9)) << QDateTime(day, QTime(11, 1, 15)) << "6 секундын өмнө"
                                 << "6 seconds ago";
        QTest::newRow("yesterday") << QDateTime(day.addDays(-1), QTime(23, 0, 0)) << seen << "Өчигдөр" << "yesterday";
        QTest::newRow("days") << QDateTime(day.addDays(-3), QTime(11, 1, 10)) << seen << "3 өдрийн өмнө" << "3 days ago";
        // February 29 to March 1 is one day apart, but the month changes, so the full timestamp
        // with milliseconds is shown instead of "yesterday".
        QTest::newRow("previous month") << QDateTime(QDate(2024, 2, 29), QTime(14, 7, 9, 5)) << QDateTime(QDate(2024, 3, 1), QTime(9, 0))
                                        << "2024-02-29 14:07:09.005" << "2024-02-29 14:07:09.005";
        QTest::newRow("no date") << QDateTime() << seen << "" << "";
    }

    void relativeTime()
    {
        QFETCH(QDateTime, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, mn);
        QFETCH(QString, en);
        FixedClock clock(now);
        CustomNotification notification;
        // An invalid date leaves a default notification with no date, which gives empty text.
        if (date.isValid())
            notification = dated(date);
        Utils::language = QStringLiteral("mn");
        QCOMPARE(notification.myDate(), mn);
        Utils::language = QStringLiteral("en");
        QCOMPARE(notification.myDate(), en);
        // Korean is not supported, so it must fall back to the English wording.
        Utils::language = QStringLiteral("ko");
        QCOMPARE(notification.myDate(), en);
    }
};

KELVARO_TEST(TestCustomNotification)
#include "tst_customNotification.moc"
