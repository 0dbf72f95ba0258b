/*
 * Builds the sign-in form and drives it. Saved credentials are filled in once the event loop runs.
 * Each phone edit goes through phoneChanged, which shows or hides the divider, password and login
 * button together. The remember toggle decides whether the password is stored with the member
 * after signIn succeeds. On success the navigator closes the route that holds this form.
 */
#include "widgets/login/signIn.h"

#include "components/button.h"
#include "components/iconView.h"
#include "components/navigator.h"
#include "components/passwordField.h"
#include "core/validators.h"
#include "localizations/lang.h"
#include "widgets/login/loginForm.h"
#include "widgets/login/loginNowDialog.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

static constexpr Icon rememberOnIcon = 0xe834;
static constexpr Icon rememberOffIcon = 0xe835;

SignIn::SignIn(std::function<void(LoginType)> onMode, QWidget* parent)
    : QWidget(parent)
    , m_onMode(std::move(onMode))
    , m_phone(new PhoneField)
    , m_password(new PasswordField(Lang::get(QStringLiteral("password")), true, [this](bool hidden) { m_password->setHidden(hidden); }, 0, 8))
    , m_rememberButton(loginTextButton(QStringLiteral("remember_me"), [this] { toggleRemember(); }, rememberOnIcon))
    , m_login(loginNextButton(QStringLiteral("login"), [this] { signIn(); }))
    , m_divider(loginDivider())
{
    setObjectName(QStringLiteral("SignIn"));
    // m_remember starts true, so the button starts chosen with the on icon it was built with;
    // toggleRemember keeps icon, colour and chosen state in step from then on.
    m_rememberButton->setChosen(m_remember);
    m_password->setObjectName(QStringLiteral("password"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(loginFormMargins());
    column->setSpacing(0);
    column->addStretch();
    column->addWidget(m_phone);
    column->addWidget(m_divider);
    column->addWidget(m_password);
    auto* row = new QHBoxLayout;
    row->addWidget(m_rememberButton);
    row->addStretch();
    row->addWidget(loginTextButton(QStringLiteral("forgot_password"), [this] { m_onMode(LoginType::forgotPassword); }));
    column->addLayout(row);
    column->addSpacing(12);
    column->addWidget(m_login);
    column->addStretch();
    // Only the phone shows at first; phoneChanged reveals the rest once the phone is valid.
    m_divider->hide();
    m_password->hide();
    m_login->hide();
    connect(m_phone->editor(), &QLineEdit::textChanged, this, &SignIn::phoneChanged);
    // Deferred to the event loop, so the saved values arrive after construction has finished.
    QTimer::singleShot(0, this, &SignIn::fillSaved);
}

void SignIn::fillSaved()
{
    const QString phone = Member::getSavedPhone();
    const QString password = Member::getSavedPassword();
    m_phone->setText(phone);
    // Set after the phone, so if the phone's text reaches phoneChanged as invalid, the clear made
    // there does not wipe the saved password.
    m_password->setText(password);
    // Focus is set last, so it ends on the phone even when a valid saved phone had moved it to the
    // password.
    m_phone->editor()->setFocus();
}

void SignIn::phoneChanged(const QString& text)
{
    // A repeated value changes nothing, so focus is not pulled back to the password.
    if (text == m_lastPhone)
        return;
    m_lastPhone = text;
    m_phoneValid = Utils::validatePhone(text);
    m_divider->setVisible(m_phoneValid);
    m_password->setVisible(m_phoneValid);
    m_login->setVisible(m_phoneValid);
    // An invalid phone also clears the now hidden password, so a phone that turns valid later
    // starts with an empty one.
    if (m_phoneValid)
        m_password->editor()->setFocus();
    else
        m_password->editor()->clear();
}

void SignIn::toggleRemember()
{
    m_remember = !m_remember;
    IconView* icon = m_rememberButton->leadingView();
    icon->setIcon(m_remember ? rememberOnIcon : rememberOffIcon);
    icon->setColor(m_remember ? Styles::accent : Styles::withOpacity(Styles::cream, 0.64));
    m_rememberButton->setChosen(m_remember);
}

QCoro::Task<void> SignIn::signIn()
{
    // The password and the remember choice are read before the first suspension, so changes made
    // while the request runs do not count; self tells whether the form still exists afterwards.
    const QPointer<SignIn> self(this);
    const QString password = m_password->text();
    const bool remember = m_remember;
    std::optional<Member> member = co_await signInMember(m_phone->text(), password);
    if (!member)
        co_return;
    // With remember off, the member is stored with an empty password.
    member->password = remember ? password : QString();
    co_await Member::set(*member, Member::Credentials::replace);
    // The form may have been destroyed while awaiting; only a live form closes its route.
    if (self && Utils::navigatorKey())
        Utils::navigatorKey()->closeRouteOf(self);
}
