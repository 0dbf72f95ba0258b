#include "widgets/kitchen/chefOrderCompleted.h"

ChefOrderCompleted::ChefOrderCompleted(QWidget* parent)
    : ChefOrderTab(QStringLiteral("ChefOrderCompleted"), QStringLiteral("Биелэсэн захиалга"), QString(), {}, parent)
{
}

QCoro::Task<void> ChefOrderCompleted::refresh()
{
    return reload(OrderStatus::completed);
}
