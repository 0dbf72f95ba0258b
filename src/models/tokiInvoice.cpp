/*
 * Builds a Toki payment invoice from the reply of "toki/invoice/create" and gives the link that
 * opens the Toki app. The create request reuses ServiceInvoice's query, and fromJson reads
 * ServiceInvoice's common keys through the same JsonFields before its own.
 */
#include "models/tokiInvoice.h"

#include "core/utils.h"
#include "models/serviceInvoice.h"
#include "platform/platform.h"

QString TokiInvoice::launch() const
{
    if (deeplink.isEmpty())
        return QString();
    return Platform::current() == PlatformKind::ios ? QStringLiteral("toki://") + deeplink : deeplink;
}

std::optional<TokiInvoice> TokiInvoice::fromJson(const Json& json)
{
    JsonFields f(json);
    TokiInvoice invoice;
    ServiceInvoice::readCommonKeys(f);
    invoice.deeplink = f.text("deeplink");
    invoice.qrText = f.text("qrText");
    if (!f.ok())
        return std::nullopt;
    return invoice;
}

std::optional<TokiInvoice> MyResult::dataToTokiInvoice() const
{
    return dataToRecord(TokiInvoice::fromJson, TokiInvoice());
}

QCoro::Task<MyResult> TokiInvoice::requestCreate(QString memberSaleId, double amount)
{
    return Utils::get(QStringLiteral("toki/invoice/create"),
        ServiceInvoice::query(memberSaleId, amount));
}
