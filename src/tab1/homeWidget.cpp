/*
 * Builds the home page and starts every kind of order from it. rebuild() assembles a fresh page
 * from appBar(), body() and, off mobile, versionTexts(). It swaps that page in whenever the width,
 * capped at maxContentWidth, changes. The static order methods first set Utils::orderType. On a
 * desktop they then open the menu of Utils::branch directly; on a phone they go through the QR
 * reader or the branch list. The full-screen button's icon and accessible name follow the window's
 * state through an event filter on the top-level window and through the language binding.
 * payExistingSale() chains the order number dialog, the e-receipt dialog, a server update and the
 * payment page.
 */
#include "tab1/homeWidget.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/iconView.h"
#include "components/imageBox.h"
#include "components/kitAccessibility.h"
#include "components/languageAppBar.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/refreshFrame.h"
#include "core/appValues.h"
#include "core/homeMenu.h"
#include "core/styles.h"
#include "core/tableQr.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/memberSale.h"
#include "platform/windowControl.h"
#include "providers/dataProvider.h"
#include "tab1/branchesModal.h"
#include "tab1/homeMenuTile.h"
#include "tab1/qrReadWidget.h"
#include "update/appVersion.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/memberSaleNoDialog.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QTimer>

namespace {

// The page is laid out at most this wide; wider windows rebuild nothing, because the clamped width
// stays 600.
constexpr int maxContentWidth = 600;
constexpr int gridGap = 4;
// The grid is 8 cells across with gaps of 4. At 600 wide a cell is (600 - 7*4) / 8 = 71 and a menu
// tile 4*71 + 3*4 = 296.
constexpr int gridColumns = 8;
constexpr Icon fullScreenIcon = 0xe5d0;
constexpr Icon exitFullScreenIcon = 0xe5d1;
// Subtracted from the screen height when leaving full screen, so the window with its title bar
// fits the screen.
constexpr int titleBarHeight = 56;

// Desktop orders start fresh: no current order, no cart lines.
void startFreshSale()
{
    MemberSale::clear(true);
    DataProvider::instance().initSale();
}

// A text of the key that follows the language.
MyText* keyText(const QString& key, const TextStyle& style)
{
    // The text starts empty and is only ever set through the bound callback, so what it shows is
    // always Lang::get(key). The key doubles as the object name.
    auto* text = new MyText(QString(), style);
    text->setObjectName(key);
    Lang::bind(text, [text, key] { text->setText(Lang::get(key)); });
    return text;
}

// The dialog's button routes the shell home through reopen.
QCoro::Task<void> noBranchNotice()
{
    // Named: a lambda made into a std::function inside co_await is destroyed twice by GCC 12.
    const std::function<void()> reopen = [] { Utils::routeHome(); };
    co_await showInfoDialog(QString(), QStringLiteral("Салбарын мэдээлэл олдсонгүй!"), QStringLiteral("Системийг дахин нээх").toUpper(), reopen);
}

}

HomeWidget::HomeWidget(QWidget* parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("HomeWidget"));
    // The bound callback renames the page and relabels the full-screen button. This can happen
    // before appBar() has made that button, and showWindowState() returns early in that case.
    Lang::bind(this, [this] {
        setAccessibleName(Lang::get(QStringLiteral("welcome_to_kelvaro")));
        showWindowState();
    });
    // The cream welcome stands on the page's own dark, whatever the theme.
    Styles::setGround(this, Styles::dark);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Built once here. width() is still 0 at this point, so rebuild() lays the page out at
    // maxContentWidth.
    rebuild();
    // The check changes nothing the page shows, so the page stays as it is:
    // built anew, it would take the controls from under a finger that is
    // down or a reader that has found them.
    afterFirstFrame(this, [] {
        // The task is only held in a local and never awaited, so the page does not wait for the
        // check.
        QCoro::Task<void> check = AppVersion::checkForUpdate();
        Q_UNUSED(check);
    });
}

void HomeWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only a change of the clamped width counts: resizing from 700 to 800 keeps 600 and rebuilds
    // nothing, while 500 to 520 rebuilds.
    if (std::min(event->size().width(), maxContentWidth) != m_contentWidth)
        rebuild();
}

