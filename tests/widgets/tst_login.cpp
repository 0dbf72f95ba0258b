/*
 * Tests the login page's sign-in, sign-up and forgot-password modes against an AccountFixture,
 * which gives each test its own navigator, fake api and stored settings. A test pushes a new Login
 * with openLogin, types into the SignIn form, and drives the request with QCoro::waitFor or
 * finish. It then reads the outcome from Utils::token, DataProvider's member, the stored values,
 * and whether the page is still open. Pages are held through QPointer so that a page the navigator
 * has already deleted still counts as closed.
 */
#include "components/passwordField.h"
#include "core/connection.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/login/login.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/loginNowDialog.h"
#include "widgets/login/signIn.h"

#include <QNetworkReply>

class TestLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;

    Login* openLogin()
    {
        auto* login = new Login;
        // The push task is dropped rather than awaited, because awaiting it would wait for the
        // page to close; settling the window is enough for the page to show.
        QCoro::Task<Navigator::Result> page = f->navigator()->push(login);
        Q_UNUSED(page);
        KitWindow::settle();
        return login;
    }

    // The navigator deletes a closed page, so a closed page may be gone.
    bool isClosed(const QPointer<Login>& login) const { return !login || !f->navigator()->isOpen(login); }

    // Returns null when the login's form is not a SignIn, and each caller uses it only on a page
    // opened in its default mode.
    static SignIn* signInOf(Login* login) { return qobject_cast<SignIn*>(login->form()); }

