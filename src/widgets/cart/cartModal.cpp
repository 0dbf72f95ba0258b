/*
 * Shows the cart of a branch's menu as a bottom sheet and runs the order steps behind its button.
 * cartModal fetches the branch under a loading dialog, builds a CartSheet and hands it to the
 * navigator. The Cart helpers read the shared DataProvider menu, whose items carry each product's
 * pieces, free pieces and take-away choice. The sheet redraws after DataProvider::changed, reusing
 * tiles by product id, and closes itself once the cart is empty. Its button goes through a chain
 * of coroutines: a VIP order, or a repeat-purchase check and then the receipt, cone number or
 * pick-up time dialogs before the payment page. Each step checks a QPointer after every await,
 * since the sheet can be closed meanwhile.
 */
#include "widgets/cart/cartModal.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/fingerScroll.h"
#include "components/modalAppBar.h"
#include "components/navigator.h"
#include "components/overlayHost.h"
#include "components/tabChain.h"
#include "core/appValues.h"
#include "core/formats.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/newSale.h"
#include "platform/clock.h"
#include "providers/dataProvider.h"
#include "tab1/homeWidget.h"
#include "widgets/cart/cartListTile.h"
#include "widgets/cart/conusNumberDialog.h"
#include "widgets/cart/pickupTimeDialog.h"
#include "widgets/cart/surpriseDialog.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/receipt/ebarimtDialog.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>

namespace {

const QString confirmPickupText = QStringLiteral("Та авч явах салбарыг баталгаажуулна уу");
const QString pickupLeadText = QStringLiteral("Захиалга бэлтгэхэд 15 минут шаардлагатай тул ирэх цагаа зөв тооцоолно уу!");
// The chosen pick-up time must be at least this long after the current clock time.
constexpr auto pickupLead = std::chrono::minutes(14);

// A sale line for free pieces: full price kept, 100% discount, zero unit and total price, the free
// pieces as quantity, and empty ids and texts apart from the product id.
MemberSaleItem bonusLine(const RestaurantMenuItem& product, const QString& productId, qint64 pieces)
{
    MemberSaleItem line;
    line.id = QStringLiteral("");
    line.productId = productId;
    line.itemName = line.imageUrl = line.categoryId = line.categoryName = QStringLiteral("");
    line.price = product.price;
    line.discountPercent = 100.0;
    line.discountedPrice = 0.0;
    line.qty = double(pieces);
    line.priceTotal = 0.0;
    line.orderStatus = OrderStatus::none;
    line.toTake = false;
    return line;
}

}

namespace Cart {

// Filters the shared menu for items whose qty() is above 0, so the order follows the menu, not the
// order of adding.
QList<RestaurantMenuItem> products()
{
    QList<RestaurantMenuItem> found;
    for (const RestaurantMenuItem& item : DataProvider::instance().restaurantMenu.items)
        if (item.qty() > 0)
            found.append(item);
    return found;
}

// Each product adds price × (pieces − free pieces), floored at 0; an absent price counts as 0.
// Example: price 5000, 3 pieces, 1 free adds 10000; with 4 free it adds max(0, 15000 − 20000) = 0.
double payable(const QList<RestaurantMenuItem>& products)
{
    double sum = 0;
    for (const RestaurantMenuItem& product : products) {
        const double price = product.price.value_or(0.0);
        sum += std::max(0.0, price * double(product.qty()) - price * double(product.bonusQty));
    }
    return sum;
}

// Both tests must hold: the sum is 0 and no product has toTake set.
bool isFreeOrder(const QList<RestaurantMenuItem>& products)
{
    return payable(products) <= 0
        && std::none_of(products.begin(), products.end(), [](const RestaurantMenuItem& p) { return p.toTake; });
}

double sheetShare(int products, double width, double height)
{
    // A height of 0 or less gives the cap at once rather than dividing by it.
    if (height <= 0)
        return 0.95;
    const RestaurantMenuItemCartCss css = RestaurantMenu::cartCss(width);
    // The column count is clamped to at least 1. Example: 5 products in 2 columns give 3 rows; on
    // a height of 800 with header 60, footer 80 and tiles of 120 the share is (40 + 60 + 80 + 360)
    // / 800 = 0.675.
    const int rows = int(std::ceil(double(products) / std::max(1, css.columns)));
    return std::min((0.05 * height + css.headerHeight + css.footerHeight + rows * css.tileHeight) / height, 0.95);
}

// Changes the shared menu items in place and adds to the DataProvider's bonus lines.
void grantBonuses(const QList<RepeatPurchase>& bonuses)
{
    DataProvider& data = DataProvider::instance();
    for (const RepeatPurchase& bonus : bonuses) {
        RestaurantMenuItem* product = data.restaurantMenu.findItem(bonus.productId);
        // Products no longer found or with no pieces get nothing.
        if (!product || product->qty() <= 0)
            continue;
        // Free pieces are bonusQty × potentialQty, an absent value counting as 0, capped at the
        // pieces in the cart. Example: 3 pieces, bonusQty 1 and potentialQty 2 give 2;
        // potentialQty 5 gives 3.
        const qint64 free = std::min(product->qty(), bonus.bonusQty.value_or(0) * bonus.potentialQty.value_or(0));
        product->bonusQty = free;
        data.addBonusItem(bonusLine(*product, bonus.productId, free));
        // Set only once at least one bonus was applied, so a check whose bonuses all missed the
        // cart leaves the flag unset. A second bonus for the same product replaces its free pieces
        // and adds another line.
        Utils::repeatPurchaseChecked = true;
    }
}

QString firstAddress(const QList<RepeatPurchase>& bonuses, QString RepeatPurchase::*field)
{
    for (const RepeatPurchase& bonus : bonuses) {
        const QString& address = bonus.*field;
        // A null address ends the search and yields ""; an empty but non-null one is skipped.
        if (address.isNull() || !address.isEmpty())
            return address.isNull() ? QStringLiteral("") : address;
    }
    return QStringLiteral("");
}

}

