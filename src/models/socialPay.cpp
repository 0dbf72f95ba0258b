#include "models/socialPay.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<SocialPay> SocialPay::fromJson(const Json& json)
{
    JsonFields f(json);
    SocialPay invoice;
    for (const char* key : { "id", "checksum", "transactionId", "invoice", "memberSaleId", "callbackUrl", "terminal", "error" })
        f.optText(key);
    f.optDateTime("date", JsonFields::required);
    f.optInteger("status");
    f.optReal("amount");
    f.optReal("paidAmount");
    invoice.type = f.optInteger("type").value_or(1);
    invoice.redirectUrl = f.text("redirectUrl");
    invoice.qrLink = f.text("qrLink");
    invoice.message = f.text("message");
    if (!f.ok())
        return std::nullopt;
    return invoice;
}

std::optional<SocialPay> MyResult::dataToSocialPay() const
{
    return dataToRecord(SocialPay::fromJson, SocialPay());
}

QCoro::Task<MyResult> SocialPay::requestCreate(QString memberSaleId, double amount)
{
    return Utils::get(QStringLiteral("socialpay/invoice/create/membersale"),
        Utils::query({ { "memberSaleId", memberSaleId }, { "amount", JsonText::numberText(amount) } }));
}