void HomeWidget::rebuild()
{
    // Before the first layout width() is 0, and the page falls back to maxContentWidth.
    m_contentWidth = std::min(width() > 0 ? width() : maxContentWidth, maxContentWidth);
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar());
    column->addWidget(body(), 1);
    if (!Utils::isMobile())
        column->addWidget(versionTexts());
    if (m_page) {
        // replaceWidget returns the layout item that held the old page, and that item is deleted
        // here. The old page itself is only scheduled for deletion, so an event still being
        // delivered to it, such as the tap that caused the rebuild, can finish first.
        delete m_column->replaceWidget(m_page, page);
        m_page->deleteLater();
    } else {
        m_column->addWidget(page);
    }
    m_page = page;
}

QWidget* HomeWidget::appBar()
{
    QList<QWidget*> actions;
    ButtonOptions vip;
    vip.title = QStringLiteral("VIP");
    vip.fontWeight = 700;
    vip.fontColor = Styles::cream;
    vip.backgroundColor = Qt::transparent;
    vip.titlePadding = QMargins(8, 8, 8, 8);
    // The VIP button starts payExistingSale and does not keep the task it returns.
    auto* vipButton = new Button([] { payExistingSale(); }, vip);
    vipButton->setObjectName(QStringLiteral("vipButton"));
    actions << vipButton;
    if (!Utils::isMobile()) {
        IconButtonLook look;
        look.backgroundColor = Qt::transparent;
        look.iconColor = Styles::cream;
        look.padding = QMargins(8, 8, 8, 8);
        look.onTap = [this] { toggleFullScreen(); };
        look.key = QStringLiteral("full_screen");
        auto* button = new MyIconButton(fullScreenIcon, look);
        button->setObjectName(look.key);
        // The button is stored before showWindowState() runs, so it shows the window's current
        // state from the start.
        m_fullScreenButton = button;
        showWindowState();
        actions << button;
    }
    auto* gap = new QWidget;
    gap->setFixedWidth(8);
    actions << gap;
    return new LanguageAppBar(actions);
}

QWidget* HomeWidget::body()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    auto* logo = new ImageBox;
    logo->setAsset(QStringLiteral(":/assets/images/kelvaro-logo-brown-transparent.png"));
    logo->setFixedSize(100, 100);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addWidget(keyText(QStringLiteral("welcome_to_kelvaro"),
        TextStyle { .weight = 500, .size = 22, .color = Styles::cream, .alignment = Qt::AlignCenter }));
    column->addWidget(keyText(QStringLiteral("slogan"),
        TextStyle { .weight = 200, .size = 13, .color = Styles::cream, .alignment = Qt::AlignCenter }));
    column->addSpacing(8);
    column->addWidget(grid(), 0, Qt::AlignHCenter);
    column->addStretch();
    // The callback returns at once and only queues the reroute. The task that RefreshFrame awaits
    // therefore completes before routeHome runs.
    const std::function<QCoro::Task<void>()> refresh = []() -> QCoro::Task<void> {
        // The shell starts again; the frame that pulled goes with it.
        QTimer::singleShot(0, [] { Utils::routeHome(); });
        co_return;
    };
    auto* frame = new RefreshFrame(content, refresh);
    frame->setObjectName(QStringLiteral("homeBody"));
    return frame;
}

QWidget* HomeWidget::grid()
{
    const int cell = (m_contentWidth - (gridColumns - 1) * gridGap) / gridColumns;
    const int tileSide = 4 * cell + 3 * gridGap;
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("homeGrid"));
    auto* column = new QVBoxLayout(grid);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(gridGap);
    auto* banner = new QWidget;
    banner->setObjectName(QStringLiteral("homeBanner"));
    // The banner spans all 8 cells and 7 gaps, and is 1.5 cells tall. At 600 wide that is 8*71 +
    // 28 = 596 by 106.
    banner->setFixedSize(gridColumns * cell + (gridColumns - 1) * gridGap, int(1.5 * cell));
    column->addWidget(banner);
    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(gridGap);
    // Only the first two entries of Utils::homeMenus get a tile, and their ids go to onMenuTap.
    for (const HomeMenu& menu : Utils::homeMenus.mid(0, 2)) {
        // The id is captured by value, so the tap still works after the loop's menu reference is
        // gone.
        auto* tile = new HomeMenuTile(menu, m_contentWidth, [id = menu.id] { onMenuTap(id); });
        tile->setFixedSize(tileSide, tileSide);
        tiles->addWidget(tile);
    }
    tiles->addStretch();
    column->addLayout(tiles);
    return grid;
}

