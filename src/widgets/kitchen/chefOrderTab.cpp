/*
 * Base of the kitchen tabs: an app bar with a reload action over a RefreshFrame that scrolls a
 * staggered grid of ChefOrderCards. setOrders keeps a list back while a press is down, and
 * PressWatch calls showHeld when it lifts. placeOrders reuses cards whose order is unchanged,
 * makes the rest, deletes the leftovers, reorders the grid and fits the sizes tab-wide. Only cards
 * within the view, plus half a view height above and below, are visible, checked again on scroll
 * and after the layout places items. ask and confirmMove tie a yes/no question to an order, so the
 * question closes once that order or dish leaves the list.
 */
#include "widgets/kitchen/chefOrderTab.h"

#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/pressWatch.h"
#include "components/refreshFrame.h"
#include "components/staggeredGridLayout.h"
#include "core/chefOrderCss.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "widgets/kitchen/chefOrderItemListTile.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

static constexpr Icon reloadIcon = 0xe5d5;
// Cards this far beyond the view's edges, in view heights, show already.
static constexpr double overscan = 0.5;

ChefOrderTab::ChefOrderTab(const QString& name, const QString& title, const QString& hint, ChefOrderCard::Options cardOptions, QWidget* parent)
    : QWidget(parent)
    , m_grid(new QWidget)
    , m_layout(new StaggeredGridLayout(m_grid))
    , m_frame(new RefreshFrame(m_grid, [this] { return refresh(); }))
    , m_press(new PressWatch(m_grid, [this] { showHeld(); }))
    , m_cardOptions(std::move(cardOptions))
{
    setObjectName(name);
    auto* reload = new MyIconButton(reloadIcon,
        IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::cream, .key = QStringLiteral("reload"), .onTap = [this] { askReload(); } });
    m_appBar = new PageAppBar(title, PageAppBarOptions { .actions = { reload }, .hint = hint, .showBackButton = false });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    column->addWidget(m_frame, 1);
    // The grid's right margin holds the scroll bar: cards keep their width
    // once the list runs past the window.
    m_frame->setScrollBarOverContent();
    // Placement can move cards into or out of view, so visibility is checked again after each
    // pass.
    m_layout->setOnPlaced([this] { showCardsInView(); });
    // A list set just before a press, not laid out yet, moves nothing under it either.
    m_layout->setHold([this] { return m_press->isDown(); });
    // Scrolling changes which cards lie in the seen rectangle.
    connect(m_frame->scrollArea()->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChefOrderTab::showCardsInView);
}

// Whether orders hold the order numbered orderNo and, with an item id, that dish of it.
static bool holds(const QList<ChefOrder>& orders, const QString& orderNo, const QString& itemId)
{
    // With an empty item id, any order of that number matches, whatever its dishes.
    return std::any_of(orders.cbegin(), orders.cend(), [&](const ChefOrder& order) {
        return order.no == orderNo
            && (itemId.isEmpty() || std::any_of(order.items.cbegin(), order.items.cend(), [&](const ChefOrderItem& item) { return item.memberSaleItemId == itemId; }));
    });
}

// What lies under a press that is down stays there: the tap it ends is on
// what it began on.
void ChefOrderTab::setOrders(const QList<ChefOrder>& orders)
{
    // Only the latest list is kept: a later list during the same press replaces the held one.
    if (m_press->isDown()) {
        m_held = orders;
        return;
    }
    m_held.reset();
    placeOrders(orders);
}

void ChefOrderTab::showHeld()
{
    // Clearing m_held before setOrders, with the press now up, lets that list be placed rather
    // than held again.
    if (m_held)
        setOrders(*std::exchange(m_held, std::nullopt));
    // Resumes the grid in every case, whether or not a list was held.
    m_layout->resume();
}

void ChefOrderTab::placeOrders(const QList<ChefOrder>& orders)
{
    // An equal list changes nothing, refitting included.
    if (orders == m_orders)
        return;
    m_orders = orders;
    // Cards by order number; a number shown twice keeps its first card.
    QHash<QString, ChefOrderCard*> shown;
    QList<ChefOrderCard*> gone;
    shown.reserve(m_cards.size());
    for (ChefOrderCard* card : std::as_const(m_cards)) {
        // The first card seen for a number takes the empty slot; any later card with that number
        // is deleted.
        ChefOrderCard*& slot = shown[card->order().no];
        if (slot)
            gone.append(card);
        else
            slot = card;
    }
    QList<ChefOrderCard*> placed;
    QList<ChefOrderCard*> made;
    placed.reserve(m_orders.size());
    for (const ChefOrder& order : std::as_const(m_orders)) {
        const auto kept = shown.find(order.no);
        // A card is reused only if its order is equal in every field; a changed order, say #12
        // with a dish added, gets a new card and its old card is left in shown and deleted.
        if (kept != shown.end() && kept.value()->order() == order) {
            placed.append(kept.value());
            shown.erase(kept);
            continue;
        }
        // Made without a parent, so that making it leaves the grid's layout alone.
        auto* card = new ChefOrderCard(order, m_cardOptions);
        m_layout->addItemWidget(card);
        placed.append(card);
        made.append(card);
    }
    // What is left in shown are cards whose number is no longer listed or whose order changed.
    gone.append(shown.values());
    for (ChefOrderCard* card : std::as_const(gone))
        m_layout->deleteItemWidget(card);
    m_cards = placed;
    // Puts reused and new cards in the list's order.
    m_layout->reorder(QList<QWidget*>(m_cards.cbegin(), m_cards.cend()));
    // Only new cards are fitted unless the tab-wide sizes change.
    fitCards(made);
    closeQuestionIfGone();
}

