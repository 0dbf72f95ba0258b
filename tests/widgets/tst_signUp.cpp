/*
 * Exercises the Login page's sign-up, sign-up confirmation and forgotten-password forms against
 * the AccountFixture's fake API. open pushes a new Login, switches it to a mode and returns the
 * form cast to the expected type. The cast yields null if the mode shows a different form. login
 * is a QPointer, so tests can tell the page has closed when it turns null. Dialogs raised by the
 * forms are answered by tapping buttons found by object name. Coroutines started by the forms are
 * run to completion with finish or QCoro::waitFor.
 */
#include "components/myIconButton.h"
#include "components/passwordField.h"
#include "components/pinCodeFields.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/login.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/signUp.h"
#include "widgets/login/signUpConfirm.h"

class TestSignUp : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Becomes null when the Login page is deleted. signUpConfirmAndLogInNow and
    // forgottenPasswordSteps use that to check the page was closed.
    QPointer<Login> login;

    template <class Form>
    Form* open(LoginType mode)
    {
        login = new Login;
        QCoro::Task<Navigator::Result> page = f->navigator()->push(login);
        Q_UNUSED(page);
        login->setMode(mode);
        KitWindow::settle();
        return qobject_cast<Form*>(login->form());
    }

    // The hidden editor gets focus before the keys are sent, so the clicks reach the code boxes.
    // settle then lets the form react, for example by sending the code once four digits are in.
    static void typeCode(PinCodeFields* code, const QString& digits)
    {
        code->editor()->setFocus();
        QTest::keyClicks(code->editor(), digits);
        KitWindow::settle();
    }

    // Fills the sign-up form with a valid phone and password and sends it.
    SignUp* signUpAs99001122()
    {
        auto* form = open<SignUp>(LoginType::signUp);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99001122"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Secret12"));
        AccountFixture::type(form->passwordAgain()->editor(), QStringLiteral("Secret12"));
        // Runs the form's sign-up to completion before settling. Callers can then read the Login's
        // new mode and the form's fields directly.
        QCoro::waitFor(form->signUp());
        KitWindow::settle();
        return form;
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }
    void init() { f = std::make_unique<AccountFixture>(); }
    void cleanup() { f.reset(); }

    // Eight phone digits pass where seven fail. The password likewise needs eight characters, at
    // least one digit and one upper-case letter, and the second entry must match it exactly.
    void signUpButtonWaitsForAValidForm_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("valid") << "99001122" << "Secret12" << "Secret12" << true;
        QTest::newRow("seven digits") << "9900112" << "Secret12" << "Secret12" << false;
        QTest::newRow("seven characters") << "99001122" << "Secre12" << "Secre12" << false;
        QTest::newRow("no digit") << "99001122" << "Secretxy" << "Secretxy" << false;
        QTest::newRow("no upper case") << "99001122" << "secret12" << "secret12" << false;
        QTest::newRow("different again") << "99001122" << "Secret12" << "Secret13" << false;
    }

    // The password fields are typed into only if the form shows them. With a seven-digit phone
    // they may be hidden, so ruleText is expected only when the button stays inactive and the
    // passwords are visible.
    void signUpButtonWaitsForAValidForm()
    {
        QFETCH(QString, phone);
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(bool, enabled);
        auto* form = open<SignUp>(LoginType::signUp);
        AccountFixture::type(form->phone()->editor(), phone);
        if (form->password()->isVisible()) {
            AccountFixture::type(form->password()->editor(), password);
            AccountFixture::type(form->passwordAgain()->editor(), again);
        }
        QCOMPARE(form->signUpButton()->isActive(), enabled);
        QCOMPARE(form->ruleText()->isVisible(), !enabled && form->password()->isVisible());
    }

    // Backspace turns the valid eight-digit phone into seven digits, and that empties both
    // password fields.
    void invalidPhoneEmptiesBothPasswords()
    {
        auto* form = open<SignUp>(LoginType::signUp);
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99001122"));
        AccountFixture::type(form->password()->editor(), QStringLiteral("Secret12"));
        AccountFixture::type(form->passwordAgain()->editor(), QStringLiteral("Secret12"));
        QTest::keyClick(form->phone()->editor(), Qt::Key_Backspace);
        QCOMPARE(form->password()->text(), QString());
        QCOMPARE(form->passwordAgain()->text(), QString());
    }

    // After sign-up the form moves to signUpConfirm and keeps phone and password in Utils without
    // a token. Three digits send no approve request, and the fourth sends "1111", which is refused
    // and left in the boxes. The right code, confirmed with "yes", closes the page, signs in and
    // saves the phone and password.
    void signUpConfirmAndLogInNow()
    {
        signUpAs99001122();
        QCOMPARE(login->mode(), LoginType::signUpConfirm);
        QCOMPARE(Utils::signUpPhone, QStringLiteral("99001122"));
        QCOMPARE(Utils::signUpPassword, QStringLiteral("Secret12"));
        QCOMPARE(Utils::token, QString());

        auto* confirm = qobject_cast<SignUpConfirm*>(login->form());
        QVERIFY(f->find<PhoneField>(QStringLiteral("phoneField"))->text() == QStringLiteral("99001122"));
        typeCode(confirm->code(), QStringLiteral("111"));
        QCOMPARE(f->api.count(QStringLiteral("member/phone/approve")), 0);
        typeCode(confirm->code(), QStringLiteral("1"));
        QTRY_COMPARE(AccountFixture::loadingMessage(), QStringLiteral("Баталгаажуулах код буруу байна"));
        QCOMPARE(confirm->code()->text(), QStringLiteral("1111"));

        // Requests are cleared and the boxes emptied so the correct code is typed from scratch.
        f->api.clearRequests();
        confirm->code()->setText(QString());
        typeCode(confirm->code(), DemoAccounts::approveCode);
        QTRY_VERIFY(f->find<QWidget>(QStringLiteral("yes")));
        f->tap(QStringLiteral("yes"));
        QTRY_VERIFY(!login);
        QCOMPARE(Utils::token, QStringLiteral("demo-U0006"));
        QCOMPARE(AccountFixture::stored("phone"), QStringLiteral("99001122"));
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Secret12"));
        QVERIFY(DataProvider::instance().member.phoneConfirmed);
    }

    // One row per language from the fixture, so the confirmation page is rendered and checked in
    // each.
    void confirmationReadsAfterAWrongCode_data() { AccountFixture::addLanguageRows(); }

    // The confirmation page as sign-up leaves it: its hint reads whole, its
    // first digit not cut at the edge; a wrong code typed key by key, once
    // its message is closed, leaves the boxes as they draw themselves, no
    // dots or cursor of the editor over them, and a backspace then takes
    // its last digit.
    void confirmationReadsAfterAWrongCode()
    {
        QFETCH(QString, language);
        AccountFixture::useLanguage(language);
        signUpAs99001122();
        auto* confirm = qobject_cast<SignUpConfirm*>(login->form());
        QVERIFY(confirm);
        // Rendered before any digit is typed, under the name "sign-up-confirm".
        AccountFixture::render(login, QStringLiteral("sign-up-confirm"));
        // Its centred first line, as wide as the hint, starts inside it.
        const QImage hint = login->findChild<MyText*>(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number"))->grab().toImage();
        // Every pixel down the hint's left column must match its top-left pixel, so no glyph of
        // the first line reaches x = 0.
        for (int y = 0; y < hint.height(); ++y)
            QCOMPARE(hint.pixelColor(0, y), hint.pixelColor(0, 0));
        PinCodeFields* code = confirm->code();
        code->editor()->setFocus();
        for (const QChar digit : QStringLiteral("1111"))
            QTest::keyClicks(code->editor(), QString(digit));
        QTRY_COMPARE(AccountFixture::loadingMessage(), QStringLiteral("Баталгаажуулах код буруу байна"));
        f->tap(QStringLiteral("close"));
        // The wrong-code message is closed by tapping "close". This waits until no LoadingDialog
        // remains under the navigator.
        QTRY_VERIFY(!f->navigator()->findChild<LoadingDialog*>());
        // The boxes' digits grow in over 180 ms; the message came and went faster.
        KitWindow::awaitStill(login);
        QVERIFY(code->editor()->hasFocus());
        // The first box, holding the same digit as the second and neither
        // active, looks as the second does.
        QCOMPARE(code->text(), QStringLiteral("1111"));
        // With four digits typed the active box is index 3, the last. It stays 3 after the
        // backspace, now empty.
        QCOMPARE(code->activeBox(), 3);
        const QImage shown = code->grab().toImage();
        QVERIFY(shown.copy(code->boxRect(0)) == shown.copy(code->boxRect(1)));
        AccountFixture::render(login, QStringLiteral("sign-up-confirm-wrong-code"));
        // A backspace takes the last digit alone, and the boxes draw what is left.
        QTest::keyClick(code->editor(), Qt::Key_Backspace);
        QCOMPARE(code->shown(), QStringList({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString()}));
        QCOMPARE(code->activeBox(), 3);
        // Mongolian is restored so the next row or test starts from it.
        AccountFixture::useLanguage(QStringLiteral("mn"));
    }

    void confirmedOrUnreadableReplyKeepsTheForm_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::newRow("already confirmed") << true;
        QTest::newRow("unreadable") << false;
    }

    // The signup reply is either a member whose phone is already confirmed, or an envelope whose
    // phone is the number 5. In both cases the form must stay in signUp mode with the password
    // kept. Utils::signUpPhone is seeded with "before" to show that neither reply overwrites it.
    void confirmedOrUnreadableReplyKeepsTheForm()
    {
        QFETCH(bool, readable);
        const Json confirmed { { "id", "n1" }, { "code", "U9" }, { "name", "" }, { "mail", "" }, { "phone", "99001122" }, { "phoneConfirmed", true },
            { "role", 0 }, { "isEmployee", 0 } };
        f->api.replace("POST", QStringLiteral("member/signup"), FakeResponse::envelope(readable ? confirmed : Json { { "phone", 5 } }));
        Utils::signUpPhone = QStringLiteral("before");
        SignUp* form = signUpAs99001122();
        QCOMPARE(login->mode(), LoginType::signUp);
        QCOMPARE(form->password()->text(), QStringLiteral("Secret12"));
        QCOMPARE(Utils::signUpPhone, QStringLiteral("before"));
    }

    // A login for 88112233 is saved before the form opens. The send button stays inactive until a
    // phone is typed. Declining the send dialog sends nothing to member/forgot. An unknown phone
    // confirmed with "yes" stays on the phone step. The saved phone confirmed with "yes" moves to
    // the code step.
    void forgottenPasswordSteps()
    {
        AccountFixture::saveLogin(QStringLiteral("88112233"), QStringLiteral("Demo1234"));
        auto* form = open<ForgetPassword>(LoginType::forgotPassword);
        QVERIFY(!form->sendButton()->isActive());
        AccountFixture::type(form->phone()->editor(), QStringLiteral("11112222"));
        QVERIFY(form->sendButton()->isActive());

        QCoro::Task<void> noSend = form->send();
        KitWindow::settle();
        f->tap(QStringLiteral("no"));
        finish(noSend);
        QCOMPARE(f->api.count(QStringLiteral("member/forgot")), 0);

        QCoro::Task<void> unknown = form->send();
        KitWindow::settle();
        f->tap(QStringLiteral("yes"));
        finish(unknown);
        QCOMPARE(form->step(), ForgetPassword::Step::phone);

        AccountFixture::type(form->phone()->editor(), QStringLiteral("88112233"));
        QCoro::Task<void> sent = form->send();
        KitWindow::settle();
        f->tap(QStringLiteral("yes"));
        finish(sent);
        QCOMPARE(form->step(), ForgetPassword::Step::code);

        // Changing the phone during the code step does not go back a step. The approve request
        // then carries the new number, 99112233.
        AccountFixture::type(form->phone()->editor(), QStringLiteral("99112233"));
        QCOMPARE(form->step(), ForgetPassword::Step::code);
        typeCode(form->code(), DemoAccounts::approveCode);
        QTRY_COMPARE(form->step(), ForgetPassword::Step::password);
        QCOMPARE(f->api.requests(QStringLiteral("member/phone/approve")).last().json()->value("phone", ""), "99112233");
        QVERIFY(form->phone()->editor()->isReadOnly());
        QVERIFY(!form->sendButton()->isVisible());

        // Save stays inactive until both password fields are filled with the same value.
        AccountFixture::type(form->newPassword()->editor(), QStringLiteral("Fresh123"));
        QVERIFY(!form->saveButton()->isActive());
        AccountFixture::type(form->passwordAgain()->editor(), QStringLiteral("Fresh123"));
        QVERIFY(form->saveButton()->isActive());
        QCoro::Task<void> saved = form->save();
        QTRY_VERIFY(f->find<QWidget>(QStringLiteral("no")));
        // The password request must carry the approve code "2580" while its dialog is still open.
        QCOMPARE(f->api.requests(QStringLiteral("member/password")).last().json()->value("approveCode", ""), "2580");
        // Answering "no" to the dialog after saving closes the page without signing in. The saved
        // password for 88112233 stays, yet the new password already works for 99112233 through
        // requestToken.
        f->tap(QStringLiteral("no"));
        finish(saved);
        QVERIFY(!login);
        QCOMPARE(Utils::token, QString());
        QCOMPARE(Member::getSavedPassword(), QStringLiteral("Demo1234"));
        QVERIFY(QCoro::waitFor(Member::requestToken(QStringLiteral("99112233"), QStringLiteral("Fresh123"))).status);
    }
};

KELVARO_TEST(TestSignUp)
#include "tst_signUp.moc"
