/*
 * Shows one branch's menu and keeps it in step with DataProvider. Each provider change copies the
 * menu and redraws the group tiles, product tiles, package rows and order bar, and each resize
 * redraws the grids at the new width. Group tiles sit in a fixed-height area above a RefreshFrame,
 * whose first refresh runs load() when the page is first shown. Product tiles are built lazily:
 * only rows within a screen of the view exist, and scrolling adds and drops tiles at both ends of
 * m_itemTiles, whose first tile shows item m_firstTile. m_laidWidth, shared by drawGroups and
 * drawItems, decides whether tiles are reused or rebuilt.
 */
#include "widgets/menu/restaurantMenuWidget.h"

#include "components/button.h"
#include "components/fingerScroll.h"
#include "components/loginButtonWidget.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "components/toOrderButton.h"
#include "core/appValues.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "platform/haptics.h"
#include "providers/dataProvider.h"
#include "widgets/cart/cartModal.h"
#include "widgets/login/login.h"
#include "widgets/menu/menuGroupGridTile.h"
#include "widgets/menu/menuItemGridTile.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Gap between group tiles, and also the grid's outer margin on every side.
constexpr int groupGap = 4;
// Rows of groups that never scroll, though they take more than a third.
constexpr int maxFixedGroupRows = 4;
// Gap between product tiles in both directions, and the left and right margin of the item grid and
// package rows.
constexpr int itemGap = 10;
constexpr int itemTop = 4;
constexpr int itemBottom = 20;
// Font size, button height and margin passed to whichever bar button drawBar builds.
constexpr double menuBarFont = 16;
constexpr double menuBarButtonHeight = 48;
constexpr double menuBarMargin = 8;

// Answer that closeWithRefresh hands to the navigator when it closes this page.
const QString refreshDataAnswer = QStringLiteral("refreshData");

// Old tiles may be the sender of the change that replaces them.
template <class Tile>
void dropMenuTiles(QList<Tile*>& tiles)
{
    for (Tile* tile : std::as_const(tiles)) {
        tile->hide();
        tile->deleteLater();
    }
    tiles.clear();
}

// True only when the tiles hold exactly the records' ids in the same order; idOf reads a tile's
// id, and a size mismatch answers false at once.
template <class Tile>
bool sameMenuIds(const QList<Tile*>& tiles, const auto& records, auto idOf)
{
    if (tiles.size() != records.size())
        return false;
    for (qsizetype i = 0; i < tiles.size(); ++i) {
        if (idOf(tiles[i]) != records[i].id)
            return false;
    }
    return true;
}

}