void ChefOrderTab::closeQuestionIfGone()
{
    if (!m_question.dialog)
        return;
    // Closes the open question when its order, or its dish, is no longer listed; nothing closes
    // without a navigator.
    if (!holds(m_orders, m_question.orderNo, m_question.itemId) && Utils::navigatorKey())
        Utils::navigatorKey()->closeRouteOf(m_question.dialog);
}

// Every dish name of the tab at one size, the largest at which each of
// their words fits its row, and each header line at one size likewise: the
// cards made are fitted, and all of them once a size or the width changes.
void ChefOrderTab::fitCards(const QList<ChefOrderCard*>& made)
{
    // The card width follows the screen width, not the tab's own width.
    const double cardWidth = ChefOrderCss(getScreenWidth(this)).width();
    QStringList names;
    for (const ChefOrder& order : std::as_const(m_orders))
        for (const ChefOrderItem& item : order.items)
            names << item.name;
    ChefOrderCard::Fit fitted { .width = cardWidth,
        .dishSize = ChefOrderItemListTile::fittingSize(names, ChefOrderItemListTile::nameRoom(cardWidth)),
        .largeSize = ChefOrderCard::largeStyle().size,
        .smallSize = ChefOrderCard::smallStyle().size };
    for (const ChefOrderCard* card : std::as_const(m_cards)) {
        const ChefOrderCard::Fit header = card->headerFit(cardWidth);
        // Each header size is the smallest any card needs, so one long place name sets it for
        // every card.
        fitted.largeSize = qMin(fitted.largeSize, header.largeSize);
        fitted.smallSize = qMin(fitted.smallSize, header.smallSize);
    }
    // Stores the new fit and compares it with the old one; any difference refits every card,
    // otherwise only the cards just made.
    const bool changed = std::exchange(m_fitted, fitted) != fitted;
    for (ChefOrderCard* card : changed ? m_cards : made)
        card->fit(fitted);
}

QCoro::Task<void> ChefOrderTab::reload(OrderStatus status)
{
    QPointer<ChefOrderTab> self(this);
    // A destroyed tab or a failed status keeps the current list, as does data that does not parse
    // into orders.
    const MyResult result = co_await ChefOrder::requestOrders(status);
    if (!self || !result.status)
        co_return;
    if (std::optional<QList<ChefOrder>> loaded = result.dataToChefOrders())
        setOrders(*loaded);
}

QCoro::Task<std::optional<QString>> ChefOrderTab::ask(const QString& title, const QString& note, const QString& orderNo, const QString& itemId)
{
    // While a list is held back, a tap on an order or dish that the held list no longer has gets
    // no dialog.
    if (m_held && !holds(*m_held, orderNo, itemId))
        return noAnswer();
    OpenQuestion question = openYesNoDialog(title, note);
    // Only the latest question is tracked; an earlier one is no longer closed when its order goes.
    m_question = Question { question.dialog, orderNo, itemId };
    return std::move(question.answer);
}

QCoro::Task<std::optional<MyResult>> ChefOrderTab::confirmMove(QCoro::Task<std::optional<QString>> asked, ChefOrder order, OrderStatus status)
{
    const std::optional<QString> answer = co_await std::move(asked);
    // Anything but yes, a dismissed dialog included, gives no result and sends no request.
    if (answer != QLatin1String("yes"))
        co_return std::nullopt;
    // The order and status are copied into the request so that it can be run from the loading
    // screen.
    std::function<QCoro::Task<MyResult>()> request = [order, status] { return ChefOrder::requestMenuUpdateStatus(order, status); };
    co_return co_await showLoadingWithRequest(request);
}

void ChefOrderTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show refreshes; later shows keep the list as it is.
    if (std::exchange(m_refreshAsked, true))
        return;
    // Deferred to the next event loop pass so the tab is shown first; with this as context, the
    // call is dropped if the tab is destroyed.
    QTimer::singleShot(0, this, [this] { m_frame->refresh(); });
}

void ChefOrderTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Column count follows the screen width; fitCards with no new cards refits only when the
    // derived sizes differ.
    m_layout->setColumnCount(ChefOrderCss(getScreenWidth(this)).crossAxisCount());
    fitCards({});
}

QRect ChefOrderTab::seenRect() const
{
    const QWidget* viewport = m_frame->scrollArea()->viewport();
    // For example, an 800 px viewport gives a 400 px margin, so cards from 400 px above the view
    // to 400 px below it count as seen.
    const int margin = int(viewport->height() * overscan);
    // Mapping the viewport's origin into the grid gives the scrolled-to top in grid coordinates.
    return QRect(m_grid->mapFrom(viewport, QPoint()), viewport->size()).adjusted(0, -margin, 0, margin);
}

QList<ChefOrderCard*> ChefOrderTab::cardsInView() const
{
    const QRect seen = seenRect();
    QList<ChefOrderCard*> inView;
    // Only the geometry counts here, whether or not the card is currently hidden.
    for (ChefOrderCard* card : m_cards)
        if (card->geometry().intersects(seen))
            inView.append(card);
    return inView;
}

void ChefOrderTab::showCardsInView()
{
    const QRect seen = seenRect();
    for (ChefOrderCard* card : std::as_const(m_cards)) {
        const bool inView = card->geometry().intersects(seen);
        // The layout is told only when a card's visibility actually changes.
        if (card->isHidden() == inView)
            m_layout->setItemVisible(card, inView);
    }
}

void ChefOrderTab::askReload()
{
    // The tab is held by a QPointer because the dialog can outlast it; only a yes returns to the
    // home route.
    [](QPointer<ChefOrderTab> self) -> QCoro::Task<void> {
        const std::optional<QString> answer = co_await showYesNoDialog(QString(), QStringLiteral("Системийг дахин ачааллах уу?"));
        if (self && answer == QLatin1String("yes"))
            Utils::routeHome();
    }(this);
}