namespace {

// The sheet's content: header, one tile per cart product, the button.
class CartSheet : public QWidget
{
public:
    // Builds the app bar, the scrolling grid and the footer button; the tiles come only from
    // redraw, which the caller runs after showing the sheet.
    explicit CartSheet(Branch branch)
        : m_branch(std::move(branch))
    {
        setObjectName(QStringLiteral("cartModal"));
        setAccessibleName(Lang::get(QStringLiteral("product_you_ordered")));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(modalAppBar(Lang::get(QStringLiteral("product_you_ordered")), m_branch.name.value_or(QString())));
        m_scroll = new QScrollArea;
        m_scroll->setObjectName(QStringLiteral("cartGrid"));
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        Styles::setGround(m_scroll->viewport(), Styles::dark);
        followFinger(m_scroll);
        m_scroll->setWidget(grid());
        column->addWidget(m_scroll, 1);
        m_button = new Button([this] { press(); },
            ButtonOptions {.backgroundColor = Styles::accent, .borderRadius = 8, .fontColor = Qt::white, .fontWeight = 500,
                .key = QStringLiteral("cartButton"), .mainAxisAlignment = MainAxisAlignment::center, .mainAxisSize = MainAxisSize::max,
                .title = buttonTitle()});
        m_footer = new QWidget;
        auto* footer = new QVBoxLayout(m_footer);
        footer->addWidget(m_button);
        column->addWidget(m_footer);
        // Every change of the shared data ends in a scheduled redraw, never a direct one.
        connect(&DataProvider::instance(), &DataProvider::changed, this, [this] { scheduleRedraw(); });
    }

    bool isEmpty() const { return Cart::products().isEmpty(); }

    // Rebuilds from the current cart: closes the sheet when it is empty, otherwise refreshes the
    // tiles, the footer height, the button title and the host's sheet heights.
    void redraw()
    {
        // Cleared first, so a change made during this redraw schedules another one.
        m_redrawPending = false;
        const QList<RestaurantMenuItem> products = Cart::products();
        // Emptying the cart from a tile's minus or remove button closes the sheet this way.
        if (products.isEmpty()) {
            if (Navigator* navigator = Utils::navigatorKey())
                navigator->closeRouteOf(this);
            return;
        }
        const double width = screenWidthNow();
        // m_laidWidth starts at −1, so the first redraw always takes the layout values for the
        // width.
        if (width != m_laidWidth) {
            m_laidWidth = width;
            m_css = RestaurantMenu::cartCss(width);
            // All tiles are deleted and the list emptied, so drawTiles builds new ones with the
            // new layout values and column count.
            qDeleteAll(std::exchange(m_tiles, {}));
        }
        drawTiles(products);
        m_footer->setFixedHeight(int(m_css.footerHeight));
        m_button->setTitle(buttonTitle());
        // The heights are only set when the sheet sits directly in an OverlayHost; the minimum is
        // half the share.
        if (auto* host = qobject_cast<OverlayHost*>(parentWidget())) {
            const double share = Cart::sheetShare(int(products.size()), width, host->height());
            host->setSheetHeights(share, share / 2);
        }
    }

