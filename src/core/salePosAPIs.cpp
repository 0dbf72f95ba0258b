/*
 * Serialises an e-receipt block and its item lines to JSON, with absent values as null.
 */
#include "core/salePosAPIs.h"

Json SalePosAPIs::optionalText(const std::optional<QString>& text)
{
    // A present but empty text stays "", which is distinct from null.
    return text ? Json(JsonText::toStd(*text)) : Json(nullptr);
}

Json SalePosAPIs::toMapItems(const std::optional<QList<SalePosAPIItems>>& items)
{
    Json list = Json::array();
    // An absent item list becomes an empty array, not null.
    for (const SalePosAPIItems& item : items.value_or(QList<SalePosAPIItems>()))
        list.push_back(item.toMap());
    return list;
}

Json SalePosAPIs::toMap() const
{
    Json map = Json::object();
    map["BillNumber"] = optionalText(billNumber);
    map["LotteryNumber"] = optionalText(lotteryNumber);
    // An absent price is written as null.
    map["LotteryPrice"] = lotteryPrice ? Json(*lotteryPrice) : Json(nullptr);
    map["QRData"] = optionalText(qrData);
    map["SalePosAPIItems"] = toMapItems(salePosAPIItems);
    return map;
}
