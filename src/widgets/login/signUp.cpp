/*
 * Builds the sign-up form and checks it as the user types. A valid phone reveals the password
 * part: two fields, the rule hint, the forgot link and the sign-up button. Every edit of the phone
 * or either password recomputes whether the button is active. signUp sends all three texts under a
 * loading dialog and keeps the password in Utils. For a member whose phone is not yet confirmed,
 * it also keeps the phone there and asks for the confirmation step. SignUpConfirm reads that phone
 * when it is built, so it must be set before the callback runs.
 */
#include "widgets/login/signUp.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/myText.h"
#include "components/passwordField.h"
#include "core/utils.h"
#include "core/validators.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "widgets/login/loginForm.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

// Both password fields call SignUp::setHidden, so the show or hide toggle of either one switches
// both.
SignUp::SignUp(std::function<void(LoginType)> onSignedUp, std::function<void(LoginType)> onForgot, QWidget* parent)
    : QWidget(parent)
    , m_onSignedUp(std::move(onSignedUp))
    , m_phone(new PhoneField)
    , m_password(new PasswordField(Lang::get(QStringLiteral("password")), true, [this](bool hidden) { setHidden(hidden); }, 0, 0))
    , m_passwordAgain(new PasswordField(Lang::get(QStringLiteral("password_again")), true, [this](bool hidden) { setHidden(hidden); }, 0, 8))
    , m_rule(loginHint(QStringLiteral("password_rule_info")))
    , m_signUp(loginNextButton(QStringLiteral("signUp"), [this] { signUp(); }))
    , m_passwordPart(new QWidget)
{
    setObjectName(QStringLiteral("SignUp"));
    m_password->setObjectName(QStringLiteral("password"));
    m_passwordAgain->setObjectName(QStringLiteral("passwordAgain"));
    m_rule->setColor(Styles::accentOnDark);
    auto* part = new QVBoxLayout(m_passwordPart);
    part->setContentsMargins(0, 0, 0, 0);
    part->setSpacing(0);
    part->addWidget(loginDivider());
    part->addWidget(m_password);
    part->addWidget(loginDivider());
    part->addWidget(m_passwordAgain);
    part->addSpacing(8);
    part->addWidget(m_rule);
    // The forgot callback is moved into the link's lambda; the form keeps no copy of its own.
    part->addWidget(loginTextButton(QStringLiteral("forgot_password"), [onForgot = std::move(onForgot)] { onForgot(LoginType::forgotPassword); }),
        0, Qt::AlignRight);
    part->addWidget(m_signUp);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(loginFormMargins());
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(m_phone);
    column->addWidget(m_passwordPart);
    column->addStretch();
    m_passwordPart->hide();
    // Starts inactive: nothing counts as valid until passwordsChanged says so.
    m_signUp->setActive(false);
    connect(m_phone->editor(), &QLineEdit::textChanged, this, &SignUp::phoneChanged);
    connect(m_password->editor(), &QLineEdit::textChanged, this, &SignUp::passwordsChanged);
    connect(m_passwordAgain->editor(), &QLineEdit::textChanged, this, &SignUp::passwordsChanged);
    // Deferred to the event loop, so focus is asked for after construction.
    QTimer::singleShot(0, m_phone->editor(), qOverload<>(&QWidget::setFocus));
}

void SignUp::setHidden(bool hidden)
{
    m_password->setHidden(hidden);
    m_passwordAgain->setHidden(hidden);
}

void SignUp::phoneChanged(const QString& text)
{
    if (text == m_lastPhone)
        return;
    m_lastPhone = text;
    m_phoneValid = Utils::validatePhone(text);
    // The whole part follows the phone. Clearing both fields on an invalid phone means they are
    // empty whenever the part reappears.
    m_passwordPart->setVisible(m_phoneValid);
    if (m_phoneValid) {
        m_password->editor()->setFocus();
    } else {
        m_password->editor()->clear();
        m_passwordAgain->editor()->clear();
    }
    // Recomputed here too, so a phone that turns invalid deactivates the button even though
    // neither password changed.
    passwordsChanged();
}

void SignUp::passwordsChanged()
{
    // Valid only when the first password passes validatePassword and the second equals it exactly;
    // until then the rule hint stays shown.
    m_passwordsValid = Utils::validatePassword(m_password->text()) && m_password->text() == m_passwordAgain->text();
    m_rule->setVisible(!m_passwordsValid);
    // Valid passwords with an invalid phone, or a valid phone with differing passwords, both leave
    // the button inactive.
    m_signUp->setActive(m_phoneValid && m_passwordsValid);
}

QCoro::Task<void> SignUp::signUp()
{
    // Checked again here because signUp is public and can run without the button.
    if (!m_phoneValid || !m_passwordsValid)
        co_return;
    const QPointer<SignUp> self(this);
    const QString phone = m_phone->text();
    const QString password = m_password->text();
    const QString again = m_passwordAgain->text();
    // The request captures copies of the three texts, so it needs nothing from the form while the
    // loading dialog runs it.
    const std::function<QCoro::Task<MyResult>()> request = [phone, password, again] { return Member::requestSignup(phone, password, again); };
    const std::optional<MyResult> reply = co_await showLoadingWithRequest(request);
    // No reply leaves the form as it is.
    if (!reply)
        co_return;
    const std::optional<Member> member = reply->dataToMember();
    // Without a member or its phone there is nothing to confirm, so the user is told and nothing
    // is stored.
    if (!member || member->phone.isEmpty()) {
        showInfoDialog(QString(), QStringLiteral("Бүртгэлийн хариуг уншиж чадсангүй"));
        co_return;
    }
    // Kept before the confirmed check, so it is stored in both outcomes.
    Utils::signUpPassword = password;
    // An already confirmed phone ends here without moving to another step.
    if (member->phoneConfirmed)
        co_return;
    Utils::signUpPhone = member->phone;
    // m_onSignedUp is a member of the form, so it is called only while the form still exists.
    if (self)
        m_onSignedUp(LoginType::signUpConfirm);
}
