/*
 * Parses a payment method from JSON, and sums what has been paid with that method.
 */
#include "models/memberSalePaymentMethod.h"

#include "core/jsonFields.h"

std::optional<MemberSalePaymentMethod> MemberSalePaymentMethod::fromJson(const Json& json)
{
    JsonFields f(json);
    MemberSalePaymentMethod method;
    f.optText("id");
    method.paymentType = f.optInteger("paymentType");
    method.name = f.text("name");
    method.imgUrl = f.text("imgUrl");
    f.optText("note");
    if (!f.ok())
        return std::nullopt;
    return method;
}

double MemberSalePaymentMethod::pricePaid(const QList<MemberSalePayment>& payments) const
{
    double sum = 0.0;
    for (const MemberSalePayment& payment : payments) {
        // The optional types compare directly, so a method without a type counts the payments
        // without a type. For example, type 2 over payments (2, 5000), (3, 1000) and (2, no price)
        // gives 5000.
        if (payment.paymentType == paymentType)
            sum += payment.price.value_or(0.0);
    }
    return sum;
}
