/*
 * The new-orders tab is fed by ChefHub rather than by a request of its own: every hub change
 * updates the app bar hint and queues one rebuild of the grid from the hub's orders. A one-second
 * ticker sets the elapsed times of cards near the view. refresh asks the hub for orders only once
 * it reports Connected.
 */
#include "widgets/kitchen/chefOrderPaid.h"

#include "components/pageAppBar.h"
#include "platform/clock.h"
#include "providers/chefHub.h"

#include <QPointer>

ChefOrderPaid::ChefOrderPaid(QWidget* parent)
    : ChefOrderTab(QStringLiteral("ChefOrderPaid"), title(), ChefHub::instance().stateName(),
          ChefOrderCard::Options { .paid = true,
              .onHeaderTap = [this](const ChefOrder& order) { moveOrder(order); },
              .onDishTap = [this](const ChefOrder& order, const ChefOrderItem& item) { moveDish(order, item); } },
          parent)
{
    // A burst of notifications draws the grid once.
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(0);
    connect(&m_rebuild, &QTimer::timeout, this, [this] {
        setOrders(ChefHub::instance().orders);
        // Ticks right after the rebuild so that cards in view match the new list without waiting
        // up to a second.
        tick();
    });
    connect(&ChefHub::instance(), &ChefHub::changed, this, &ChefOrderPaid::onHubChanged);
    m_ticker.setInterval(1000);
    connect(&m_ticker, &QTimer::timeout, this, &ChefOrderPaid::tick);
    m_ticker.start();
    setOrders(ChefHub::instance().orders);
    tick();
}

void ChefOrderPaid::tick()
{
    const QTime now = Clock::instance().now().time();
    for (ChefOrderCard* card : cardsInView())
        card->tick(now);
}

QCoro::Task<void> ChefOrderPaid::refresh()
{
    QPointer<ChefOrderPaid> self(this);
    ChefHub& hub = ChefHub::instance();
    co_await hub.init();
    // Stops when the tab was destroyed during init or the hub is not connected; no orders are
    // requested then.
    if (!self || hub.stateName() != QLatin1String("Connected"))
        co_return;
    co_await hub.reqOrders();
}

void ChefOrderPaid::onHubChanged()
{
    appBar()->setHint(ChefHub::instance().stateName());
    m_rebuild.start();
}

void ChefOrderPaid::moveOrder(const ChefOrder& order)
{
    // The returned task is not awaited, and unlike the ready tab the reply's order list is not set
    // here.
    confirmMove(ask(u'#' + order.no, QStringLiteral("Захиалгыг Захиалга бэлэн болсон төлөвт шилжүүлэх үү?"), order.no), order,
        OrderStatus::orderIsReady);
}

void ChefOrderPaid::moveDish(const ChefOrder& order, const ChefOrderItem& item)
{
    // The coroutine, called at once, takes the question, the order and the dish id by value and
    // needs nothing from the tab; only a yes sends the dish update.
    [](QCoro::Task<std::optional<QString>> asked, ChefOrder order, QString itemId) -> QCoro::Task<void> {
        const std::optional<QString> answer = co_await std::move(asked);
        if (answer == QLatin1String("yes"))
            co_await ChefOrder::requestItemUpdateStatus(order, itemId);
    }(ask(u'#' + order.no + QStringLiteral(" - ") + item.name, QStringLiteral("Захиалгыг бэлэн болсон төлөвт шилжүүлэх үү?"), order.no,
          item.memberSaleItemId),
        order, item.memberSaleItemId);
}