    double initialShare(double height) const { return Cart::sheetShare(int(Cart::products().size()), screenWidthNow(), height); }

private:
    // The list's content: the grid of tiles, free room below it.
    QWidget* grid()
    {
        m_grid = new QWidget;
        Styles::setGround(m_grid, Styles::dark);
        auto* column = new QVBoxLayout(m_grid);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_cells = new QGridLayout;
        m_cells->setSpacing(0);
        column->addLayout(m_cells);
        // The stretch keeps a short grid at the top of the scroll area.
        column->addStretch();
        return m_grid;
    }

    // The tiles of products still in the cart take their new state in
    // place; products gone take their tiles along, new ones get tiles.
    void drawTiles(const QList<RestaurantMenuItem>& products)
    {
        QHash<QString, CartListTile*> shown;
        for (CartListTile* tile : std::as_const(m_tiles))
            shown.insert(tile->product().id, tile);
        QList<CartListTile*> tiles;
        bool made = false;
        for (const RestaurantMenuItem& product : products) {
            // take() removes each matched tile from the hash, so what stays there belongs to
            // products that left the cart.
            CartListTile* tile = shown.take(product.id);
            if (tile) {
                tile->setProduct(product);
            } else {
                tile = new CartListTile(product, m_css, m_grid);
                made = true;
            }
            tiles.append(tile);
        }
        // Tiles of products gone are destroyed with their widgets.
        qDeleteAll(shown);
        // The pointer lists are compared, so the grid is laid out again only when a tile was
        // added, removed or moved; a change of state alone keeps the layout.
        if (tiles != std::exchange(m_tiles, tiles))
            placeTiles(made);
    }

    // Lays the tiles out in rows again; new ones go into the widget tree,
    // and so the order of Tab and of readers, where the rows show them.
    void placeTiles(bool made)
    {
        // Removes and deletes only the layout items; the tile widgets stay children of the grid.
        while (QLayoutItem* cell = m_cells->takeAt(0))
            delete cell;
        for (qsizetype i = 0; i < m_tiles.size(); ++i)
            m_cells->addWidget(m_tiles[i], int(i / m_css.columns), int(i % m_css.columns));
        if (!made)
            return;
        // Raising the tiles in list order brings their order among the grid's children into line
        // with the rows before TabChain::follow is applied to the grid.
        for (CartListTile* tile : std::as_const(m_tiles))
            tile->raise();
        TabChain::follow(m_grid);
    }

    double screenWidthNow() const
    {
        const Navigator* navigator = Utils::navigatorKey();
        // Falls back to the sheet's own width when no navigator is there.
        return navigator ? navigator->width() : width();
    }

    static QString buttonTitle()
    {
        // On mobile the button only says continue; elsewhere it carries the NewSale total of the
        // menu, sale and bonus lines with the ₮ sign, all upper case.
        if (Utils::isMobile())
            return Lang::get(QStringLiteral("continue")).toUpper();
        const DataProvider& data = DataProvider::instance();
        const double total = NewSale::total(data.restaurantMenu, data.saleItems, data.bonusItems);
        return (Lang::get(QStringLiteral("confirm")) + QStringLiteral(" (") + formatter.format(total) + QStringLiteral("₮)")).toUpper();
    }

    void scheduleRedraw()
    {
        if (m_redrawPending)
            return;
        m_redrawPending = true;
        // Any number of changes in one turn of the event loop end in one redraw; the sheet as
        // context drops the call if it is destroyed first.
        QTimer::singleShot(0, this, [this] { redraw(); });
    }

    void close(Navigator::Result value = std::nullopt)
    {
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->closeRouteOf(this, std::move(value));
    }

    QCoro::Task<void> press()
    {
        // Taps while the chain of dialogs runs are ignored.
        if (m_busy)
            co_return;
        QPointer<CartSheet> self(this);
        m_busy = true;
        co_await run();
        // The sheet can be closed during run, so the flag is only reset on a live sheet.
        if (self)
            m_busy = false;
    }

