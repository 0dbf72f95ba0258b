#pragma once

#include "models/memberSale.h"

#include <QList>
#include <QString>

// One fact of an order as its detail page lists it.
struct MemberSaleDetailItem
{
    QString title;
    QString value;

    // Type, status, date, amount paid and, when set, the arrival time.
    static QList<MemberSaleDetailItem> getItems(const MemberSale& sale);
};
