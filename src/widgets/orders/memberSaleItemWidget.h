#pragma once

#include "components/cardTile.h"
#include "components/iconView.h"
#include "models/memberSale.h"

// One order of the history as a card: number, type icon, status, date and
// amount to pay. A tap opens its detail.
class MemberSaleItemWidget : public CardTile
{
    Q_OBJECT
public:
    explicit MemberSaleItemWidget(const MemberSale& sale, QWidget* parent = nullptr);

    static Icon typeIcon(OrderType type);
};
