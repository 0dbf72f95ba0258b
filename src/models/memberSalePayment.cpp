/*
 * Parses one payment of an order from JSON, keeping only some fields, and asks the backend to
 * refund a payment.
 */
#include "models/memberSalePayment.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<MemberSalePayment> MemberSalePayment::fromJson(const Json& json)
{
    JsonFields f(json);
    MemberSalePayment payment;
    payment.id = f.text("id");
    payment.memberSaleId = f.text("memberSaleId");
    // These fields are read but not kept; any failed read still rejects the payment at f.ok().
    f.optText("branchId");
    f.optInteger("memberSaleNo");
    payment.price = f.optReal("price");
    payment.date = f.optDateTime("date");
    payment.paymentType = f.optInteger("paymentType");
    payment.paymentStatus = f.optInteger("paymentStatus");
    payment.paymentTypeName = f.text("paymentTypeName");
    f.optText("giftCardId");
    f.optText("qpayInvoiceId");
    f.optText("socialPayInvoiceId");
    if (!f.ok())
        return std::nullopt;
    return payment;
}

QCoro::Task<MyResult> MemberSalePayment::requestReturn(QString id, QString saleId)
{
    // A GET request with both ids in the query. It has no body.
    return Utils::get(QStringLiteral("member/sale/payment/return"), Utils::query({ { "id", id }, { "saleId", saleId } }));
}
