#include "models/walletHistory.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

std::optional<WalletHistory> WalletHistory::fromJson(const Json& json)
{
    JsonFields f(json);
    WalletHistory movement;
    movement.amount = f.real("amount");
    movement.date = f.optDateTime("date");
    f.optText("promoCode");
    f.optText("invoiceCode");
    movement.typeName = f.text("typeName");
    movement.att = f.integer("att");
    f.optInteger("type");
    if (!f.ok())
        return std::nullopt;
    return movement;
}

std::optional<QList<WalletHistory>> MyResult::dataToWalletHistory() const
{
    return dataToList<WalletHistory>(WalletHistory::fromJson);
}