// Builds the fixed frame once: app bar, group area, refresh frame and bar. The content inside them
// is filled later by redraw.
RestaurantMenuWidget::RestaurantMenuWidget(Branch branch, QString title, QString memberSaleId, QWidget* parent)
    : QWidget(parent)
    , m_branch(std::move(branch))
    , m_title(std::move(title))
    , m_memberSaleId(std::move(memberSaleId))
    , m_appBar(new PageAppBar(m_title, PageAppBarOptions {.hint = m_branch.name.value_or(QString())}))
    , m_groupArea(new QScrollArea)
    , m_groupGrid(new QWidget)
    , m_itemArea(new QWidget)
    , m_packages(new QWidget)
    , m_packageRows(new QVBoxLayout(m_packages))
    , m_bar(new QWidget)
{
    setObjectName(QStringLiteral("RestaurantMenuWidget"));
    // Resets the repeat-purchase flag and the provider's bonus items each time a menu page is
    // built, so nothing set earlier carries into this page.
    Utils::repeatPurchaseChecked = false;
    DataProvider::instance().bonusItems.clear();

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_itemArea);
    column->addWidget(m_packages);
    column->addStretch();
    m_packageRows->setContentsMargins(itemGap, 0, itemGap, itemBottom);
    m_packageRows->setSpacing(8);
    // The frame wraps the items and packages and runs load() when it refreshes.
    m_frame = new RefreshFrame(content, [this] { return load(); });
    m_frame->scrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frame->scrollArea()->setFrameShape(QFrame::NoFrame);
    // Every scroll step recomputes which item tiles should exist near the view.
    connect(m_frame->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this, &RestaurantMenuWidget::buildTilesInView);
    m_bar->setMinimumHeight(barHeight);
    QSizePolicy fits(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Height-for-width lets the bar's height follow its buttons, with barHeight as the floor.
    fits.setHeightForWidth(true);
    m_bar->setSizePolicy(fits);
    Styles::setGround(m_bar, Styles::dark);
    // The row layout is owned by m_bar and reached later through m_bar->layout(), which drawBar
    // casts back to QHBoxLayout.
    new QHBoxLayout(m_bar);
    m_bar->layout()->setContentsMargins(0, 0, 0, 0);
    // Stays hidden until drawBar finds at least one piece in the menu.
    m_bar->hide();

    m_groupArea->setObjectName(QStringLiteral("groupArea"));
    m_groupArea->setFrameShape(QFrame::NoFrame);
    m_groupArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_groupArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_groupArea->setWidget(m_groupGrid);
    followFinger(m_groupArea);
    Styles::setGround(m_groupArea->viewport(), Qt::white);
    Styles::setGround(m_groupGrid, Qt::white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_appBar);
    layout->addWidget(m_groupArea);
    // Stretch 1 gives the frame all the height left over by the app bar, the fixed group area and
    // the bar.
    layout->addWidget(m_frame, 1);
    layout->addWidget(m_bar);
    Styles::setGround(this, Qt::white);

    // Any provider change redraws the whole page from the provider's menu.
    connect(&DataProvider::instance(), &DataProvider::changed, this, &RestaurantMenuWidget::redraw);
    Lang::bind(this, [this] {
        // Forgetting the sign-in state makes drawBar rebuild its buttons, so their texts are read
        // again in the new language.
        m_barSignedIn.reset();
        drawBar();
    });
}

QList<MyText*> RestaurantMenuWidget::packageRows() const
{
    return m_packages->findChildren<MyText*>();
}

void RestaurantMenuWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show triggers a refresh; later shows return here.
    if (std::exchange(m_shown, true))
        return;
    // Deferred to the event loop so the refresh starts after the show event has finished.
    QTimer::singleShot(0, this, [this] { m_frame->refresh(); });
}

void RestaurantMenuWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // drawGroups must run before drawItems, because it compares the width against m_laidWidth and
    // drawItems overwrites that value.
    drawGroups();
    // drawGroups does not place a reused grid again, yet the area's height depends on the page
    // height, so a height change places the tiles here.
    if (event->size().height() != event->oldSize().height())
        placeGroups();
    drawItems(m_menu.selectedGroupItems());
}

QCoro::Task<void> RestaurantMenuWidget::load()
{
    // The guard detects the widget being deleted while the request is awaited; after that, nothing
    // of it is touched.
    const QPointer<RestaurantMenuWidget> self(this);
    co_await DataProvider::instance().reqRestaurantMenu(m_branch.id.value_or(QString()));
    if (!self)
        co_return;
    // The order id is set only after the menu has loaded, and only when the page was opened with
    // one.
    if (!m_memberSaleId.isEmpty())
        DataProvider::instance().setMemberSaleId(m_memberSaleId);
}

void RestaurantMenuWidget::redraw()
{
    // m_menu is what every draw method reads.
    m_menu = DataProvider::instance().restaurantMenu;
    const QList<RestaurantMenuItem> items = m_menu.selectedGroupItems();
    drawGroups();
    drawItems(items);
    drawPackages();
    drawBar();
}

// Tiles of the same records at the same width only take the new state;
// anything else makes new tiles.
void RestaurantMenuWidget::drawGroups()
{
    // Here m_laidWidth still holds the width from the last drawItems call.
    if (m_laidWidth == width() && sameMenuIds(m_groupTiles, m_menu.groups, [](const MenuGroupGridTile* tile) { return tile->group().id; })) {
        for (qsizetype i = 0; i < m_groupTiles.size(); ++i)
            m_groupTiles[i]->setGroup(m_menu.groups[i]);
        return;
    }
    const RestaurantMenuCss css = m_menu.css(width());
    dropMenuTiles(m_groupTiles);
    for (const RestaurantMenuGroup& group : std::as_const(m_menu.groups)) {
        // Each tile captures its group's id rather than an index, so a tap after a reload still
        // names the right group or is ignored by selectGroup.
        const QString id = group.id;
        auto* tile = new MenuGroupGridTile(group, css, [this, id] { selectGroup(id); }, m_groupGrid);
        tile->show();
        m_groupTiles.append(tile);
    }
    placeGroups();
}

