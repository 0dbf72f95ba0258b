/*
 * Runs the whole start-up, from the splash to the page of each role, against a FakeBackend on TLS,
 * a FakeLocalService, a FixedClock and a RecordingProcessRunner. init builds fresh fakes, points
 * the API host at the backend and clears the stored session and globals. cleanup deletes the shell
 * first and the fakes after it, then puts the platform back to linux. startShell builds a new
 * Navigator holding MyStatefulWidget and waits until the splash finishes or stops. Each test then
 * reads the requests sent, the splash messages collected in initTestCase, the clock's sleeps and
 * the widgets left visible.
 */
#include "fakes/shownScreens.h"
#include "components/button.h"
#include "components/navigator.h"
#include "core/buildSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "fakes/fakeBackend.h"
#include "fakes/fakeLocalService.h"
#include "fakes/fixedClock.h"
#include "fakes/recordingProcessRunner.h"
#include "localizations/lang.h"
#include "models/branch.h"
#include "models/member.h"
#include "myStateful.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "core/styles.h"
#include "providers/splashProvider.h"
#include "testRegistry.h"
#include "widgets/bottomBar.h"
#include "widgets/start/setDesktopKeyDialog.h"
#include "widgets/start/splashWidget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QAccessible>
#include <QTest>

using namespace std::chrono_literals;

// Builds a member reply for the given role, with the code repeated in the id. For example,
// startUpMember(3, "kiosk7") gives id "m-kiosk7" and code "kiosk7". Every such member has phone
// 99112233, a confirmed phone and isEmployee 0 unless the caller changes it.
static Json startUpMember(int role, const char* code = "K01")
{
    return Json { { "id", "m-" + std::string(code) }, { "code", code }, { "name", "Demo" }, { "mail", "k@x.mn" }, { "phone", "99112233" },
        { "phoneConfirmed", true }, { "role", role }, { "isEmployee", 0 } };
}

// A branch reply with a name and both opening and pickup hours, enough for start-up to store it.
static Json startUpBranch()
{
    return Json { { "id", "b1" }, { "name", "Төв" }, { "openHour", "08:00:00" }, { "closedHour", "22:00:00" },
        { "pickupOpenHour", "09:00:00" }, { "pickupClosedHour", "21:00:00" } };
}

