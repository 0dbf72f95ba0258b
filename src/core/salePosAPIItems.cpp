/*
 * Converts an order line into a printed item line, and that item into its JSON keys.
 */
#include "core/salePosAPIItems.h"

#include <cmath>

SalePosAPIItems SalePosAPIItems::fromLine(const PrintSale::Line& line)
{
    SalePosAPIItems item;
    item.itemName = line.itemName;
    // Truncates toward zero: 2.7 becomes 2 and -1.5 becomes -1.
    item.qty = qint64(std::trunc(line.qty));
    item.price = line.discountedPrice;
    // Example: a line total of 1100 gives a tax of 100.
    item.tax = line.priceTotal / 11;
    item.taxPrice = line.priceTotal;
    return item;
}

Json SalePosAPIItems::toMap() const
{
    Json map = Json::object();
    map["ItemName"] = JsonText::toStd(itemName);
    map["Qty"] = qty;
    map["Price"] = price;
    map["Tax"] = tax;
    map["TaxPrice"] = taxPrice;
    return map;
}
