#include "models/giftcard.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

std::optional<Giftcard> Giftcard::fromJson(const Json& json)
{
    JsonFields f(json);
    Giftcard card;
    f.optText("id");
    f.optText("masterId");
    f.optText("branchId");
    f.optDateTime("date", JsonFields::required);
    f.optDateTime("endDate", JsonFields::required);
    f.optText("phone");
    card.promoCode = f.text("promoCode");
    f.optText("qr");
    card.amount = f.real("amount");
    card.status = f.integer("status");
    card.imageUrl = f.text("imageUrl");
    if (!f.ok())
        return std::nullopt;
    return card;
}

std::optional<QList<Giftcard>> MyResult::dataToGiftCards() const
{
    return dataToList<Giftcard>(Giftcard::fromJson);
}