void RestaurantMenuWidget::placeGroups()
{
    const int columns = RestaurantMenu::groupCrossAxisCount(width());
    // Example: width 400 with 3 columns gives side (400 − 16) / 3 = 128 and tall 89.6; 7 tiles
    // make 3 rows, a grid of ceil(268.8 + 16) = 285.
    const double side = (width() - groupGap * (columns + 1.0)) / columns;
    const double tall = 0.7 * side;
    const auto gridHeight = [&](int rows) { return int(std::ceil(rows * tall + groupGap * (rows + 1.0))); };
    const int grid = gridHeight(int((m_groupTiles.size() + columns - 1) / columns));
    m_groupGrid->setFixedSize(width(), grid);
    // The area shows the whole grid unless the grid is taller than both a third of the page and
    // four rows; then the area is capped at the larger of the two and scrolls. In the example,
    // four rows need 379, so the 285-high grid shows whole.
    m_groupArea->setFixedHeight(std::min(grid, std::max(height() / 3, gridHeight(maxFixedGroupRows))));
    for (qsizetype i = 0; i < m_groupTiles.size(); ++i) {
        const qsizetype row = i / columns;
        const qsizetype col = i % columns;
        // Each position is computed in doubles and rounded once, so rounding does not add up
        // across columns or rows.
        m_groupTiles[i]->setGeometry(QRectF(groupGap + col * (side + groupGap), groupGap + row * (tall + groupGap), side, tall).toRect());
    }
}

void RestaurantMenuWidget::drawItems(const QList<RestaurantMenuItem>& items)
{
    // Records the new width and reports whether it matches the previous one.
    const bool sameWidth = std::exchange(m_laidWidth, width()) == width();
    // The four-iterator std::equal also returns false when the lengths differ.
    const bool sameIds = std::equal(items.cbegin(), items.cend(), m_items.cbegin(), m_items.cend(),
        [](const RestaurantMenuItem& a, const RestaurantMenuItem& b) { return a.id == b.id; });
    m_items = items;
    if (sameWidth && sameIds) {
        QHash<QString, qint64> pieces;
        // Cart quantity per product id. When a product has several lines, the first one counts,
        // and its quantity is cut to a whole number.
        for (const MemberSaleItem& line : MemberSaleItem::cartLines())
            if (!pieces.contains(line.productId))
                pieces.insert(line.productId, qint64(line.qty.value_or(0.0)));
        for (qsizetype i = 0; i < m_itemTiles.size(); ++i) {
            // Ids and count are unchanged, so tile i still shows item m_firstTile + i and only
            // takes the new data; a product absent from the cart gets 0.
            const RestaurantMenuItem& item = m_items.at(m_firstTile + i);
            m_itemTiles[i]->setItem(item, pieces.value(item.id));
        }
        return;
    }
    // Any other case rebuilds: new style and column count, all tiles dropped, and building
    // restarted from item 0.
    m_itemCss = m_menu.css(width());
    m_itemColumns = m_menu.itemCrossAxisCount(width());
    dropMenuTiles(m_itemTiles);
    m_firstTile = 0;
    placeItems();
}

QRect RestaurantMenuWidget::tileRect(qsizetype index) const
{
    const double side = m_itemCss.itemSide;
    const qsizetype row = index / m_itemColumns;
    const qsizetype col = index % m_itemColumns;
    // Example: side 150 with 2 columns puts index 3 at row 1, column 1, at x 10 + 160 = 170 and y
    // 4 + 160 = 164.
    return QRectF(itemGap + col * (side + itemGap), itemTop + row * (side + itemGap), side, side).toRect();
}