    QCoro::Task<void> run()
    {
        QPointer<CartSheet> self(this);
        // A VIP order skips the bonus check, the receipt and payment.
        if (Utils::orderType == OrderType::vip) {
            co_await vipOrder();
            co_return;
        }
        // When bonuses were found the chain stops so the updated cart is seen; once grantBonuses
        // has set Utils::repeatPurchaseChecked, the next press goes on without the check.
        if (!Utils::repeatPurchaseChecked) {
            const bool found = co_await checkBonuses();
            if (!self || found)
                co_return;
        }
        // Taken after the bonus step, since granted free pieces can bring the amount to pay down
        // to 0.
        m_freeOrder = Cart::isFreeOrder(Cart::products());
        co_await checkout();
    }

    QCoro::Task<void> vipOrder()
    {
        QPointer<CartSheet> self(this);
        MemberSale& sale = DataProvider::instance().memberSale;
        std::function<QCoro::Task<MyResult>()> request;
        // A new VIP order is filled from the branch, the cart's items and the app-wide order
        // values and created; an existing one gets the sale's current lines added under its id.
        if (sale.isNewVip()) {
            sale.branchId = m_branch.id.value_or(QString());
            sale.items = DataProvider::instance().restaurantMenu.itemsToSaleItems();
            sale.orderType = Utils::orderType;
            sale.tableNo = Utils::tableNo;
            sale.arrivalTime = Utils::arrivalTime;
            sale.posApiBillType = Utils::posApiBillType;
            sale.posApiCustomerNo = Utils::posApiCustomerNo;
            sale.posApiCustomerName = Utils::posApiCustomerName;
            // The lambdas hold copies of the sale or of its id and lines, not references to the
            // shared sale.
            request = [order = sale] { return MemberSale::requestCreate(order); };
        } else {
            request = [id = sale.id, lines = sale.items] { return MemberSale::requestAddSaleItems(id, lines); };
        }
        const std::optional<MyResult> result = co_await showLoadingWithRequest(request);
        // Closes with "back" whenever showLoadingWithRequest returns a result, without reading its
        // status.
        if (self && result)
            close(QStringLiteral("back"));
    }

    // The repeat-purchase check under the loading dialog, which stays under
    // the surprise dialog. True when it found bonuses.
    QCoro::Task<bool> checkBonuses()
    {
        QPointer<CartSheet> self(this);
        // Shared between the request lambda and this coroutine; askForBonuses is static and takes
        // the branch id by value, so the running check never touches the sheet.
        auto found = std::make_shared<bool>(false);
        std::function<QCoro::Task<std::optional<MyResult>>()> check = [branchId = m_branch.id.value_or(QString()), found] {
            return askForBonuses(branchId, found);
        };
        co_await showLoadingWithRequest(check);
        co_return self && *found;
    }

    static QCoro::Task<std::optional<MyResult>> askForBonuses(QString branchId, std::shared_ptr<bool> found)
    {
        const DataProvider& data = DataProvider::instance();
        const MyResult result = co_await MemberSale::requestRepeatPurchaseCheck(data.member.id, branchId, data.memberSale.items);
        const QList<RepeatPurchase> bonuses = result.dataToRepeatPurchase().value_or(QList<RepeatPurchase>());
        // A failed request or one with no bonuses leaves found false and only returns the result.
        if (!result.status || bonuses.isEmpty())
            co_return result;
        *found = true;
        Cart::grantBonuses(bonuses);
        QStringList titles;
        for (const RepeatPurchase& bonus : bonuses)
            titles.append(bonus.title);
        // Awaited inside the request, so the loading dialog stays open until the surprise dialog
        // closes.
        co_await SurpriseDialog::show(titles, Cart::firstAddress(bonuses, &RepeatPurchase::imageUrl),
            Cart::firstAddress(bonuses, &RepeatPurchase::postUrl));
        co_return result;
    }

    QCoro::Task<void> checkout()
    {
        QPointer<CartSheet> self(this);
        // A free order goes straight to payment, without the receipt dialog.
        if (m_freeOrder) {
            openPayment();
            co_return;
        }
        const std::optional<QString> title =
            Utils::orderType == OrderType::vip ? std::optional<QString>(Lang::get(QStringLiteral("order_finish"))) : std::nullopt;
        const std::optional<QString> receipt = co_await EbarimtDialog::open(title);
        // Anything but "success" from the receipt dialog, including closing it, ends the chain.
        if (!self || receipt != QStringLiteral("success"))
            co_return;
        // The desktop asks for the table cone number; "success" there has already stored
        // Utils::tableNo.
        if (!Utils::isMobile()) {
            const std::optional<QString> cone = co_await ConusNumberDialog::open(m_branch);
            if (self && cone == QStringLiteral("success"))
                openPayment();
            co_return;
        }
        // On mobile only restaurant and pick-up orders go on; other order types stop here.
        if (Utils::orderType == OrderType::restaurant)
            openPayment();
        else if (Utils::orderType == OrderType::pickup)
            co_await pickup();
    }

