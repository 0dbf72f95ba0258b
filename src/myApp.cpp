/*
 * Builds the root window. It loads the translation tables and the stored language, decides whether
 * this run shows onboarding, and installs the hooks that other parts reach through Utils,
 * PaymentHub, TermAndConditionWidget and PushService. It then puts the single navigator in a
 * margin-free layout and pushes route "/".
 */
#include "myApp.h"

#include "components/dialogs.h"
#include "components/navigator.h"
#include "core/preferences.h"
#include "core/screenSize.h"
#include "core/styles.h"
#include "core/utils.h"
#include "models/member.h"
#include "myStateful.h"
#include "notification/firebaseUtils.h"
#include "notification/notifications.h"
#include "platform/pushService.h"
#include "providers/paymentHub.h"
#include "widgets/login/login.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QApplication>
#include <QVBoxLayout>

MyApp::MyApp(TranslationTables tables, QWidget* parent)
    : QWidget(parent)
    , m_navigator(new Navigator(this))
{
    setObjectName(QStringLiteral("MyApp"));
    setWindowTitle(QStringLiteral("КЕЛВАРО"));
    // The tables go in before setLanguage so that the chosen language can be looked up in them.
    Lang::instance().setTables(std::move(tables));
    Utils::language = fetchLocale();
    // isFirst must be known before route("/") below, which reads it to choose onboarding over the
    // shell.
    Utils::isFirst = checkIsFirst();
    Lang::instance().setLanguage(Utils::language);
    // The lambda calls onChangeLanguage with an empty code, so the stored code is used, or "mn"
    // when none is stored.
    Utils::onChangeLanguage = [] { onChangeLanguage(); };
    Utils::restartShell = &MyStatefulWidget::routeHome;
    Utils::openSignIn = &Login::open;
    Utils::signInWithSavedLogin = &Member::signInWithSavedLogin;
    installPaymentHubDialogs();
    TermAndConditionWidget::shellPage = [] { return new MyStatefulWidget; };
    if (Utils::isMobile())
        PushService::onForegroundMessage = &FirebaseUtils::onMessage;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigator);
    ScreenSize::setMainWindow(this);
    m_navigator->push(route(QStringLiteral("/")));
}

void MyApp::installPaymentHubDialogs()
{
    PaymentHub::requestWithLoading = [](PaymentHub::Request request, bool showLoading) {
        return showLoadingWithRequest(std::move(request), showLoading);
    };
    PaymentHub::closeOverlay = [](QWidget* overlay) {
        if (Navigator* navigator = Navigator::instance())
            navigator->closeRouteOf(overlay);
    };
}

QWidget* MyApp::route(const QString& name)
{
    if (name == QLatin1String("/notifications"))
        return new Notifications;
    // Any other name, "/main" included, and "/" once the first run is over, give a new shell.
    if (name == QLatin1String("/") && Utils::isFirst)
        return new OnBoardWidget;
    return new MyStatefulWidget;
}

QCoro::Task<void> MyApp::firebaseMessagingBackgroundHandler(QByteArray data)
{
    co_await FirebaseUtils::init();
    FirebaseUtils::onMessage(data);
}

QString MyApp::fetchLocale()
{
    return Lang::storedLanguage();
}

// An unreadable store counts as seen, so the first page is the shell.
bool MyApp::checkIsFirst()
{
    const Preferences& store = Preferences::instance();
    if (!store.isReadable())
        return false;
    if (!store.contains(QStringLiteral("isFirst")))
        return true;
    // A stored value that is not a boolean reads as false.
    return store.boolean(QStringLiteral("isFirst")).value_or(false);
}

void MyApp::onChangeLanguage(const QString& code)
{
    const std::optional<QString> stored = Lang::storedCode();
    // The stored code wins, then the argument, then "mn". For example, nothing stored with code
    // "en" gives "en"; nothing stored with an empty code gives "mn".
    const QString chosen = stored ? *stored : !code.isEmpty() ? code : QStringLiteral("mn");
    Utils::language = chosen;
    Lang::instance().setLanguage(chosen);
}