// The start-up from the splash to the page of the role, against the fake
// backend and the fake local service.
class TestStartUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> api;
    std::unique_ptr<FakeLocalService> localService;
    // Its sleeps list records every wait start-up asks for. phoneWithNothingStored expects exactly
    // 400 ms and then 700 ms.
    std::unique_ptr<FixedClock> clock;
    // Its calls list records the processes start-up would launch. The desktop tests expect none
    // except when the local service is gone.
    std::unique_ptr<RecordingProcessRunner> runner;
    ShownWindow<Navigator> navigator;
    // Splash messages in the order shown, collected by the connection made in initTestCase.
    QStringList messages;

    // processEvents alone does not deliver DeferredDelete events, so they are sent explicitly.
    // Five rounds let deletions that post further work finish before shown or findChild look for
    // widgets.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Shows a fresh shell and waits until its splash completes or stops.
    void startShell()
    {
        navigator = std::make_unique<Navigator>();
        navigator->resize(800, 600);
        // A restart asked for by the app, as the reload in
        // employeeKeepsTheSalaryRowThroughRestarts does, routes the shell home.
        Utils::restartShell = [] { MyStatefulWidget::routeHome(); };
        SplashProvider::instance().init();
        navigator->pushAndRemoveAll(new MyStatefulWidget);
        navigator->show();
        // The splash either finishes loading or stops with its progress halted. The desktopStops
        // rows rely on the second case.
        QTRY_VERIFY(!SplashProvider::instance().isLoading || SplashProvider::instance().stopProgress);
        settle();
    }

    // The start-up's requests; the home tab's update check after its first
    // frame is not one of them.
    QStringList paths() const
    {
        QStringList seen;
        for (const FakeRequest& request : api->requests())
            if (request.path != QLatin1String("version"))
                seen.append(request.path);
        return seen;
    }

    // Several widgets with one name can exist while pages come and go. Only the first visible one
    // is returned, or nullptr when none is visible.
    QWidget* shown(const QString& name) const
    {
        for (QWidget* widget : navigator->findChildren<QWidget*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }

    // Stores the member and token, then clears the in-memory token and member. Start-up can only
    // find the session by reading the store.
    void storeSession(int role, const QString& token)
    {
        QCoro::waitFor(Member::set(*Member::fromJson(startUpMember(role)), Member::Credentials::replace));
        Member::setToken(token);
        Utils::token.clear();
        DataProvider::instance().removeMember();
    }

private Q_SLOTS:
    void initTestCase()
    {
        Lang::instance().setTables(*QCoro::waitFor(initializeI18n()));
        // A message is appended only when it is non-empty and differs from the last one. Repeated
        // changed signals carrying the same text are recorded once.
        connect(&SplashProvider::instance(), &SplashProvider::changed, this, [this] {
            const QString message = SplashProvider::instance().message;
            if (!message.isEmpty() && (messages.isEmpty() || messages.last() != message))
                messages.append(message);
        });
    }

    void init()
    {
        api = std::make_unique<FakeBackend>();
        // The backend must be listening before its host is written into BuildSettings, where
        // start-up takes the API host from.
        QVERIFY(api->listenTls());
        BuildSettings::instance().apiHost = api->host();
        localService = std::make_unique<FakeLocalService>();
        QVERIFY(localService->start());
        clock = std::make_unique<FixedClock>();
        runner = std::make_unique<RecordingProcessRunner>();
        // The stored member, phone, password and token are removed so each test starts with
        // nothing saved unless it stores a session itself.
        for (const char* key : { "member", "phone", "password", "token" })
            Preferences::instance().remove(QString::fromLatin1(key));
        Utils::token.clear();
        Utils::branch = Branch();
        DataProvider::instance().removeMember();
        messages.clear();
    }

    void cleanup()
    {
        // The shell goes first, and settle deletes its widgets, before the runner, clock, local
        // service and backend they were started against.
        navigator.reset();
        settle();
        runner.reset();
        clock.reset();
        localService.reset();
        api.reset();
        Platform::set(PlatformKind::linux);
        Utils::restartShell = nullptr;
    }

    // A phone with nothing stored sends no start-up request. It shows two messages, sleeps 400 ms
    // then 700 ms, and lands on the home tab with the bottom bar. The four tabs' accessible names
    // are checked in order.
    void phoneWithNothingStored()
    {
        Platform::set(PlatformKind::android);
        startShell();
        // Only the update check may have gone out, after the first frame.
        for (const FakeRequest& request : api->requests())
            QCOMPARE(request.path, QStringLiteral("version"));
        QCOMPARE(messages, QStringList({ Lang::get("checking_user_information"), Lang::get("please_wait") }));
        QCOMPARE(clock->sleeps, QList<std::chrono::milliseconds>({ 400ms, 700ms }));
        QVERIFY(shown(QStringLiteral("HomeWidget")));
        QVERIFY(shown(QStringLiteral("BottomBar")));
        QVERIFY(!shown(QStringLiteral("SplashWidget")));
        QStringList tabs;
        for (int i = 0; i < 4; ++i)
            tabs << QAccessible::queryAccessibleInterface(navigator->findChild<QWidget*>(QStringLiteral("tab%1").arg(i)))->text(QAccessible::Name);
        QCOMPARE(tabs, QStringList({ "Нүүр", "Хэтэвч", "Мэдэгдэл", "Тохиргоо" }));
    }

    // A 401 on the member refresh keeps the stored member and token. The shell still opens on the
    // home tab, not the wallet.
    void phoneRefreshMet401KeepsTheStoredMember()
    {
        Platform::set(PlatformKind::ios);
        storeSession(0, QStringLiteral("stored-token"));
        FakeResponse unauthorized;
        unauthorized.status = 401;
        api->replace("GET", "member", unauthorized);
        startShell();
        QCOMPARE(paths(), QStringList({ "member" }));
        QCOMPARE(DataProvider::instance().member.id, QStringLiteral("m-K01"));
        QCOMPARE(Utils::token, QStringLiteral("stored-token"));
        QVERIFY(shown(QStringLiteral("WalletWidget")) == nullptr);
        QVERIFY(shown(QStringLiteral("HomeWidget")));
    }

    // A role 1 member refreshed with a new name takes that name. The saved phone is kept and the
    // ChefOrderPaid page is shown.
    void phoneRefreshKeepsTheSavedLogin()
    {
        Platform::set(PlatformKind::android);
        storeSession(1, QStringLiteral("stored-token"));
        Json refreshed = startUpMember(1);
        refreshed["name"] = "Шинэ нэр";
        api->replace("GET", "member", FakeResponse::envelope(refreshed));
        startShell();
        QCOMPARE(DataProvider::instance().member.name, QStringLiteral("Шинэ нэр"));
        QCOMPARE(Member::getSavedPhone(), QStringLiteral("99112233"));
        QVERIFY(shown(QStringLiteral("ChefOrderPaid")));
    }

    // A role 2 member starts by loading the branch, stores its name and shows CrmWidget without
    // the bottom bar. The second member/branch request comes from the hub after its first frame,
    // hence the QTRY.
    void phoneManagerLoadsTheBranch()
    {
        Platform::set(PlatformKind::android);
        storeSession(2, QStringLiteral("stored-token"));
        api->replace("GET", "member/branch", FakeResponse::envelope(startUpBranch()));
        startShell();
        QCOMPARE(paths().first(), QStringLiteral("member/branch"));
        QCOMPARE(Utils::branch.name, std::optional<QString>(QStringLiteral("Төв")));
        QVERIFY(shown(QStringLiteral("CrmWidget")));
        // The hub loads the branch once more after its first frame.
        QTRY_COMPARE(paths().count(QStringLiteral("member/branch")), 2);
        QVERIFY(!shown(QStringLiteral("BottomBar")));
    }

    // Runs on linux, the platform each cleanup restores. The device key is exchanged for a member,
    // then a token whose username and password are both the member's code, then the branch. Each
    // step shows its own splash message, and no process is launched.
    void desktopTurnsTheDeviceKeyIntoASession()
    {
        localService->deviceKey = QStringLiteral("DEVICE-1");
        api->replace("GET", "member/desktop/key", FakeResponse::envelope(startUpMember(3, "kiosk7")));
        api->replace("POST", "token", FakeResponse::json(Json { { "access_token", "kiosk-token" } }));
        api->replace("GET", "member/branch", FakeResponse::envelope(startUpBranch()));
        startShell();
        QCOMPARE(paths(), QStringList({ "member/desktop/key", "token", "member/branch" }));
        QCOMPARE(api->requests().first().queryValue("key"), QStringLiteral("DEVICE-1"));
        const FakeRequest token = api->requests(QStringLiteral("token")).first();
        QCOMPARE(token.formValue("username"), QStringLiteral("kiosk7"));
        QCOMPARE(token.formValue("password"), QStringLiteral("kiosk7"));
        QCOMPARE(messages, QStringList({ Lang::get("checking_user_information"), "Төхөөөрөмжийн түлхүүр шалгаж байна",
                               "Хэрэглэгчийн мэдээлэл тохируулж байна", "Салбарын мэдээлэл тохируулж байна", Lang::get("please_wait") }));
        QCOMPARE(Member::getSavedPhone(), QStringLiteral("kiosk7"));
        QCOMPARE(Utils::token, QStringLiteral("kiosk-token"));
        QCOMPARE(Utils::desktopKey, QStringLiteral("DEVICE-1"));
        QVERIFY(shown(QStringLiteral("HomeWidget")));
        QVERIFY(!shown(QStringLiteral("BottomBar")));
        QVERIFY(runner->calls.isEmpty());
    }

    // With a session already stored, a desktop start sends only the branch request, authorised
    // with the stored token as a bearer.
    void desktopWithStoredTokenOnlyLoadsTheBranch()
    {
        localService->deviceKey = QStringLiteral("DEVICE-1");
        storeSession(3, QStringLiteral("stored-token"));
        api->replace("GET", "member/branch", FakeResponse::envelope(startUpBranch()));
        startShell();
        QCOMPARE(paths(), QStringList({ "member/branch" }));
        QCOMPARE(api->requests().first().header("Authorization"), QByteArray("Bearer stored-token"));
    }

    // A cook on the payroll keeps the settings tab's salary row through the
    // tabs' reload and a restart of the program, which read only the store.
    void employeeKeepsTheSalaryRowThroughRestarts()
    {
        localService->deviceKey = QStringLiteral("KITCHEN-1");
        Json cook = startUpMember(1, "cook1");
        cook["isEmployee"] = 1;
        api->replace("GET", "member/desktop/key", FakeResponse::envelope(cook));
        api->replace("POST", "token", FakeResponse::json(Json { { "access_token", "cook-token" } }));
        api->replace("GET", "member/branch", FakeResponse::envelope(startUpBranch()));
        // Taps a visible widget by name and settles. QVERIFY2 fails the test when no such widget
        // is visible.
        const auto tap = [this](const char* name) {
            QWidget* widget = shown(QString::fromLatin1(name));
            QVERIFY2(widget, name);
            QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
            settle();
        };
        const auto salaryRowShown = [&] {
            tap("tab3");
            return shown(QStringLiteral("employee_salary_information")) != nullptr;
        };
        startShell();
        QVERIFY(salaryRowShown());

        // The reload on the home tab asks for confirmation. Answering "yes" must delete the
        // signed-in shell and run the splash again.
        tap("tab0");
        tap("reload");
        QPointer<MyStatefulWidget> signedIn = navigator->findChild<MyStatefulWidget*>();
        tap("yes");
        QTRY_VERIFY(!signedIn);
        QTRY_VERIFY(!SplashProvider::instance().isLoading);
        settle();
        QVERIFY(salaryRowShown());

        // A new process starts from the store alone.
        Utils::token.clear();
        DataProvider::instance().removeMember();
        startShell();
        QVERIFY(salaryRowShown());
        // Across the first start, the reload and the new start, the device key is sent to the
        // backend once. The later starts use the stored session.
        QCOMPARE(api->count(QStringLiteral("member/desktop/key")), 1);
    }

    // failure picks which step goes wrong. 0: the local service is gone. 1: it has no device key.
    // 2: the key is refused. 3: the token is refused. 4: the branch is refused. 5: the branch
    // reply lacks its fields. Each row gives the splash message expected.
    void desktopStops_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("service silent after a restart") << 0 << "Төхөөрөмжийн түлхүүр үг тохируулна уу!";
        QTest::newRow("no device key") << 1 << "Төхөөрөмжийн түлхүүр үг тохируулна уу!";
        QTest::newRow("device key refused") << 2 << "Түлхүүр буруу";
        QTest::newRow("token refused") << 3 << "Нэвтрэх боломжгүй";
        QTest::newRow("branch refused") << 4 << "Салбар олдсонгүй";
        QTest::newRow("branch unreadable") << 5 << "The branch could not be read";
    }

    void desktopStops()
    {
        QFETCH(int, failure);
        QFETCH(QString, message);
        // Only row 1 leaves the device key empty. Row 0 then destroys the local service
        // altogether.
        localService->deviceKey = failure == 1 ? QString() : QStringLiteral("DEVICE-1");
        if (failure == 0)
            localService.reset();
        api->replace("GET", "member/desktop/key",
            failure == 2 ? FakeResponse::failure(QStringLiteral("Түлхүүр буруу")) : FakeResponse::envelope(startUpMember(3, "kiosk7")));
        api->replace("POST", "token",
            failure == 3 ? FakeResponse::json(Json { { "error_description", "Нэвтрэх боломжгүй" } }, 400)
                         : FakeResponse::json(Json { { "access_token", "kiosk-token" } }));
        // The branch reply is a failure unless the row is 5, so rows 0 to 4 always meet a refused
        // branch if they get that far.
        api->replace("GET", "member/branch",
            failure == 5 ? FakeResponse::envelope(Json { { "id", "b1" } }) : FakeResponse::failure(QStringLiteral("Салбар олдсонгүй")));
        startShell();
        QVERIFY(SplashProvider::instance().stopProgress);
        QCOMPARE(SplashProvider::instance().message, message);
        QVERIFY(shown(QStringLiteral("Дахин ачааллах")));
        QVERIFY(!shown(QStringLiteral("RunningProgressBar")));
        // Only a missing local service makes start-up launch processes, and exactly two.
        QCOMPARE(runner->calls.size(), failure == 0 ? 2 : 0);
        // When the branch step fails, the token and the stored member obtained earlier are cleared
        // as well.
        if (failure >= 4) {
            QCOMPARE(Utils::token, QString());
            QCOMPARE(Preferences::instance().textList(QStringLiteral("member")), QStringList());
        }
    }

    // The logo's ring stays round while it grows and shrinks: it never
    // reaches the edge of its label, where it would be cut flat.
    void splashLogoIsNeverCut()
    {
        localService->deviceKey = QString();
        startShell();
        QWidget* logo = navigator->findChild<QWidget*>(QStringLiteral("logo"));
        QVERIFY(logo);
        SplashProvider::instance().setData();
        // The ring is sampled while it moves: first it grows for a while.
        QTest::qWait(700);
        SplashProvider::instance().init();
        // Counts the pixels in row y whose red and blue channels lie within 40 of the cream
        // colour, i.e. pixels of the ring.
        const auto inkAt = [](const QImage& image, int y) {
            int ink = 0;
            for (int x = 0; x < image.width(); ++x)
                ink += qAbs(image.pixelColor(x, y).red() - Styles::cream.red()) < 40 && qAbs(image.pixelColor(x, y).blue() - Styles::cream.blue()) < 40;
            return ink;
        };
        // Twenty samples 40 ms apart. Samples where the logo is under 4 pixels tall are skipped.
        // The top and bottom rows must hold no ring pixel, and the step number is reported on
        // failure.
        for (int step = 0; step < 20; ++step) {
            QTest::qWait(40);
            if (logo->height() < 4)
                continue;
            const QImage shown = logo->grab().toImage();
            QVERIFY2(inkAt(shown, 0) == 0 && inkAt(shown, shown.height() - 1) == 0, qPrintable(QString::number(step)));
        }
    }

    void eighthVersionTapSetsANewKey()
    {
        localService->deviceKey = QString();
        startShell();
        auto* splash = navigator->findChild<SplashWidget*>();
        QVERIFY(splash);
        // Seven taps on the version do nothing. The eighth opens the dialog for a new device key.
        for (int tap = 0; tap < 7; ++tap)
            splash->tapVersion();
        settle();
        QVERIFY(!navigator->findChild<SetDesktopKeyDialog*>());
        splash->tapVersion();
        settle();
        auto* dialog = navigator->findChild<SetDesktopKeyDialog*>();
        QVERIFY(dialog);

        QGuiApplication::clipboard()->setText(QStringLiteral("NEW KEY\n-42 "));
        QTest::mouseClick(navigator->findChild<QWidget*>(QStringLiteral("paste")), Qt::LeftButton);
        // Paste copies the clipboard text unchanged, line break and spaces included.
        QCOMPARE(dialog->key(), QStringLiteral("NEW KEY\n-42 "));
        api->replace("GET", "member/desktop/key", FakeResponse::failure(QStringLiteral("later")));
        QTest::mouseClick(navigator->findChild<QWidget*>(QStringLiteral("save")), Qt::LeftButton);
        // Saving stores the key with its whitespace removed: "NEW KEY\n-42 " becomes "NEWKEY-42".
        QTRY_COMPARE(localService->deviceKey, QStringLiteral("NEWKEY-42"));
        // The fresh shell runs the sequence with the new key.
        QTRY_VERIFY(api->count(QStringLiteral("member/desktop/key")) == 1);
        QCOMPARE(api->requests().first().queryValue("key"), QStringLiteral("NEWKEY-42"));
    }

    // On Android, Escape on the second tab returns to the first tab. A second Escape raises an
    // alert, and answering "no" leaves the shell as the top route.
    void backKeyReturnsToTheFirstTabThenAsks()
    {
        Platform::set(PlatformKind::android);
        startShell();
        auto* shell = navigator->findChild<MyStatefulWidget*>();
        QTest::mouseClick(navigator->findChild<QWidget*>(QStringLiteral("tab1")), Qt::LeftButton);
        settle();
        QCOMPARE(shell->selectedTab(), 1);
        QVERIFY(shown(QStringLiteral("WalletWidget")));
        QTest::keyClick(navigator.get(), Qt::Key_Escape);
        settle();
        QCOMPARE(shell->selectedTab(), 0);
        QTest::keyClick(navigator.get(), Qt::Key_Escape);
        settle();
        QCOMPARE(navigator->topRoute()->objectName(), QStringLiteral("MyAlertDialog"));
        QTest::mouseClick(navigator->findChild<QWidget*>(QStringLiteral("no")), Qt::LeftButton);
        settle();
        QCOMPARE(navigator->topRoute(), shell);
    }
};

KELVARO_TEST(TestStartUp)
#include "tst_startUp.moc"