    QCoro::Task<void> pickup()
    {
        QPointer<CartSheet> self(this);
        // Seconds since midnight on the app clock, compared with the branch's closing time as
        // durations.
        const auto now = std::chrono::seconds(Clock::instance().now().time().msecsSinceStartOfDay() / 1000);
        if (m_branch.pickupClosedHour && now > *m_branch.pickupClosedHour) {
            co_await showInfoDialog(Lang::get(QStringLiteral("sorry")), pickupClosedText());
            co_return;
        }
        // Cleared so that a time from an earlier attempt cannot be taken.
        m_chosen.reset();
        const std::optional<QString> answer =
            co_await showYesNoDialog(confirmPickupText, m_branch.name.value_or(QString()), QStringLiteral("Зөвшөөрөх"), QStringLiteral("Буцах"));
        if (!self)
            co_return;
        // Any answer but "yes", a dismissed dialog included, closes the sheet and opens the home
        // page.
        if (answer != QStringLiteral("yes")) {
            close();
            Utils::pushPage(new HomeWidget);
            co_return;
        }
        std::function<void(QTime)> ignoreTime = [](QTime) {};
        // Holds a QPointer, not the sheet itself, since the picker can call back after the sheet
        // is gone.
        std::function<void(QDateTime)> keepChosen = [self](QDateTime picked) {
            if (self)
                self->m_chosen = picked;
        };
        const bool done = co_await showPickupTimeDialog(m_branch, ignoreTime, keepChosen);
        // A wheel turned before cancel or the back key chose a time, but
        // only done goes on with it.
        if (!self || !done || !m_chosen)
            co_return;
        // Example: at 12:00 a chosen 12:10 is refused, 12:15 goes on.
        if (*m_chosen < Clock::instance().now().addSecs(std::chrono::seconds(pickupLead).count())) {
            co_await showInfoDialog(Lang::get(QStringLiteral("sorry")), pickupLeadText);
            co_return;
        }
        // Only the time of day is kept, as hours plus minutes: 13:40 becomes 13 h 40 min.
        Utils::arrivalTime = std::chrono::hours(m_chosen->time().hour()) + std::chrono::minutes(m_chosen->time().minute());
        openPayment();
    }

    // The last argument is true only for a free order on mobile.
    void openPayment() { Utils::pushPage(new PaymentWidget(m_branch, false, m_freeOrder && Utils::isMobile())); }

    Branch m_branch;
    QScrollArea* m_scroll;
    QWidget* m_grid = nullptr;
    QGridLayout* m_cells = nullptr;
    QList<CartListTile*> m_tiles;
    RestaurantMenuItemCartCss m_css;
    double m_laidWidth = -1;
    QWidget* m_footer;
    Button* m_button;
    bool m_freeOrder = false;
    bool m_busy = false;
    bool m_redrawPending = false;
    std::optional<QDateTime> m_chosen;
};

}

QCoro::Task<std::optional<QString>> cartModal(Branch branch)
{
    // The branch is fetched again rather than using the one passed in; no result, no branch in it
    // or no navigator completes with nothing.
    std::function<QCoro::Task<MyResult>()> fetch = [id = branch.id.value_or(QString())] { return Branch::requestBranch(id); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(fetch);
    const std::optional<Branch> fetched = result ? result->dataToBranch() : std::nullopt;
    Navigator* navigator = Utils::navigatorKey();
    if (!fetched || !navigator)
        co_return std::nullopt;
    auto* sheet = new CartSheet(*fetched);
    // An empty cart never shows a sheet.
    if (sheet->isEmpty()) {
        delete sheet;
        co_return std::nullopt;
    }
    // The first heights come from the screen's height before the sheet is shown; redraw sets them
    // again afterwards.
    const double share = sheet->initialShare(navigator->height());
    QCoro::Task<Navigator::Result> shown = navigator->showBottomSheet(
        sheet, Navigator::SheetOptions {.dismissible = true, .background = Styles::dark, .topRadius = 16, .heightShare = share, .minShare = share / 2});
    // Draws the tiles once the sheet has been handed to the navigator; the result is the value the
    // route was closed with.
    sheet->redraw();
    co_return co_await shown;
}
