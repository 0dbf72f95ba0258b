/*
 * Tests the dialog helpers (yes/no, info, loading and loading with a request) by opening them in a
 * KitWindow, tapping buttons or the area outside, and finishing the returned coroutine tasks to
 * read the answer. Checks rest on the navigator's overlay count, its top route and texts found by
 * object name through textOf and shownChild. TimerEvents, an application-wide event filter, counts
 * timer events to prove that a hidden vector animation stays idle. init clears the Loading
 * singleton before each test, and tests that switch platform or language set them back at their
 * end.
 */
#include "components/button.h"
#include "components/dialogs.h"
#include "components/loadingDialog.h"
#include "components/myText.h"
#include "components/vectorAnimation.h"
#include "kitFixture.h"
#include "components/loading.h"
#include "platform/platform.h"
#include "testRegistry.h"

#include <QElapsedTimer>
#include <QSvgRenderer>
#include <qcoro/qcorotimer.h>

using namespace std::chrono_literals;

// Returns the given result after 30 ms, so a request ends asynchronously and the loading dialog is
// already open when the test first looks.
static QCoro::Task<std::optional<MyResult>> replyAfter(std::optional<MyResult> result)
{
    co_await QCoro::sleepFor(30ms);
    co_return result;
}

// Gives the text of the MyText with that object name, or "<hidden>" when it is missing or not
// visible within the top route, so one comparison covers both cases.
static QString textOf(const Navigator& navigator, const QString& name)
{
    const MyText* text = navigator.findChild<MyText*>(name);
    return text && text->isVisibleTo(navigator.topRoute()) ? text->text() : QStringLiteral("<hidden>");
}

