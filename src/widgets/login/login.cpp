/*
 * Runs the log-in page, which swaps between sign-in, sign-up, sign-up confirmation and forgotten
 * password in place. Each mode change rebuilds the logo, the form and the footer into a new
 * content widget. The corner button is a child of the page outside the layout: resizeEvent places
 * it at the top left for back and at the top right for close. The static open keeps one page
 * pushed at a time and makes later callers wait for it.
 */
#include "widgets/login/login.h"

#include "components/button.h"
#include "components/logoWithNamed.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "core/screenSize.h"
#include "localizations/lang.h"
#include "platform/latch.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/signIn.h"
#include "widgets/login/signUp.h"
#include "widgets/login/signUpConfirm.h"

#include <QPainter>
#include <QVBoxLayout>

Login::Login(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("Login"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Styles::dark);
    setPalette(background);
    // Together with mousePressEvent, a press on the page's bare ground takes the focus away from
    // the form's fields.
    setFocusPolicy(Qt::ClickFocus);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    rebuild();
}

// The first caller pushes a new page and waits until the push ends. A caller arriving while that
// page is open joins and is released when the push completes, so both resume when the page closes.
QCoro::Task<void> Login::open()
{
    static QPointer<Login> current;
    // Callers meeting the open page wait until its pusher resumes.
    static QList<std::shared_ptr<Pending<bool>>> joiners;
    const QPointer<Navigator> navigator(Utils::navigatorKey());
    if (!navigator)
        co_return;
    // A deleted page clears the QPointer, so it counts as not open.
    if (current && navigator->isOpen(current)) {
        auto joined = std::make_shared<Pending<bool>>();
        joiners.append(joined);
        co_await Pending<bool>::wait(std::move(joined));
        co_return;
    }
    current = new Login;
    co_await navigator->push(current);
    // The list is emptied before the settling, so it cannot change under the loop even if a
    // resumed joiner calls open again.
    for (const std::shared_ptr<Pending<bool>>& joiner : std::exchange(joiners, {}))
        joiner->settle(true);
}

void Login::setMode(LoginType mode)
{
    m_mode = mode;
    rebuild();
}

// Returns a translation key; sign-in falls through to "login".
QString Login::title() const
{
    switch (m_mode) {
    case LoginType::signUp: return QStringLiteral("signUp");
    case LoginType::signUpConfirm: return QStringLiteral("confirm");
    case LoginType::forgotPassword: return QStringLiteral("forgot_password");
    case LoginType::signIn: break;
    }
    return QStringLiteral("login");
}

// Each call builds a new form; SignUp receives the mode switch for both of its callbacks.
QWidget* Login::body()
{
    const auto switchTo = [this](LoginType mode) { setMode(mode); };
    switch (m_mode) {
    case LoginType::signUp: return new SignUp(switchTo, switchTo);
    case LoginType::signUpConfirm: return new SignUpConfirm;
    case LoginType::forgotPassword: return new ForgetPassword;
    case LoginType::signIn: break;
    }
    return new SignIn(switchTo);
}

Button* Login::corner()
{
    // The forgotten-password page goes back to sign-in, the confirmation page goes back to
    // sign-up, and every other mode shows a close button.
    const bool back = m_mode == LoginType::forgotPassword || m_mode == LoginType::signUpConfirm;
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.key = back ? QStringLiteral("login_back") : QStringLiteral("login_x");
    o.leadingIcon = back ? Icons::back : Icons::close;
    o.leadingIconColor = Styles::cream;
    o.leadingPadding = QMargins(16, 16, 16, 16);
    auto* button = new Button(
        [this, back] {
            if (!back)
                close();
            else
                setMode(m_mode == LoginType::forgotPassword ? LoginType::signIn : LoginType::signUp);
        },
        o, this);
    button->setAccessibleName(Lang::get(o.key));
    return button;
}

QWidget* Login::footer()
{
    // On sign-up the footer offers the login button; on every other mode it offers sign-up, and
    // tapping it switches the mode.
    const bool signUp = m_mode == LoginType::signUp;
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(40, 0, 40, 8);
    auto* line = new QWidget;
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette fill = line->palette();
    fill.setColor(QPalette::Window, Styles::withOpacity(Styles::cream, 0.24));
    line->setPalette(fill);
    column->addWidget(line);
    auto* row = new QHBoxLayout;
    row->addStretch();
    const QString hintKey = signUp ? QStringLiteral("already_have_an_account") : QStringLiteral("dont_have_an_account");
    auto* hint = new MyText(Lang::get(hintKey), TextStyle {.weight = 300, .size = 14, .color = Styles::cream});
    hint->setObjectName(hintKey);
    row->addWidget(hint);
    ButtonOptions o;
    o.backgroundColor = Qt::transparent;
    o.fontColor = Styles::accentOnDark;
    o.fontSize = 14;
    o.fontWeight = 500;
    o.titleKey = signUp ? QStringLiteral("login") : QStringLiteral("signUp");
    o.key = QStringLiteral("footerButton");
    o.upperCase = true;
    row->addWidget(new Button([this, signUp] { setMode(signUp ? LoginType::signIn : LoginType::signUp); }, o));
    row->addStretch();
    column->addLayout(row);
    return box;
}

// The old content and corner leave at the next event-loop pass, and the new ones are built right
// away.
void Login::rebuild()
{
    if (m_content)
        m_content->deleteLater();
    if (m_corner)
        m_corner->deleteLater();
    // Announced by the title it shows.
    setAccessibleName(Lang::get(title()));
    m_content = new QWidget;
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The logo's top margin is a fraction of the screen height, for example 720 / 7.2 = 100.
    column->addWidget(new LogoWithNamed(QMargins(0, int(screenHeight() / 7.2), 0, 0), Lang::get(title()).toUpper()));
    m_form = body();
    column->addWidget(m_form, 1);
    column->addWidget(footer());
    m_layout->addWidget(m_content);
    m_corner = corner();
    m_corner->show();
    // Called directly to place the new corner; resizeEvent ignores its argument.
    resizeEvent(nullptr);
}

// Closing the route ends the push that open is waiting on.
void Login::close()
{
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this);
}

void Login::mousePressEvent(QMouseEvent*)
{
    setFocus();
}

void Login::resizeEvent(QResizeEvent*)
{
    if (!m_corner)
        return;
    m_corner->adjustSize();
    const bool back = m_mode == LoginType::forgotPassword || m_mode == LoginType::signUpConfirm;
    // Example: on a 400-wide page a 56-wide close button sits at x 344.
    m_corner->move(back ? 0 : width() - m_corner->width(), 0);
    // Raised so it stays above the content it overlaps.
    m_corner->raise();
}
