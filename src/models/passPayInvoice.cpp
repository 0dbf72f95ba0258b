/*
 * Builds the PassPay invoice of an order from the server's reply and turns its order number into
 * an app link. fromJson reads the keys it shares with other service invoices through
 * ServiceInvoice before its own two, and requestCreate asks the server to open an invoice for an
 * order.
 */
#include "models/passPayInvoice.h"

#include "core/buildSettings.h"
#include "core/utils.h"
#include "models/serviceInvoice.h"

QString PassPayInvoice::deeplink() const
{
    // Without an order number there is nothing to open, so the link is a null string rather than a
    // bare host.
    if (orderId.isEmpty())
        return QString();
    return QStringLiteral("pass://") + BuildSettings::instance().passPayLinkHost + QStringLiteral("/order/") + orderId;
}

std::optional<PassPayInvoice> PassPayInvoice::fromJson(const Json& json)
{
    JsonFields f(json);
    PassPayInvoice invoice;
    // The shared keys are read through the same f that f.ok() checks below.
    ServiceInvoice::readCommonKeys(f);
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
    // The query carries the order id and amount in the form shared with other service invoices.
    return Utils::get(QStringLiteral("pass/invoice/create/membersale"),
        ServiceInvoice::query(memberSaleId, amount));
}
