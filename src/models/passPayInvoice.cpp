#include "models/passPayInvoice.h"

#include "core/buildSettings.h"
#include "core/jsonFields.h"
#include "core/utils.h"

QString PassPayInvoice::deeplink() const
{
    if (orderId.isEmpty())
        return QString();
    return QStringLiteral("pass://") + BuildSettings::instance().passPayLinkHost + QStringLiteral("/order/") + orderId;
}

std::optional<PassPayInvoice> PassPayInvoice::fromJson(const Json& json)
{
    JsonFields f(json);
    PassPayInvoice invoice;
    f.optText("id");
    f.optText("memberSaleId");
    f.optDateTime("date", JsonFields::required);
    f.optInteger("status");
    f.optReal("amount");
    f.optReal("paidAmount");
    invoice.orderId = f.text("orderId");
    invoice.orderUrl = f.text("orderUrl");
    if (!f.ok())
        return std::nullopt;
    return invoice;
}

std::optional<PassPayInvoice> MyResult::dataToPassPayInvoice() const
{
    return dataToRecord(PassPayInvoice::fromJson, PassPayInvoice());
}

QCoro::Task<MyResult> PassPayInvoice::requestCreate(QString memberSaleId, double amount)
{
    return Utils::get(QStringLiteral("pass/invoice/create/membersale"),
        Utils::query({ { "memberSaleId", memberSaleId }, { "amount", JsonText::numberText(amount) } }));
}
