/*
 * Shared helpers for the payment services' invoice replies: one checks their common keys, and the
 * other builds the create request's query.
 */
#include "models/serviceInvoice.h"

#include "core/utils.h"

namespace ServiceInvoice {

void readCommonKeys(JsonFields& fields)
{
    // Every key is read only for its check, and nothing read here is kept by the caller.
    fields.optText("id");
    fields.optText("memberSaleId");
    fields.optDateTime("date", JsonFields::required);
    fields.optInteger("status");
    fields.optReal("amount");
    fields.optReal("paidAmount");
}

QString query(const QString& memberSaleId, double amount)
{
    return Utils::query({ { "memberSaleId", memberSaleId }, { "amount", JsonText::numberText(amount) } });
}

}
