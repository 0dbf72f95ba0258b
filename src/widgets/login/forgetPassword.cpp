/*
 * Recovers a forgotten password in three steps on one form: the phone, the code sent to it, and
 * the new password. Two flags hold the step. send moves to the code step, approve (called by the
 * pin fields with the code entered) moves to the password step, and save sends the password with
 * the approved code. refresh works out every enabled, visible and read-only state from those flags
 * and the field texts, so it runs after each step change and on every edit. Each coroutine checks
 * a QPointer to the form after each await, because the form may be deleted while a dialog is open.
 */
#include "widgets/login/forgetPassword.h"

#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/passwordField.h"
#include "components/pinCodeFields.h"
#include "core/validators.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/loginNowDialog.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

static constexpr Icon sendCodeIcon = 0xe163;

// The send button starts dark and turns blue once refresh marks the phone valid.
static MyIconButton* makeSendButton(std::function<void()> onTap)
{
    IconButtonLook look;
    look.activeBackgroundColor = Styles::officeBlue;
    look.backgroundColor = Styles::dark;
    // White reads on both the dark and the active blue.
    look.iconColor = Qt::white;
    look.key = QStringLiteral("send_code");
    look.onTap = std::move(onTap);
    auto* send = new MyIconButton(sendCodeIcon, look);
    send->setFixedSize(56, 56);
    return send;
}