// Returns the first visible widget among all descendants with that name, or nullptr. More than one
// widget can share a name, so visibility picks the one that is shown.
static QWidget* shownChild(const Navigator& navigator, const QString& name)
{
    for (QWidget* widget : navigator.findChildren<QWidget*>(name)) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// Counts the timer events of an object and of everything it owns.
class TimerEvents : public QObject
{
public:
    explicit TimerEvents(QObject* watched)
        : m_watched(watched)
    {
        // Filtering on the application sees events sent to every object, children created later
        // included; the destructor removes the filter again.
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TimerEvents() override { QCoreApplication::instance()->removeEventFilter(this); }

    int count = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Walks from the receiver up its parent chain and adds one when the watched object is the
        // receiver or one of its ancestors. An object appears at most once in its own chain, so
        // each timer event adds at most one.
        if (event->type() == QEvent::Timer) {
            for (QObject* owner = receiver; owner; owner = owner->parent())
                count += owner == m_watched;
        }
        // Returning false lets every event through, so the filter only observes.
        return false;
    }

private:
    QObject* m_watched;
};

class TestDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { Loading::instance().clear(); }

    void yesNoGivesTheAnswerOrNothing_data()
    {
        QTest::addColumn<QString>("tap");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("yes") << "yes" << std::optional<QString>(QStringLiteral("yes"));
        QTest::newRow("no") << "no" << std::optional<QString>(QStringLiteral("no"));
        // An empty tap string means a tap at (3, 3), outside the dialog, which gives no answer.
        QTest::newRow("tap outside") << "" << std::optional<QString>();
    }

    void yesNoGivesTheAnswerOrNothing()
    {
        QFETCH(QString, tap);
        QFETCH(std::optional<QString>, expected);
        KitWindow window;
        QCoro::Task<std::optional<QString>> answer = showYesNoDialog(QString(), QStringLiteral("Гарах уу?"));
        // The dialog is already the top route before the task is awaited, so it opens as soon as
        // the helper is called.
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        if (tap.isEmpty())
            window.tapAt(QPoint(3, 3));
        else
            window.tap(window.find<Button>(tap));
        QCOMPARE(finish(answer), expected);
        QCOMPARE(window.navigator->overlayCount(), 0);
    }

    void yesNoButtonsTranslateAndFollowTheLanguage()
    {
        KitWindow window;
        QCoro::Task<std::optional<QString>> answer = showYesNoDialog(QStringLiteral("Гарчиг"), QStringLiteral("Тэмдэглэл"));
        // The titles come out in capitals, and switching the language relabels the open dialog's
        // buttons at once. The language is set back to "mn" afterwards.
        QCOMPARE(window.find<Button>(QStringLiteral("yes"))->title(), QStringLiteral("ТИЙМ"));
        QCOMPARE(window.find<Button>(QStringLiteral("no"))->title(), QStringLiteral("ҮГҮЙ"));
        Lang::instance().setLanguage(QStringLiteral("en"));
        QCOMPARE(window.find<Button>(QStringLiteral("yes"))->title(), QStringLiteral("YES"));
        Lang::instance().setLanguage(QStringLiteral("mn"));
        window.tap(window.find<Button>(QStringLiteral("no")));
        QCOMPARE(finish(answer), std::optional<QString>(QStringLiteral("no")));
    }

    void yesNoKeepsGivenTitles()
    {
        KitWindow window;
        QCoro::Task<std::optional<QString>> answer = showYesNoDialog(QString(), QString(), QStringLiteral("Гарах"), QStringLiteral("Цуцлах"));
        QCOMPARE(window.find<Button>(QStringLiteral("yes"))->title(), QStringLiteral("ГАРАХ"));
        QCOMPARE(window.find<Button>(QStringLiteral("no"))->title(), QStringLiteral("ЦУЦЛАХ"));
        window.tap(window.find<Button>(QStringLiteral("yes")));
        QCOMPARE(finish(answer), std::optional<QString>(QStringLiteral("yes")));
    }

    void infoDialogDefaultsAndCustomTap()
    {
        KitWindow window;
        QCoro::Task<std::optional<QString>> plain = showInfoDialog();
        // By default there is no title widget, the note is empty, and the single button found by
        // the name "За" closes with no answer.
        QVERIFY(!window.find<MyText>(QStringLiteral("title")));
        QCOMPARE(window.find<MyText>(QStringLiteral("note"))->text(), QString());
        window.tap(window.find<Button>(QStringLiteral("За")));
        QCOMPARE(finish(plain), std::optional<QString>());

        int taps = 0;
        // A custom onTap runs once but leaves the dialog open (one overlay), so a tap outside is
        // what closes it, with no answer.
        QCoro::Task<std::optional<QString>> custom = showInfoDialog(QStringLiteral("Уучлаарай"), QStringLiteral("Алдаа"), QStringLiteral("OK"), [&] { ++taps; });
        window.tap(window.find<Button>(QStringLiteral("OK")));
        QCOMPARE(taps, 1);
        QCOMPARE(window.navigator->overlayCount(), 1);
        window.tapAt(QPoint(3, 3));
        QCOMPARE(finish(custom), std::optional<QString>());
    }

    void dialogFontsFollowThePlatform_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<double>("noteSize");
        // The note and the button text use 16 on Android and 24 on Windows; the platform is set
        // back to Linux at the end.
        QTest::newRow("phone") << int(PlatformKind::android) << 16.0;
        QTest::newRow("desktop") << int(PlatformKind::windows) << 24.0;
    }

    void dialogFontsFollowThePlatform()
    {
        QFETCH(int, platform);
        QFETCH(double, noteSize);
        Platform::set(PlatformKind(platform));
        KitWindow window;
        QCoro::Task<std::optional<QString>> info = showInfoDialog(QString(), QStringLiteral("x"));
        QCOMPARE(window.find<MyText>(QStringLiteral("note"))->style().size, noteSize);
        QCOMPARE(window.find<Button>(QStringLiteral("За"))->options().fontSize, noteSize);
        window.navigator->pop();
        finish(info);
        Platform::set(PlatformKind::linux);
    }

    void successfulRequestClosesTheDialogAfterTheReply()
    {
        KitWindow window;
        QElapsedTimer timer;
        timer.start();
        // The reply comes after 30 ms, yet the whole call lasts at least 250 ms, and the dialog is
        // gone when the task finishes.
        QCoro::Task<std::optional<MyResult>> run = showLoadingWithRequest([] { return replyAfter(MyResult::success(Json(5))); });
        QCOMPARE(LoadingDialog::openDialogs().size(), 1);
        // The message text stays hidden while the request is pending.
        QVERIFY(textOf(*window.navigator, QStringLiteral("message")) == QStringLiteral("<hidden>"));
        const std::optional<MyResult> result = finish(run);
        QVERIFY(result && result->status);
        QVERIFY(timer.elapsed() >= 250);
        QCOMPARE(window.navigator->overlayCount(), 0);
    }

    void failedRequestLeavesTheErrorBox_data()
    {
        QTest::addColumn<std::optional<MyResult>>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("server refusal") << std::optional<MyResult>(MyResult(false, 200, QStringLiteral("Салбар олдсонгүй"))) << "Салбар олдсонгүй";
        // A result with a false status shows its own message, and a missing result shows "null".
        QTest::newRow("no result") << std::optional<MyResult>() << "null";
    }

    void failedRequestLeavesTheErrorBox()
    {
        QFETCH(std::optional<MyResult>, reply);
        QFETCH(QString, message);
        KitWindow window;
        QCoro::Task<std::optional<MyResult>> run = showLoadingWithRequest([reply] { return replyAfter(reply); });
        // A failed request yields nothing and leaves the error box open, with Loading set to the
        // error type.
        QVERIFY(!finish(run));
        QCOMPARE(window.navigator->overlayCount(), 1);
        QCOMPARE(textOf(*window.navigator, QStringLiteral("message")), message);
        QCOMPARE(Loading::instance().data().type, std::optional<LoadingType>(LoadingType::error));
        // The close button is looked up among visible widgets; tapping it removes the overlay
        // while showCloseButton stays set in the Loading data.
        auto* close = qobject_cast<Button*>(shownChild(*window.navigator, QStringLiteral("close")));
        QVERIFY(close);
        QCOMPARE(close->title(), QStringLiteral("ХААХ"));
        window.tap(close);
        QCOMPARE(window.navigator->overlayCount(), 0);
        QVERIFY(Loading::instance().data().showCloseButton);
    }

    void withoutLoadingNothingShows()
    {
        KitWindow window;
        // With the second argument false, no dialog opens at all: the failed request yields
        // nothing and the successful one yields a value.
        QCoro::Task<std::optional<MyResult>> failed = showLoadingWithRequest([] { return replyAfter(MyResult::error(QStringLiteral("x"))); }, false);
        QCOMPARE(window.navigator->overlayCount(), 0);
        QVERIFY(!finish(failed));
        QCoro::Task<std::optional<MyResult>> passed = showLoadingWithRequest([] { return replyAfter(MyResult::success()); }, false);
        QVERIFY(finish(passed).has_value());
        QCOMPARE(window.navigator->overlayCount(), 0);
    }

    // Closing the loading dialog must never close what was opened over it.
    void closingLoadingLeavesTheRouteOnTop()
    {
        KitWindow window;
        QCoro::Task<void> shown = showLoadingDialog(QStringLiteral("Түр хүлээнэ үү"));
        finish(shown);
        // The yes/no dialog opens over the loading dialog. Closing the loading dialog must remove
        // only that one, and a second close finds none and changes nothing.
        QCoro::Task<std::optional<QString>> question = showYesNoDialog(QString(), QStringLiteral("?"));
        QCoro::Task<void> closed = closeLoadingDialog();
        finish(closed);
        QCOMPARE(window.navigator->overlayCount(), 1);
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        QVERIFY(LoadingDialog::openDialogs().isEmpty());

        QCoro::Task<void> again = closeLoadingDialog();
        finish(again);
        QCOMPARE(window.navigator->overlayCount(), 1);
        window.tap(window.find<Button>(QStringLiteral("yes")));
        QCOMPARE(finish(question), std::optional<QString>(QStringLiteral("yes")));
    }

    void autoHideClosesItsOwnDialogOnly()
    {
        KitWindow window;
        // A dialog with LoadingType::none shows its message and no animation, and hides itself
        // after 60 ms. The info dialog opened over it must still be on top when that happens.
        QCoro::Task<void> hidden = showLoadingDialog(QStringLiteral("Амжилттай"), LoadingType::none, false, true, 60ms);
        QCOMPARE(textOf(*window.navigator, QStringLiteral("message")), QStringLiteral("Амжилттай"));
        QVERIFY(!shownChild(*window.navigator, QStringLiteral("loadingAnimation")));
        QCoro::Task<std::optional<QString>> info = showInfoDialog(QString(), QStringLiteral("over it"));
        finish(hidden);
        QCOMPARE(window.navigator->overlayCount(), 1);
        QCOMPARE(window.navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        window.navigator->pop();
        finish(info);
    }

    void loadingAnimationIsPlayed()
    {
        KitWindow window;
        QCoro::Task<void> shown = showLoadingDialog();
        finish(shown);
        // The animation needs a valid, animated renderer, and grabs are compared until a frame
        // differs, which proves it is playing.
        auto* animation = qobject_cast<VectorAnimation*>(shownChild(*window.navigator, QStringLiteral("loadingAnimation")));
        QVERIFY(animation);
        QVERIFY(animation->renderer()->isValid());
        QVERIFY(animation->renderer()->animated());
        const QImage before = animation->grab().toImage();
        QTRY_VERIFY(animation->grab().toImage() != before);
        QCoro::Task<void> closed = closeLoadingDialog();
        finish(closed);
        QCOMPARE(window.navigator->overlayCount(), 0);
    }

    // A spinner that is not shown, as a list's pull-to-refresh one, wakes nobody.
    void hiddenAnimationWakesNobody()
    {
        KitWindow window;
        // The animation is parented to the navigator and hidden before counting starts, so any
        // timer event during the 200 ms wait would come from it.
        auto* animation = new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(36, 36), window.navigator.get());
        animation->hide();
        TimerEvents timers(animation);
        // A wait that proves that no timer fires.
        QTest::qWait(200);
        QCOMPARE(timers.count, 0);
        animation->show();
        QTRY_VERIFY(timers.count > 0);
        animation->hide();
        // Drains events that were already queued before the count is taken, so only timer events
        // after hiding are compared.
        QCoreApplication::processEvents();
        const int shownCount = timers.count;
        QTest::qWait(200);
        QCOMPARE(timers.count, shownCount);
    }

    void emptyMessageShowsNoPanel()
    {
        KitWindow window;
        QCoro::Task<void> shown = showLoadingDialog();
        finish(shown);
        QWidget* dialog = window.navigator->topRoute();
        // Samples the pixel two pixels inside the dialog's bottom-left corner in a grab of the
        // navigator. It is not Styles::dark without a message, and it becomes Styles::dark once a
        // message is set and the window has settled.
        auto corner = [&] {
            const QPoint point = dialog->geometry().bottomLeft() + QPoint(2, -2);
            return window.navigator->grab().toImage().pixelColor(point).rgb();
        };
        QVERIFY(corner() != Styles::dark.rgb());
        Loading::instance().setMessage(QStringLiteral("Түр хүлээнэ үү"));
        KitWindow::settle();
        QCOMPARE(corner(), Styles::dark.rgb());
        QCoro::Task<void> closed = closeLoadingDialog();
        finish(closed);
    }
};

KELVARO_TEST(TestDialogs)
#include "tst_dialogs.moc"
