/*
 * Ready-orders tab: refresh reloads the ready orders, and a header tap asks to move that order to
 * completed, then shows the list the server returns.
 */
#include "widgets/kitchen/chefOrderIsReady.h"

#include <QPointer>

ChefOrderIsReady::ChefOrderIsReady(QWidget* parent)
    : ChefOrderTab(QStringLiteral("ChefOrderIsReady"), title(), QString(),
          ChefOrderCard::Options { .onHeaderTap = [this](const ChefOrder& order) { complete(order); } }, parent)
{
}

QCoro::Task<void> ChefOrderIsReady::refresh()
{
    return reload(OrderStatus::orderIsReady);
}

QCoro::Task<void> ChefOrderIsReady::complete(ChefOrder order)
{
    QPointer<ChefOrderIsReady> self(this);
    const std::optional<MyResult> result
        = co_await confirmMove(ask(u'#' + order.no, QStringLiteral("Захиалгыг Биелэсэн төлөвт шилжүүлэх үү?"), order.no), order, OrderStatus::completed);
    // The tab may be gone once the dialog and request end; a no, a dismissed question or a failed
    // answer gives no result, and nothing changes.
    if (!self || !result)
        co_return;
    if (std::optional<QList<ChefOrder>> moved = result->dataToChefOrders())
        setOrders(*moved);
}