void RestaurantMenuWidget::placeItems()
{
    const double side = m_itemCss.itemSide;
    const int rows = int((m_items.size() + m_itemColumns - 1) / m_itemColumns);
    // Example: 5 items in 2 columns with side 150 make 3 rows and a grid of 450 + 20 = 470, so the
    // area is 4 + 470 + 20 = 494 high; no items leave only the 24 of padding.
    const int grid = rows == 0 ? 0 : int(std::ceil(rows * side + itemGap * (rows - 1.0)));
    m_itemArea->setFixedHeight(itemTop + grid + itemBottom);
    for (qsizetype i = 0; i < m_itemTiles.size(); ++i)
        m_itemTiles[i]->setGeometry(tileRect(m_firstTile + i));
    buildTilesInView();
}

std::pair<qsizetype, qsizetype> RestaurantMenuWidget::tilesNearView() const
{
    const QWidget* viewport = m_frame->scrollArea()->viewport();
    // One screen is the taller of the viewport and the page.
    const int screen = qMax(viewport->height(), height());
    // The view's top inside the item area, moved up one screen; rows from there to two screens
    // below the view's top are kept.
    const int top = m_itemArea->mapFrom(viewport, QPoint()).y() - screen;
    // The floor of 1 avoids dividing by zero before a style has set the side.
    const double pitch = qMax(1.0, m_itemCss.itemSide + itemGap);
    // Example: screen 600, view top at 1000, pitch 160 and 2 columns give top 400, rows 2 to 13
    // and items [4, 28), capped at the item count. At the very top, the first row clamps to 0.
    const qsizetype firstRow = qMax(0, int(std::floor((top - itemTop) / pitch)));
    const qsizetype lastRow = qMax(qsizetype(0), qsizetype(std::floor((top + 3 * screen - itemTop) / pitch)));
    return {qMin(m_items.size(), firstRow * m_itemColumns), qMin(m_items.size(), (lastRow + 1) * m_itemColumns)};
}

// Tiles that leave the rows near the view go; those that come in are built.
void RestaurantMenuWidget::buildTilesInView()
{
    const auto [from, to] = tilesNearView();
    const qsizetype builtEnd = m_firstTile + m_itemTiles.size();
    // When the new range misses every built tile, all tiles are dropped and building restarts at
    // from, rather than filling the gap between.
    if (from >= builtEnd || to <= m_firstTile) {
        dropMenuTiles(m_itemTiles);
        m_firstTile = from;
    }
    QList<MenuItemGridTile*> leaving;
    // Trims tiles above the range from the front, then tiles past it from the back.
    while (!m_itemTiles.isEmpty() && m_firstTile < from) {
        leaving.append(m_itemTiles.takeFirst());
        ++m_firstTile;
    }
    while (!m_itemTiles.isEmpty() && m_firstTile + m_itemTiles.size() > to)
        leaving.append(m_itemTiles.takeLast());
    dropMenuTiles(leaving);
    const auto build = [this](qsizetype index) {
        auto* tile = new MenuItemGridTile(m_items.at(index), m_itemCss, m_itemArea);
        tile->setGeometry(tileRect(index));
        tile->show();
        return tile;
    };
    // With no tiles left, the built run starts at from, so the loops below only append.
    if (m_itemTiles.isEmpty())
        m_firstTile = from;
    // Prepends tiles from the first built tile back to from, then appends from the last up to to,
    // keeping m_itemTiles in menu order.
    for (; m_firstTile > from; --m_firstTile)
        m_itemTiles.prepend(build(m_firstTile - 1));
    for (qsizetype index = m_firstTile + m_itemTiles.size(); index < to; ++index)
        m_itemTiles.append(build(index));
}

void RestaurantMenuWidget::drawPackages()
{
    // Removes every row immediately; a stretch item has no widget, and deleting a null pointer
    // does nothing.
    while (QLayoutItem* item = m_packageRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const RestaurantMenuPackage& package : std::as_const(m_menu.packages)) {
        // Packages with no pieces get no row.
        if (package.qty <= 0)
            continue;
        // Example: price 1500 and qty 2 show the amount 3000 after the name; a missing price
        // counts as 0.
        const QString text = package.name + QStringLiteral(": ") + ExtendedDouble::toMoney(package.price.value_or(0.0) * package.qty)
            + QStringLiteral("₮");
        auto* row = new MyText(text, TextStyle {.weight = 500, .size = 14, .color = Styles::dark, .alignment = Qt::AlignCenter});
        row->setObjectName(QStringLiteral("packageRow"));
        row->setContentsMargins(12, 10, 12, 10);
        row->setAutoFillBackground(true);
        row->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(Styles::officeGrey.name()));
        m_packageRows->addWidget(row);
    }
}