QWidget* HomeWidget::versionTexts()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(8, 0, 8, 4);
    column->setSpacing(0);
    // The muted colour is adjusted to stay readable on the page's dark ground.
    const TextStyle small { .size = 10, .color = Styles::readableOn(Styles::muted, Styles::dark) };
    column->addWidget(new MyText(QStringLiteral("App v") + Utils::appVersion, small));
    column->addWidget(new MyText(QStringLiteral("Local v") + Utils::localVersion, small));
    return box;
}

void HomeWidget::toggleFullScreen()
{
    WindowControl& window = WindowControl::instance();
    // m_fullScreen keeps the state read before the toggle, so after a call keptFullScreen()
    // reports the state the window has just left.
    m_fullScreen = window.isFullScreen();
    if (m_fullScreen) {
        window.setFullScreen(false);
        const QSize screen = window.screenSize();
        // Leaving full screen sizes the window to the screen less the title bar, then centres it.
        // On a 1920x1080 screen that is 1920x1024.
        window.setSize(QSize(screen.width(), screen.height() - titleBarHeight));
        window.center();
        window.setTitleBarHidden(false);
    } else {
        // The title bar is hidden before full screen is entered, in the reverse order of leaving.
        window.setTitleBarHidden(true);
        window.setFullScreen(true);
    }
    showWindowState();
}

// The button offers what the window can do next: leave full screen while
// it is full screen, enter it otherwise.
void HomeWidget::showWindowState()
{
    // On mobile no button is made, and a rebuild replaces the button; the QPointer is null
    // whenever no live button exists.
    if (!m_fullScreenButton)
        return;
    const bool fullScreen = WindowControl::instance().isFullScreen();
    m_fullScreenButton->leadingView()->setIcon(fullScreen ? exitFullScreenIcon : fullScreenIcon);
    m_fullScreenButton->setAccessibleName(Lang::get(fullScreen ? QStringLiteral("exit_full_screen") : QStringLiteral("full_screen")));
    // Tells assistive tools that the button's accessible name has changed.
    KitAccessibility::nameChanged(m_fullScreenButton);
}

void HomeWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // window() changes when the page is reparented. The filter moves to the new top-level window,
    // so state changes are never watched on two windows at once.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    showWindowState();
}

bool HomeWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::WindowStateChange)
        showWindowState();
    // The filter only listens: the event always continues through the default handling.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> HomeWidget::onMenuTap(QString id)
{
    // Tiles are matched by menu id: "1" is dine-in, "2" delivery and "3" pick-up. Any other id
    // does nothing.
    if (id == QStringLiteral("1")) {
        co_await restaurantOrder();
    } else if (id == QStringLiteral("2")) {
        // Delivery records its order type but only shows a notice.
        Utils::orderType = OrderType::delivery;
        co_await showInfoDialog(Lang::get(QStringLiteral("coming_soon")));
    } else if (id == QStringLiteral("3")) {
        co_await pickupOrder();
    }
}

void HomeWidget::openMenu(const Branch& branch, const QString& title)
{
    Utils::pushPage(new RestaurantMenuWidget(branch, title));
}

QCoro::Task<void> HomeWidget::restaurantOrder()
{
    // The order type is set before either path, so it holds even when the phone path ends early.
    Utils::orderType = OrderType::restaurant;
    if (!Utils::isMobile()) {
        // On a desktop no QR code is read: the sale is cleared and the menu of the configured
        // branch opens.
        startFreshSale();
        openMenu(Utils::branch, Lang::get(QStringLiteral("restaurant_menu")));
        co_return;
    }
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return;
    // The push yields the text that the QR reader closes its route with, or nothing when the user
    // leaves the reader.
    const std::optional<QString> text = co_await navigator->push(new QrReadWidget);
    if (text)
        co_await openTableMenu(*text);
}

