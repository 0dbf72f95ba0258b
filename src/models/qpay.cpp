/*
 * Parses a QPay invoice reply and asks the server to create one for an order. fromJson keeps only
 * the QR text, the message and the bank app links, while every other listed key is read and
 * dropped so that only its effect on f.ok() matters.
 */
#include "models/qpay.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<Qpay> Qpay::fromJson(const Json& json)
{
    JsonFields f(json);
    Qpay qpay;
    for (const char* key : { "id", "memberSaleId", "invoice_id", "qPay_shortUrl", "invoice_code", "sender_invoice_no",
             "invoice_receiver_code", "invoice_description", "callback_url", "error" })
        f.optText(key);
    f.optDateTime("date", JsonFields::required);
    f.optReal("amount");
    f.optReal("paidAmount");
    f.optInteger("status");
    qpay.qrText = f.text("qr_text");
    qpay.message = f.text("message");
    // Each bank app entry is parsed with QpayUrl::fromJson.
    qpay.urls = f.list<QpayUrl>("urls", QpayUrl::fromJson);
    if (!f.ok())
        return std::nullopt;
    return qpay;
}

std::optional<Qpay> MyResult::dataToQpay() const
{
    return dataToRecord(Qpay::fromJson, Qpay());
}

QCoro::Task<MyResult> Qpay::requestCreate(QString memberSaleId, double amount)
{
    // The amount is written with JsonText::numberText, the same form the card payment request
    // uses.
    return Utils::get(QStringLiteral("qpay/invoice/create/membersale"),
        Utils::query({ { "memberSaleId", memberSaleId }, { "amount", JsonText::numberText(amount) } }));
}