private Q_SLOTS:
    // Translation tables are loaded once for the class, because later tests compare against
    // translated titles and Lang::get.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    // A fresh fixture per test means api replacements made by one test do not carry into the next.
    void init() { f = std::make_unique<AccountFixture>(); }
    void cleanup() { f.reset(); }

    void signInStoresWhatTheSwitchSays_data()
    {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QString>("savedPassword");
        // With the switch on, the typed password is saved; with it off, the saved password becomes
        // empty.
        QTest::newRow("remember me") << true << "Demo1234";
        QTest::newRow("forget me") << false << "";
    }

    void signInStoresWhatTheSwitchSays()
    {
        QFETCH(bool, remember);
        QFETCH(QString, savedPassword);
        // Saving a different phone and password first shows that the sign-in overwrites both
        // rather than keeping the old values.
        AccountFixture::saveLogin(QStringLiteral("88112233"), QStringLiteral("Other999"));
        const QPointer<Login> login = openLogin();
        SignIn* form = signInOf(login);
        QCOMPARE(form->phone()->text(), QStringLiteral("88112233"));
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Demo1234"));
        QAccessibleInterface* switchNode = QAccessible::queryAccessibleInterface(f->find<QWidget>(QStringLiteral("remember_me")));
        // The switch starts checked, so the "forget me" row turns it off with a single tap.
        QVERIFY(switchNode->state().checkable && switchNode->state().checked);
        if (!remember)
            f->tap(QStringLiteral("remember_me"));
        QCOMPARE(form->rememberMe(), remember);
        QCOMPARE(bool(switchNode->state().checked), remember);
        QCoro::waitFor(form->signIn());
        // The page closes after the sign-in task returns, so the check is retried.
        QTRY_VERIFY(isClosed(login));
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
        QCOMPARE(DataProvider::instance().member.name, QStringLiteral("Бат"));
        QCOMPARE(AccountFixture::stored("phone"), QStringLiteral("99112233"));
        QCOMPARE(Member::getSavedPassword(), savedPassword);
        // The first stored member field is compared against the member the fake server returns for
        // this phone.
        QCOMPARE(AccountFixture::storedMember().value(0), QStringLiteral("a1c0de00000000000000000000000002"));
    }

    void savedLoginFillsTheFormAndForgettingShowsNoPassword()
    {
        AccountFixture::saveLogin(QStringLiteral("99112233"), QStringLiteral("Demo1234"));
        SignIn* form = signInOf(openLogin());
        // A saved valid phone reveals the password field already filled from the saved login.
        QVERIFY(form->phoneValid());
        QVERIFY(form->password()->isVisible());
        QCOMPARE(form->password()->text(), QStringLiteral("Demo1234"));
        QVERIFY(form->phone()->editor()->hasFocus());

        // Saving only a phone clears the saved password, so the next login page opens with an
        // empty password field.
        AccountFixture::saveLogin(QStringLiteral("99112233"));
        SignIn* again = signInOf(openLogin());
        QCOMPARE(again->password()->text(), QString());
    }

    void phoneMaskAndValidity()
    {
        SignIn* form = signInOf(openLogin());
        // Non-digits are dropped as they are typed, so "99a11b2233" becomes "99112233"; the ninth
        // digit "4" is then refused.
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99a11b2233"));
        QCOMPARE(form->phone()->text(), QStringLiteral("99112233"));
        QTest::keyClicks(form->phone()->editor(), QStringLiteral("4"));
        QCOMPARE(form->phone()->text(), QStringLiteral("99112233"));
        QVERIFY(form->loginButton()->isVisible());
        AccountFixture::type(form->password()->editor(), QStringLiteral("secret"));
        // Moving the cursor and selection inside the phone field must not clear the password.
        form->phone()->editor()->setCursorPosition(2);
        form->phone()->editor()->setSelection(0, 3);
        QCOMPARE(form->password()->text(), QStringLiteral("secret"));
        QTest::keyClick(form->phone()->editor(), Qt::Key_End);
        // Deleting one digit leaves seven, which is not a valid phone, so the login button and
        // password field hide and the password text is cleared.
        QTest::keyClick(form->phone()->editor(), Qt::Key_Backspace);
        QVERIFY(!form->loginButton()->isVisible());
        QVERIFY(!form->password()->isVisible());
        QCOMPARE(form->password()->text(), QString());
        f->tap(QStringLiteral("clearPhone"));
        QCOMPARE(form->phone()->text(), QString());
    }

    void refusedPasswordKeepsTheForm()
    {
        const QPointer<Login> login = openLogin();
        SignIn* form = signInOf(login);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("wrong"));
        QCoro::waitFor(form->signIn());
        // A refused password shows the server's message in the loading note, leaves the page open
        // and keeps what was typed, and stores no token or member.
        QCOMPARE(AccountFixture::loadingMessage(), QStringLiteral("Нэвтрэх нэр эсвэл нууц үг буруу байна"));
        QVERIFY(f->navigator()->isOpen(login));
        QCOMPARE(form->password()->text(), QStringLiteral("wrong"));
        QCOMPARE(Utils::token, QString());
        QVERIFY(AccountFixture::storedMember().isEmpty());
    }

    void failedOrUnreadableMemberIsAFailedSignIn_data()
    {
        QTest::addColumn<int>("kind");
        // Row 0 makes the member request fail outright; row 1 answers with an envelope holding
        // only an id, which the sign-in cannot read as a member.
        QTest::newRow("refused") << 0;
        QTest::newRow("unreadable") << 1;
    }

    void failedOrUnreadableMemberIsAFailedSignIn()
    {
        QFETCH(int, kind);
        f->api.replace("GET", QStringLiteral("member"),
            kind == 0 ? FakeResponse::failure(QStringLiteral("Сервер завгүй")) : FakeResponse::envelope(Json { { "id", 5 } }));
        const QPointer<Login> login = openLogin();
        SignIn* form = signInOf(login);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Demo1234"));
        QCoro::waitFor(form->signIn());
        KitWindow::settle();
        QVERIFY(f->navigator()->isOpen(login));
        // The token from the sign-in step is kept and stored even though the member step failed,
        // while the member itself stays empty and the page stays open.
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
        QCOMPARE(AccountFixture::stored("token"), QStringLiteral("demo-U0002"));
        QVERIFY(AccountFixture::storedMember().isEmpty());
        QCOMPARE(DataProvider::instance().member.id, QString());
        // Only the outright failure shows a note.
        if (kind == 0)
            QVERIFY(f->find<QWidget>(QStringLiteral("note")));
    }

    void signInClosesItsOwnRouteOnly()
    {
        const QPointer<Login> login = openLogin();
        SignIn* form = signInOf(login);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Demo1234"));
        QCoro::Task<void> signingIn = form->signIn();
        auto* above = new QWidget;
        // A page is pushed above the login while the request is still running.
        QCoro::Task<Navigator::Result> abovePage = f->navigator()->push(above);
        finish(signingIn);
        // The sign-in must close the login's own route and leave the page above it open.
        QTRY_VERIFY(isClosed(login));
        QVERIFY(f->navigator()->isOpen(above));
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
    }

    void pageGoneDuringTheRequestStillStores()
    {
        const QPointer<Login> login = openLogin();
        SignIn* form = signInOf(login);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Demo1234"));
        QCoro::Task<void> signingIn = form->signIn();
        // The login route is closed before the reply arrives.
        f->navigator()->closeRouteOf(login);
        KitWindow::settle();
        finish(signingIn);
        // The reply is still stored as the member, and only the base page is left.
        QCOMPARE(DataProvider::instance().member.phone, QStringLiteral("99112233"));
        QCOMPARE(f->navigator()->pageCount(), 1);
    }

    // Each mode is announced by the title it shows.
    void modesSwitchFormsAndCorners()
    {
        const QPointer<Login> login = openLogin();
        // Reads the page's accessible name, which follows the mode's title.
        const auto announced = [&login] { return QAccessible::queryAccessibleInterface(login.data())->text(QAccessible::Name); };
        QCOMPARE(announced(), QStringLiteral("Нэвтрэх"));
        QVERIFY(f->find<QWidget>(QStringLiteral("login_x")));
        f->tap(QStringLiteral("forgot_password"));
        QCOMPARE(login->mode(), LoginType::forgotPassword);
        QCOMPARE(announced(), Lang::get(QStringLiteral("forgot_password")));
        // After each mode switch the widget tree must report no faults.
        QCOMPARE(treeFaults(f->navigator()), QStringList());
        f->tap(QStringLiteral("login_back"));
        QCOMPARE(login->mode(), LoginType::signIn);
        f->tap(QStringLiteral("footerButton"));
        QCOMPARE(login->mode(), LoginType::signUp);
        QCOMPARE(announced(), Lang::get(QStringLiteral("signUp")));
        QCOMPARE(treeFaults(f->navigator()), QStringList());
        f->tap(QStringLiteral("footerButton"));
        QCOMPARE(login->mode(), LoginType::signIn);
        // signUpConfirm is set directly; Back from it returns to signUp, not to signIn.
        login->setMode(LoginType::signUpConfirm);
        f->tap(QStringLiteral("login_back"));
        QCOMPARE(login->mode(), LoginType::signUp);
        // The close corner ends the page without signing anyone in.
        f->tap(QStringLiteral("login_x"));
        QVERIFY(isClosed(login));
        QCOMPARE(Utils::token, QString());
    }

    void loginNowStoresThePhoneAndPasswordItUsed()
    {
        AccountFixture::saveLogin(QStringLiteral("88112233"), QStringLiteral("Demo1234"));
        const QPointer<Login> login = openLogin();
        // Offers to log in with a phone other than the saved one, using the same password.
        QCoro::Task<void> offer = loginNowDialog(login->form(), QStringLiteral("Demo1234"), QStringLiteral("99112233"));
        KitWindow::settle();
        f->tap(QStringLiteral("yes"));
        finish(offer);
        QTRY_VERIFY(isClosed(login));
        // Accepting stores the phone the dialog used in place of the saved phone.
        QCOMPARE(AccountFixture::stored("phone"), QStringLiteral("99112233"));
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Demo1234"));
        // With the token spoiled, the member request still succeeds and ends holding the sign-in's
        // token again.
        Utils::token = QStringLiteral("expired");
        QVERIFY(QCoro::waitFor(Member::request()).status);
        QCOMPARE(Utils::token, QStringLiteral("demo-U0002"));
    }

    void loginNowRefusedClosesAndSignsNobodyIn()
    {
        AccountFixture::saveLogin(QStringLiteral("88112233"), QStringLiteral("Demo1234"));
        const QPointer<Login> login = openLogin();
        QCoro::Task<void> offer = loginNowDialog(login->form(), QStringLiteral("Demo1234"), QStringLiteral("99112233"));
        KitWindow::settle();
        // Refusing closes the page, and the saved phone and password stay as they were.
        f->tap(QStringLiteral("no"));
        finish(offer);
        QVERIFY(isClosed(login));
        QCOMPARE(Utils::token, QString());
        QCOMPARE(AccountFixture::stored("phone"), QStringLiteral("88112233"));
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Demo1234"));
    }

    void callsMeetingA401TogetherShareOneLoginPage()
    {
        // Android is set and openSignIn is pointed at Login::open so that a 401 reply opens the
        // login page.
        Platform::set(PlatformKind::android);
        Utils::openSignIn = &Login::open;
        QCoro::Task<MyResult> first = Member::request();
        QCoro::Task<MyResult> second = Member::requestUpdateName(QStringLiteral("Бат"));
        // Both calls meet a 401, yet only one login page is pushed on top of the base page.
        QTRY_COMPARE(f->navigator()->pageCount(), 2);
        // Both replies read: the two calls have met their 401 before the page closes.
        QTRY_VERIFY(Connection::instance().req().findChildren<QNetworkReply*>().isEmpty());
        KitWindow::settle();
        QCOMPARE(f->navigator()->findChildren<Login*>().size(), 1);
        // Closing that page fails both waiting calls with the 401 message and pops back to one
        // page.
        f->tap(QStringLiteral("login_x"));
        QCOMPARE(finish(first).message, QStringLiteral("Http status error [401]"));
        QCOMPARE(finish(second).message, QStringLiteral("Http status error [401]"));
        QCOMPARE(f->navigator()->pageCount(), 1);
        // Platform and openSignIn are restored so that later tests see the defaults.
        Platform::set(PlatformKind::linux);
        Utils::openSignIn = nullptr;
    }
};

KELVARO_TEST(TestLogin)
#include "tst_login.moc"
