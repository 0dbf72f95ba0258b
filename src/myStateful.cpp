/*
 * Builds the shell page, which follows both the splash provider and the member data provider.
 * rebuild swaps between the splash and a role page, keeping the shown page while the role and
 * selected tab are unchanged. followMember rebuilds only when the member id or role changes.
 * bottomTabs and mainWidgets list tabs in the same order, since m_selected indexes both.
 */
#include "myStateful.h"

#include "components/dialogs.h"
#include "core/homeMenu.h"
#include "core/styles.h"
#include "crm/crmWidget.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "notification/notificationWidget.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"
#include "tab1/homeWidget.h"
#include "wallet/walletWidget.h"
#include "widgets/bottomBar.h"
#include "widgets/kitchen/chefOrderCompleted.h"
#include "widgets/kitchen/chefOrderIsReady.h"
#include "widgets/kitchen/chefOrderPaid.h"
#include "widgets/settings.h"
#include "widgets/start/splashWidget.h"

#include <QApplication>
#include <QVBoxLayout>

static QList<BottomTab> bottomTabs(MemberRole role)
{
    const BottomTab settings { 0xe8b8, QStringLiteral("settings") };
    // Both lists end with settings and must match the page makers in mainWidgets position by
    // position.
    if (role == MemberRole::chef)
        return { { 0xe8b5, {}, ChefOrderPaid::title() }, { 0xe838, {}, ChefOrderIsReady::title() },
            { 0xe876, {}, ChefOrderCompleted::title() }, settings };
    return { { 0xe88a, QStringLiteral("home") }, { 0xe850, QStringLiteral("wallet") }, { 0xe7f4, QStringLiteral("notification") },
        settings };
}


QList<std::function<QWidget*()>> mainWidgets()
{
    if (Member::getRole() == MemberRole::chef)
        return { [] { return new ChefOrderPaid; }, [] { return new ChefOrderIsReady; }, [] { return new ChefOrderCompleted; },
            [] { return new Settings; } };
    return { [] { return new HomeWidget; }, [] { return new WalletWidget; }, [] { return new NotificationWidget; },
        [] { return new Settings; } };
}

MyStatefulWidget::MyStatefulWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("MyStatefulWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Styles::dark);
    setPalette(background);
    // Splash changes redraw directly; data changes go through followMember, which redraws only
    // when the member key changes.
    connect(&SplashProvider::instance(), &SplashProvider::changed, this, &MyStatefulWidget::rebuild);
    connect(&DataProvider::instance(), &DataProvider::changed, this, &MyStatefulWidget::followMember);
    rebuild();
}

void MyStatefulWidget::routeHome()
{
    SplashProvider::instance().init();
    // The splash provider is restarted before the fresh shell is made, so that shell's first
    // rebuild reads the restarted state.
    Utils::navigatorKey()->pushAndRemoveAll(new MyStatefulWidget);
}

bool MyStatefulWidget::hasTabs() const
{
    const MemberRole role = Member::getRole();
    return role != MemberRole::manager && role != MemberRole::kiosk;
}

QWidget* MyStatefulWidget::rolePage()
{
    switch (Member::getRole()) {
    case MemberRole::manager:
        return new CrmWidget;
    case MemberRole::kiosk:
        return new HomeWidget;
    default:
        break;
    }
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    // Only the selected tab's page is made, with stretch 1 so it fills the space above the bar;
    // m_selected must be a valid index into the four makers.
    column->addWidget(mainWidgets().at(m_selected)(), 1);
    column->addWidget(new BottomBar(bottomTabs(Member::getRole()), m_selected, [this](int index) { onItemTapped(index); }));
    return page;
}

void MyStatefulWidget::rebuild()
{
    // std::exchange returns the old false only once, so the home menus are filled on the first
    // rebuild only.
    if (!std::exchange(m_menusFilled, true))
        HomeMenu::setDatas();
    const bool loading = SplashProvider::instance().isLoading;
    if (loading && m_splash)
        return;
    const std::pair<MemberRole, int> tab { Member::getRole(), m_selected };
    // Example: a customer's tab 1 page is shown and a splash signal arrives after loading has
    // ended. Role and tab still equal m_shownTab, so the page stays.
    if (!loading && m_page && m_page != m_splash && m_shownTab == tab)
        return;
    // While loading, no tab counts as shown, so the page made once loading ends is never skipped.
    m_shownTab = loading ? std::nullopt : std::optional(tab);
    // The old page, splash included, is deleted later from the event loop; m_splash, a QPointer,
    // then reads null.
    if (m_page)
        m_page->deleteLater();
    if (loading) {
        m_splash = new SplashWidget;
        m_page = m_splash;
    } else {
        m_member = shownMember();
        m_page = rolePage();
    }
    m_layout->addWidget(m_page);
}

// Sign-in, sign-out and a new branch-member key change the role's page;
// the chosen tab stays (the settings tab is the last of both tab lists).
void MyStatefulWidget::followMember()
{
    const QString member = shownMember();
    if (member == m_member)
        return;
    m_member = member;
    m_shownTab.reset();
    rebuild();
}

QString MyStatefulWidget::shownMember()
{
    // For example, id "7" with a role whose value is 2 gives "7/2"; a change of either part counts
    // as a new member.
    return Member::getId() + u'/' + QString::number(int(Member::getRole()));
}

void MyStatefulWidget::onItemTapped(int index)
{
    m_selected = index;
    // Clearing m_shownTab makes rebuild create the page even when the same tab is tapped again.
    m_shownTab.reset();
    rebuild();
}

void MyStatefulWidget::onBackKey()
{
    if (!SplashProvider::instance().isLoading && hasTabs() && m_selected != 0) {
        onItemTapped(0);
        return;
    }
    QPointer<MyStatefulWidget> self(this);
    // The lambda captures nothing and takes the QPointer as a parameter, so the pointer is copied
    // into the coroutine frame and lasts while the dialog waits. It reads null if the shell was
    // deleted meanwhile, and then nothing quits.
    [](QPointer<MyStatefulWidget> shell) -> QCoro::Task<void> {
        const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("close_app")));
        if (shell && answer == QLatin1String("yes"))
            QApplication::quit();
    }(self);
}
