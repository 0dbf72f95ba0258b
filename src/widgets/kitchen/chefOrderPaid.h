#pragma once

#include "widgets/kitchen/chefOrderTab.h"

// The cook's new orders: the kitchen hub's list, live, with the time each
// order has waited; a header moves the order to ready, a row one dish.
class ChefOrderPaid : public ChefOrderTab
{
    Q_OBJECT
public:
    explicit ChefOrderPaid(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Шинэ захиалга"); }

    // Sets the elapsed time of the cards in view from the clock; a card
    // sets its own as it comes into view.
    void tick();

protected:
    QCoro::Task<void> refresh() override;

private:
    void onHubChanged();
    void moveOrder(const ChefOrder& order);
    void moveDish(const ChefOrder& order, const ChefOrderItem& item);

    QTimer m_ticker;
    QTimer m_rebuild;
};
