/*
 * Fetches a day's takings per payment kind, parses them and sums them. Rows come from a list reply
 * through fromJson, and totalQty then adds their amounts.
 */
#include "models/reportBranchSalePayment.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<ReportBranchSalePayment> ReportBranchSalePayment::fromJson(const Json& json)
{
    // A non-object row is rejected before JsonFields reads it.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    ReportBranchSalePayment row;
    f.optInteger("paymentType");
    row.name = f.text("name");
    row.price = f.real("price");
    if (!f.ok())
        return std::nullopt;
    return row;
}

QCoro::Task<MyResult> ReportBranchSalePayment::request(QDate date)
{
    // The day goes out as text formatted by dateFormatter.
    return Utils::get(QStringLiteral("branch/member/sale/payments"), Utils::query({{"date", dateFormatter.format(date)}}));
}

// Adds up each row's price, so rows of 1000 and 2500 give 3500; an empty list gives 0.
double ReportBranchSalePayment::totalQty(const QList<ReportBranchSalePayment>& rows)
{
    double total = 0;
    for (const ReportBranchSalePayment& row : rows)
        total += row.price;
    return total;
}

std::optional<QList<ReportBranchSalePayment>> MyResult::dataReportBranchSalePayments() const
{
    return dataToList<ReportBranchSalePayment>(ReportBranchSalePayment::fromJson);
}
