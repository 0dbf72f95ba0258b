#pragma once

#include "widgets/kitchen/chefOrderTab.h"

// The cook's ready orders; a header moves the order to completed and the
// reply becomes the list.
class ChefOrderIsReady : public ChefOrderTab
{
    Q_OBJECT
public:
    explicit ChefOrderIsReady(QWidget* parent = nullptr);

    static QString title() { return QStringLiteral("Бэлэн болсон захиалга"); }

protected:
    QCoro::Task<void> refresh() override;

private:
    QCoro::Task<void> complete(ChefOrder order);
};
