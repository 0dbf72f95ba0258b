/*
 * Drives the notifications tab inside a real Navigator window against a fake TLS backend, and
 * checks what it shows and which requests it sends. A test signs in by setting Utils::token, and a
 * member change on DataProvider makes the tab rebuild its body. Widgets are created and destroyed
 * through posted events, so settle is called after showing, clicking and cleanup before anything
 * is checked.
 */
#include "fakes/shownScreens.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/refreshFrame.h"
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/recordingLocalNotifier.h"
#include "localizations/lang.h"
#include "notification/notificationItemWidget.h"
#include "notification/notificationWidget.h"
#include "notification/notifications.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

#include <QTest>

// Builds one listed row with no date, unread and type 1, in the shape the list reply uses.
static Json listedNotification(const char* id, const char* name, const char* content)
{
    return Json { { "id", id }, { "name", name }, { "content", content }, { "date", nullptr }, { "isRead", false }, { "type", 1 } };
}

class TestNotificationList : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> api;
    ShownWindow<Navigator> navigator;

    // Each round first runs pending deferred deletions, then other posted events. Five rounds let
    // deletions and events that queue further work finish in turn.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Only visible, non-empty MyText labels count, so hidden or blank widgets do not match.
    QStringList shownTexts() const
    {
        QStringList texts;
        for (const MyText* text : navigator->findChildren<MyText*>())
            if (text->isVisible() && !text->text().isEmpty())
                texts.append(text->text());
        return texts;
    }

    void showTab()
    {
        // Assigning a new navigator replaces any earlier window.
        navigator = std::make_unique<Navigator>();
        navigator->resize(400, 700);
        navigator->push(new NotificationWidget);
        navigator->show();
        settle();
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Each test gets a fresh backend and starts signed out with an empty token.
        api = std::make_unique<FakeBackend>();
        QVERIFY(api->listenTls());
        BuildSettings::instance().apiHost = api->host();
        Utils::token.clear();
    }

    void cleanup()
    {
        // The navigator is destroyed and its deferred deletions are run before the next test
        // replaces the backend and platform.
        navigator.reset();
        settle();
        Platform::set(PlatformKind::linux);
        Utils::token.clear();
    }

    void signedOutTabAsksNothing()
    {
        showTab();
        QVERIFY(shownTexts().contains(Lang::get("notification")));
        // Signed out, the tab shows only its title: no Notifications list is built and no request
        // is sent.
        QVERIFY(!navigator->findChild<Notifications*>());
        QCOMPARE(api->requests().size(), 0);
    }

    void signedInTabListsAndOpensANotification()
    {
        // On Android the local notifier is used, and opening the list clears it exactly once.
        Platform::set(PlatformKind::android);
        RecordingLocalNotifier notifier;
        Utils::token = QStringLiteral("t");
        api->replace("GET", "notifications",
            FakeResponse::envelope(Json::array({ listedNotification("n1", "Урамшуулал", "50% хямдрал"), listedNotification("n2", "", "Захиалга бэлэн") })));
        api->replace("GET", "notification/update/read", FakeResponse::envelope());
        showTab();
        QTRY_COMPARE(navigator->findChildren<NotificationItemWidget*>().size(), 2);
        QCOMPARE(notifier.clears, 1);
        // The rows show once their list has been laid out.
        QTRY_VERIFY(shownTexts().contains(QStringLiteral("Урамшуулал")));
        QVERIFY(shownTexts().contains(QStringLiteral("Захиалга бэлэн")));

        // Clicking the first row sends a read request with that row's id, n1, and opens an alert
        // dialog as the top route.
        QTest::mouseClick(navigator->findChildren<NotificationItemWidget*>().first(), Qt::LeftButton);
        settle();
        QTRY_COMPARE(api->count(QStringLiteral("notification/update/read")), 1);
        QCOMPARE(api->requests(QStringLiteral("notification/update/read")).first().queryValue("id"), QStringLiteral("n1"));
        QCOMPARE(navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
    }

    void failedReloadKeepsTheList()
    {
        Utils::token = QStringLiteral("t");
        api->replace("GET", "notifications", FakeResponse::envelope(Json::array({ listedNotification("n1", "A", "B") })));
        showTab();
        auto* list = navigator->findChild<Notifications*>();
        QTRY_COMPARE(list->notifications().size(), 1);
        // After a failed reload the one row already loaded stays, even though two list requests
        // were made.
        api->replace("GET", "notifications", FakeResponse::failure(QStringLiteral("Алдаа")));
        QCoro::waitFor(navigator->findChild<RefreshFrame*>()->refresh());
        QCOMPARE(list->notifications().size(), 1);
        QCOMPARE(api->count(QStringLiteral("notifications")), 2);
    }

    void signInSwitchesTheBody()
    {
        api->replace("GET", "notifications", FakeResponse::envelope(Json::array()));
        showTab();
        QVERIFY(!navigator->findChild<Notifications*>());
        Utils::token = QStringLiteral("t");
        // The member change together with the token switches the body to the list, which then
        // fetches once.
        DataProvider::instance().setMember(Member());
        settle();
        QVERIFY(navigator->findChild<Notifications*>());
        QTRY_COMPARE(api->count(QStringLiteral("notifications")), 1);
    }
};

KELVARO_TEST(TestNotificationList)
#include "tst_notificationList.moc"
