/*
 * Builds the title and value rows that an order's detail page shows, from one MemberSale.
 */
#include "models/memberSaleDetailItem.h"

#include "core/formats.h"
#include "core/orderTexts.h"
#include "core/styles.h"

QList<MemberSaleDetailItem> MemberSaleDetailItem::getItems(const MemberSale& sale)
{
    // A missing date gives an empty value. A missing pricePaid is shown as 0 in the currency
    // format.
    QList<MemberSaleDetailItem> rows {
        { QStringLiteral("Захиалгын төрөл"), orderTypeText(sale.orderType) },
        { QStringLiteral("Төлөв"), orderStatusText(sale.orderStatus) },
        { QStringLiteral("Огноо"), sale.date ? dateFormatter.format(*sale.date) : QString() },
        { QStringLiteral("Үнийн дүн"), ExtendedDouble::toMoneyWithCurrency(sale.pricePaid.value_or(0.0)) },
    };
    // The arrival row is added only when the order has an arrival time, and it is shown as hours
    // and minutes.
    if (sale.arrivalTime)
        rows.append({ QStringLiteral("Урьдчилсан захиалгын огноо"), Utils::durationToStringHhmm(*sale.arrivalTime) });
    return rows;
}
