#include "widgets/kitchen/chefOrderPaid.h"

#include "components/dialogs.h"
#include "components/pageAppBar.h"
#include "platform/clock.h"
#include "providers/chefHub.h"

#include <QPointer>

ChefOrderPaid::ChefOrderPaid(QWidget* parent)
    : ChefOrderTab(QStringLiteral("ChefOrderPaid"), title(), ChefHub::instance().stateName(),
          ChefOrderCard::Options { .paid = true, .onHeaderTap = moveOrder, .onDishTap = moveDish }, parent)
{
    // A burst of notifications draws the grid once.
    m_rebuild.setSingleShot(true);
    m_rebuild.setInterval(0);
    connect(&m_rebuild, &QTimer::timeout, this, [this] {
        setOrders(ChefHub::instance().orders);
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
    confirmMove(order, QStringLiteral("Захиалгыг Захиалга бэлэн болсон төлөвт шилжүүлэх үү?"), OrderStatus::orderIsReady);
}

void ChefOrderPaid::moveDish(const ChefOrder& order, const ChefOrderItem& item)
{
    [](ChefOrder order, ChefOrderItem item) -> QCoro::Task<void> {
        const std::optional<QString> answer
            = co_await showYesNoDialog(u'#' + order.no + QStringLiteral(" - ") + item.name, QStringLiteral("Захиалгыг бэлэн болсон төлөвт шилжүүлэх үү?"));
        if (answer == QLatin1String("yes"))
            co_await ChefOrder::requestItemUpdateStatus(order, item.memberSaleItemId);
    }(order, item);
}