void RestaurantMenuWidget::drawBar()
{
    const qint64 qty = m_menu.totalQty();
    // The bar shows only while the menu counts at least one piece.
    m_bar->setVisible(qty >= 1);
    const bool signedIn = !Utils::token.isEmpty();
    const QString orderText = Lang::get(QStringLiteral("to_order")) + QStringLiteral(" (")
        + ExtendedDouble::toMoney(m_menu.totalPrice()) + QStringLiteral("₮)");
    // With the same sign-in state as the buttons already built, only the order title changes;
    // m_orderButton is null in the signed-out layout. m_barSignedIn starts empty, so the first
    // call always builds.
    if (m_barSignedIn == signedIn) {
        if (m_orderButton)
            m_orderButton->button()->setTitle(orderText);
        return;
    }
    m_barSignedIn = signedIn;
    QLayout* row = m_bar->layout();
    // Old buttons are hidden now and deleted later, as the menu tiles are.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    auto* line = static_cast<QHBoxLayout*>(row);
    // When signed out, the bar holds only the login button, which pushes the login page.
    if (!signedIn) {
        line->addWidget(new LoginButtonWidget(Lang::get(QStringLiteral("login")), [] { Utils::pushPage(new Login); }, menuBarFont,
            menuBarButtonHeight, menuBarMargin));
        return;
    }
    line->addStretch();
    // The new-order button, which closes the page with the refresh answer, appears only off
    // mobile.
    if (!Utils::isMobile()) {
        ButtonOptions o;
        o.title = QStringLiteral("Шинэ захиалга");
        o.key = QStringLiteral("newOrder");
        o.fontColor = Qt::white;
        o.backgroundColor = Styles::muted;
        o.fontWeight = 500;
        o.mainAxisAlignment = MainAxisAlignment::center;
        line->addWidget(new Button([this] { closeWithRefresh(); }, o));
    }
    m_orderButton = new ToOrderButton(orderText, [this] { openCart(); }, menuBarFont, menuBarMargin, menuBarButtonHeight, Styles::accent);
    line->addWidget(m_orderButton);
    line->addStretch();
}

// A group that a reload took away selects nothing.
void RestaurantMenuWidget::selectGroup(const QString& id)
{
    DataProvider& provider = DataProvider::instance();
    const auto& groups = provider.restaurantMenu.groups;
    if (std::none_of(groups.cbegin(), groups.cend(), [&](const RestaurantMenuGroup& g) { return g.id == id; }))
        return;
    // Order of steps: selection click, then the provider marks the group selected, then the items
    // scroll back to the top.
    Haptics::instance().feedback(Haptics::Kind::selectionClick);
    provider.setRestaurantMenuGroupItemSelected(id);
    scrollToTop();
}

void RestaurantMenuWidget::scrollToTop()
{
    QScrollBar* scroll = m_frame->scrollArea()->verticalScrollBar();
    // The animation belongs to this page and deletes itself when it stops; each value step also
    // fires buildTilesInView through the scroll bar.
    auto* animation = new QPropertyAnimation(scroll, "value", this);
    animation->setDuration(300);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(scroll->value());
    animation->setEndValue(scroll->minimum());
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<void> RestaurantMenuWidget::openCart()
{
    const QPointer<RestaurantMenuWidget> self(this);
    // Awaits the cart sheet's answer. The guard covers the page closing in the meantime, and only
    // the answer "back" closes this page too.
    const std::optional<QString> answer = co_await cartModal(m_branch);
    if (self && answer == QStringLiteral("back"))
        closeWithRefresh();
}

void RestaurantMenuWidget::closeWithRefresh()
{
    // Without a navigator, nothing is closed.
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this, refreshDataAnswer);
}