QCoro::Task<std::optional<Branch>> HomeWidget::tableBranch(TableQr table)
{
    // The branch id is captured by value, and the request runs under the loading dialog.
    const std::function<QCoro::Task<MyResult>()> request = [id = table.branchId] { return Branch::requestBranch(id); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(request);
    // An empty result ends the lookup here without a further dialog.
    if (!result)
        co_return std::nullopt;
    const std::optional<Branch> branch = result->dataToBranch();
    if (!branch) {
        co_await showLoadingDialog(QStringLiteral("The reply holds data that cannot be read"), LoadingType::error, true);
        co_return std::nullopt;
    }
    // A branch without a name, or with an empty one, is treated as a bad QR code.
    if (!branch->name || branch->name->isEmpty()) {
        co_await showLoadingDialog(Lang::get(QStringLiteral("invalid_QR_code")), LoadingType::error, true);
        co_return std::nullopt;
    }
    co_return branch;
}

QCoro::Task<void> HomeWidget::openTableMenu(QString qrText)
{
    const std::optional<TableQr> table = TableQr::parse(qrText);
    // Text that does not parse as a table code ends the flow without any message.
    if (!table)
        co_return;
    const std::optional<Branch> branch = co_await tableBranch(*table);
    if (!branch)
        co_return;
    // The global branch and table number change only after the branch has been validated. The menu
    // title becomes the translated "restaurant_menu", then " - ", then the table number.
    Utils::branch = *branch;
    Utils::tableNo = table->tableNo;
    openMenu(Utils::branch, Lang::get(QStringLiteral("restaurant_menu")) + QStringLiteral(" - ") + table->tableNo);
}

QCoro::Task<void> HomeWidget::pickupOrder()
{
    Utils::orderType = OrderType::pickup;
    if (!Utils::isMobile()) {
        startFreshSale();
        // A missing or empty branch id shows the notice, whose button routes the shell home.
        if (!Utils::branch.id || Utils::branch.id->isEmpty())
            co_await noBranchNotice();
        else
            openMenu(Utils::branch, Lang::get(QStringLiteral("pickup")));
        co_return;
    }
    const std::function<QCoro::Task<MyResult>()> request = [] { return DataProvider::instance().reqVisibledBranches(); };
    // The branch sheet opens only once the visible branches have loaded.
    if (co_await showLoadingWithRequest(request))
        co_await branchesModal();
}

QCoro::Task<void> HomeWidget::payExistingSale()
{
    if (std::optional<MemberSale> sale = co_await MemberSaleNoDialog::open())
        co_await payExisting(std::move(*sale));
}

QCoro::Task<void> HomeWidget::payExisting(MemberSale sale)
{
    // Only a VIP order gives the e-receipt dialog a title; every other order type passes nothing.
    const std::optional<QString> title = Utils::orderType == OrderType::vip ? std::optional(Lang::get(QStringLiteral("order_finish"))) : std::nullopt;
    // Any answer other than "success", including a closed dialog, leaves the sale unchanged.
    if (co_await EbarimtDialog::open(title) != QStringLiteral("success"))
        co_return;
    // The e-receipt values held in Utils are copied onto the sale before it is sent.
    sale.posApiBillType = Utils::posApiBillType;
    sale.posApiCustomerName = Utils::posApiCustomerName;
    sale.posApiCustomerNo = Utils::posApiCustomerNo;
    // The lambda captures its own copy of the sale, and the server gets that copy's id and
    // e-receipt fields.
    const std::function<QCoro::Task<MyResult>()> request = [sale] {
        return MemberSale::requestUpdateEbarimtInfo(sale.id, sale.posApiBillType, sale.posApiCustomerName, sale.posApiCustomerNo);
    };
    if (!co_await showLoadingWithRequest(request))
        co_return;
    // The provider holds the updated sale before the payment page opens.
    DataProvider::instance().setMemberSale(sale);
    Utils::pushPage(new PaymentWidget(Utils::branch, true, false));
}
