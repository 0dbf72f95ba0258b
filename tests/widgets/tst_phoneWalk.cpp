#include "fakes/demoWalk.h"
#include "fakes/recordingImagePicker.h"
#include "fakes/recordingWebPage.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "widgets/demoApp.h"
#include "widgets/login/login.h"
#include "widgets/settings.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"

// `scripts/demo.sh phone` walked whole at 390x844, in each language: the
// onboarding and terms, home with its two tiles, the settings tab's
// login, sign-up and forgotten password, then the customer's pages and the
// cook's tabs and payroll.
class TestPhoneWalk : public QObject
{
    Q_OBJECT

    DemoWalk walk;

    // A row of the settings tab (or of the page shown), its page checked
    // and left by the back button.
    void visit(const QString& row, const QString& step)
    {
        QVERIFY2(walk.tap(row), qPrintable(row));
        walk.step(step);
        back();
    }

    void back()
    {
        QWidget* button = walk.shown(QStringLiteral("MyBackButton"), 2000);
        if (!button)
            button = walk.shown(QStringLiteral("login_x"), 0);
        if (!button)
            button = walk.shown(QStringLiteral("close"), 0);
        if (button)
            walk.tap(button, QStringLiteral("back"));
        else
            walk.pressEscape();
    }

    void signIn(const QString& phone)
    {
        walk.signIn(phone);
        QVERIFY(walk.shown(QStringLiteral("memberRow")));
    }

    void signOut()
    {
        QVERIFY(walk.tap(QStringLiteral("logout")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QTRY_COMPARE(Utils::token, QString());
    }

    void walkTheStart()
    {
        auto* onboarding = walk.shown<OnBoardWidget>();
        QVERIFY(onboarding);
        // The last page's button replaces the onboarding by the terms.
        const int pages = onboarding->pageCount();
        for (int page = 1; page <= pages; ++page) {
            walk.step(QStringLiteral("phone-onboarding%1").arg(page));
            QVERIFY(walk.tap(QStringLiteral("next")));
        }
        QVERIFY(walk.shown<TermAndConditionWidget>());
        walk.step(QStringLiteral("phone-terms"));
        QVERIFY(walk.tap(QStringLiteral("approveRow")));
        QVERIFY(walk.tap(QStringLiteral("continue")));
        QVERIFY(walk.shown<HomeWidget>());
        walk.step(QStringLiteral("phone-home"));
        visit(QStringLiteral("homeMenu_1"), QStringLiteral("phone-table-reader"));
        visit(QStringLiteral("homeMenu_3"), QStringLiteral("phone-pickup-branches"));
    }

    void walkTheLogin()
    {
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        QVERIFY(walk.shown<Settings>());
        walk.step(QStringLiteral("phone-settings"));
        QVERIFY(walk.tap(QStringLiteral("loginButton")));
        QVERIFY(walk.shown<Login>());
        walk.step(QStringLiteral("phone-login"));
        QVERIFY(walk.tap(QStringLiteral("footerButton")));
        walk.step(QStringLiteral("phone-signup"));
        QVERIFY(walk.tap(QStringLiteral("footerButton")));
        QVERIFY(walk.tap(QStringLiteral("forgot_password")));
        walk.step(QStringLiteral("phone-forgotten"));
        back();
        back();
    }

    void walkTheCustomer()
    {
        signIn(QStringLiteral("99112233"));
        walk.step(QStringLiteral("phone-settings-customer"));
        QVERIFY(walk.tap(QStringLiteral("memberRow")));
        walk.step(QStringLiteral("phone-profile"));
        QVERIFY(walk.tap(QStringLiteral("name")));
        walk.step(QStringLiteral("phone-profile-name"));
        walk.pressEscape();
        back();
        visit(QStringLiteral("my_orders"), QStringLiteral("phone-orders"));
        visit(QStringLiteral("gift_cards"), QStringLiteral("phone-giftcards"));
        visit(QStringLiteral("vouchers"), QStringLiteral("phone-vouchers"));
        visit(QStringLiteral("payment_cards"), QStringLiteral("phone-cards"));
        visit(QStringLiteral("ebarimt_approve"), QStringLiteral("phone-ebarimt"));
        QVERIFY(walk.tap(QStringLiteral("tab1")));
        walk.step(QStringLiteral("phone-wallet"));
        visit(QStringLiteral("deposit"), QStringLiteral("phone-giftcard-reader"));
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        signOut();
    }

    void walkTheCook()
    {
        signIn(QStringLiteral("88112233"));
        visit(QStringLiteral("employee_salary_information"), QStringLiteral("phone-payroll"));
        for (int tab = 0; tab < 3; ++tab) {
            QVERIFY(walk.tap(QStringLiteral("tab%1").arg(tab)));
            walk.step(QStringLiteral("phone-cook-tab%1").arg(tab));
        }
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        signOut();
    }

private Q_SLOTS:
    // The fake backend as `demo.sh phone` starts it, with the kiosk's key.
    void initTestCase() { QVERIFY(walk.start("kiosk")); }

    void walksThePhone_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("mn") << QStringLiteral("mn");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void walksThePhone()
    {
        QFETCH(QString, language);
        RecordingImagePicker picker;
        RecordingWebPages webPages;
        DemoApp demo;
        demo.start(PlatformKind::android, QSize(390, 844), language, true);
        walk.begin(demo.app.get(), demo.navigator());
        walkTheStart();
        if (!QTest::currentTestFailed())
            walkTheLogin();
        if (!QTest::currentTestFailed())
            walkTheCustomer();
        if (!QTest::currentTestFailed())
            walkTheCook();
        qInfo("walked in %lld ms", demo.timer.elapsed());
        walk.expectNoFaults();
    }
};

KELVARO_TEST(TestPhoneWalk)
#include "tst_phoneWalk.moc"
