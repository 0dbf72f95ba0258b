/*
 * A tab without a hint or card taps whose refresh reloads the completed orders.
 */
#include "widgets/kitchen/chefOrderCompleted.h"

ChefOrderCompleted::ChefOrderCompleted(QWidget* parent)
    : ChefOrderTab(QStringLiteral("ChefOrderCompleted"), title(), QString(), {}, parent)
{
}

QCoro::Task<void> ChefOrderCompleted::refresh()
{
    return reload(OrderStatus::completed);
}
