#include "models/repeatPurchase.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

// Parses repeat-purchase bonuses from the server; dataToRepeatPurchase reads a list of them
// through this fromJson.
std::optional<RepeatPurchase> RepeatPurchase::fromJson(const Json& json)
{
    JsonFields f(json);
    RepeatPurchase bonus;
    f.optText("id");
    bonus.productId = f.text("productId");
    f.optText("memberId");
    f.optText("productName");
    bonus.title = f.text("title");
    f.optText("description");
    bonus.imageUrl = f.text("imageUrl");
    bonus.postUrl = f.text("postUrl");
    // qty is read and dropped. bonusQty and potentialQty stay optional, so a missing count stays
    // distinct from 0.
    f.optInteger("qty");
    bonus.bonusQty = f.optInteger("bonusQty");
    bonus.potentialQty = f.optInteger("potentialQty");
    if (!f.ok())
        return std::nullopt;
    return bonus;
}

std::optional<QList<RepeatPurchase>> MyResult::dataToRepeatPurchase() const
{
    return dataToList<RepeatPurchase>(RepeatPurchase::fromJson);
}
