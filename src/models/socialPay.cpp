/*
 * Parses a SocialPay invoice reply and requests an invoice for an order. The shared keys go
 * through ServiceInvoice::readCommonKeys, and only the type, the two links and the message are
 * kept.
 */
#include "models/socialPay.h"

#include "core/utils.h"
#include "models/serviceInvoice.h"

std::optional<SocialPay> SocialPay::fromJson(const Json& json)
{
    JsonFields f(json);
    SocialPay invoice;
    ServiceInvoice::readCommonKeys(f);
    // These are read only to check their types, and none of them is kept.
    for (const char* key : { "checksum", "transactionId", "invoice", "callbackUrl", "terminal", "error" })
        f.optText(key);
    // An absent type gives 1, the QR code. Only an explicit 0 opens the page.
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
        ServiceInvoice::query(memberSaleId, amount));
}