ForgetPassword::ForgetPassword(QWidget* parent)
    : QWidget(parent)
    , m_phone(nullptr)
    , m_send(makeSendButton([this] { send(); }))
    , m_codePart(new QWidget)
    , m_codeLayout(new QVBoxLayout(m_codePart))
    , m_passwordPart(new QWidget)
    , m_password(new PasswordField(Lang::get(QStringLiteral("new_password")), true, [this](bool hidden) { setHidden(hidden); }, 8, 0))
    , m_passwordAgain(new PasswordField(Lang::get(QStringLiteral("password_again")), true, [this](bool hidden) { setHidden(hidden); }, 0, 8))
    , m_rule(loginHint(QStringLiteral("password_rule_info")))
    , m_save(loginNextButton(QStringLiteral("save"), [this] { save(); }))
{
    setObjectName(QStringLiteral("ForgetPassword"));
    // Made after m_send, because the send button takes the field's end in place of the clear
    // button.
    m_phone = new PhoneField(PhoneFieldOptions {.suffix = m_send});
    m_password->setObjectName(QStringLiteral("newPassword"));
    m_passwordAgain->setObjectName(QStringLiteral("passwordAgain"));
    m_rule->setColor(Styles::accentOnDark);
    m_codeLayout->setContentsMargins(0, 16, 0, 16);
    m_codeLayout->setSpacing(16);
    // Made with the marker unreplaced; refresh puts the typed phone into it.
    m_codeHint = loginHint(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number"));
    m_codeLayout->addWidget(m_codeHint);
    newCodeField();

    auto* part = new QVBoxLayout(m_passwordPart);
    part->setContentsMargins(0, 16, 0, 0);
    part->setSpacing(0);
    part->addWidget(m_password);
    part->addWidget(loginDivider());
    part->addWidget(m_passwordAgain);
    part->addSpacing(8);
    part->addWidget(m_rule);
    part->addSpacing(18);
    part->addWidget(m_save);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(loginFormMargins());
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(m_phone);
    column->addWidget(m_codePart);
    column->addWidget(m_passwordPart);
    column->addStretch();
    // Each edit of the three fields runs refresh again.
    connect(m_phone->editor(), &QLineEdit::textChanged, this, &ForgetPassword::refresh);
    connect(m_password->editor(), &QLineEdit::textChanged, this, &ForgetPassword::refresh);
    connect(m_passwordAgain->editor(), &QLineEdit::textChanged, this, &ForgetPassword::refresh);
    refresh();
    // Deferred to the event loop, so the focus is set after the constructor has returned.
    QTimer::singleShot(0, m_phone->editor(), qOverload<>(&QWidget::setFocus));
}

ForgetPassword::Step ForgetPassword::step() const
{
    // The password step wins over the code step; with both flags false the form is on the phone
    // step.
    return m_passwordStep ? Step::password : m_codeStep ? Step::code : Step::phone;
}

// The old pin fields go at the next event-loop pass. The new ones are appended after the hint, so
// a fresh, empty field replaces the one just used.
void ForgetPassword::newCodeField()
{
    if (m_code)
        m_code->deleteLater();
    m_code = new PinCodeFields(PinCodeOptions {}, [this](const QString& code) { approve(code); });
    m_codeLayout->addWidget(m_code, 0, Qt::AlignHCenter);
}

void ForgetPassword::setHidden(bool hidden)
{
    m_password->setHidden(hidden);
    m_passwordAgain->setHidden(hidden);
}

// Example: a valid phone and "abc12345" typed in both password fields (if that passes
// validatePassword) hides the rule and activates save. A mismatch shows the rule and leaves save
// inactive.
void ForgetPassword::refresh()
{
    const bool phoneValid = Utils::validatePhone(m_phone->text());
    const bool passwordsValid = Utils::validatePassword(m_password->text()) && m_password->text() == m_passwordAgain->text();
    m_send->setActive(phoneValid);
    // On the password step the phone can no longer change: send is hidden and the editor is
    // read-only.
    m_send->setVisible(!m_passwordStep);
    m_phone->editor()->setReadOnly(m_passwordStep);
    // Replaced on a fresh translation each time, because the label's own text no longer holds the
    // marker after the first replacement.
    QString hint = Lang::get(QStringLiteral("enter_the_4_digit_verification_code_sent_to_number"));
    m_codeHint->setText(hint.replace(QStringLiteral("#key_1"), m_phone->text()));
    m_codePart->setVisible(m_codeStep);
    m_passwordPart->setVisible(m_passwordStep);
    m_rule->setVisible(phoneValid && !passwordsValid);
    m_save->setActive(phoneValid && passwordsValid);
}

QCoro::Task<void> ForgetPassword::send()
{
    const QPointer<ForgetPassword> self(this);
    const QString phone = m_phone->text();
    QString note = Lang::get(QStringLiteral("send_verification_code_to_phone"));
    note.replace(QStringLiteral("#key_1"), phone);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), note);
    // Any other answer, including a dialog closed with no answer, stops the send before a request
    // is made.
    if (!self || answer != QLatin1String("yes"))
        co_return;
    // The phone is captured by value, so the request goes to the number the question named even if
    // the field is edited meanwhile.
    const std::function<QCoro::Task<MyResult>()> request = [phone] { return Member::requestForgot(phone); };
    const std::optional<MyResult> sent = co_await showLoadingWithRequest(request);
    // An empty result leaves the step unchanged, so the user can send again.
    if (!self || !sent)
        co_return;
    m_codeStep = true;
    // Also set when the form is already on the code step, so sending again keeps the form on the
    // code step.
    m_passwordStep = false;
    refresh();
    m_code->editor()->setFocus();
}

QCoro::Task<void> ForgetPassword::approve(QString code)
{
    const QPointer<ForgetPassword> self(this);
    // approveCode makes no request for a code that is not four characters long; a refusal keeps
    // the code step and the entered code.
    if (!co_await approveCode(m_phone->text(), code) || !self)
        co_return;
    m_approvedCode = code;
    m_codeStep = false;
    m_passwordStep = true;
    // Replaces the used pin fields, so a later return to the code step would start empty.
    newCodeField();
    refresh();
    m_password->editor()->setFocus();
}

QCoro::Task<void> ForgetPassword::save()
{
    const QPointer<ForgetPassword> self(this);
    const QString phone = m_phone->text();
    const QString password = m_password->text();
    const QString again = m_passwordAgain->text();
    // All values are read before the first await, so the request sends what was on screen when
    // save was tapped.
    const QString code = m_approvedCode;
    const std::function<QCoro::Task<MyResult>()> request = [phone, code, password, again] {
        return Member::requestPassword(phone, code, password, again);
    };
    if (!co_await showLoadingWithRequest(request) || !self)
        co_return;
    // The form is passed as the context, so the log-in page holding it closes after the offer.
    co_await loginNowDialog(this, password, phone);
}
