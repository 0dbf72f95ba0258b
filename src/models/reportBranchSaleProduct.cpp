/*
 * Fetches a day's quantity sold per product and parses it, filling in a fallback category name,
 * and sums the quantities of a list of rows.
 */
#include "models/reportBranchSaleProduct.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<ReportBranchSaleProduct> ReportBranchSaleProduct::fromJson(const Json& json)
{
    // A non-object row is rejected before JsonFields reads it.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    ReportBranchSaleProduct row;
    f.optText("productId");
    // When optText yields no value, value_or supplies the fallback label.
    row.categoryName = f.optText("categoryName").value_or(QStringLiteral("Тодорхойгүй"));
    row.name = f.text("name");
    row.qty = f.real("qty");
    if (!f.ok())
        return std::nullopt;
    return row;
}

QCoro::Task<MyResult> ReportBranchSaleProduct::request(QDate date)
{
    return Utils::get(QStringLiteral("branch/member/sale/products"), Utils::query({{"date", dateFormatter.format(date)}}));
}

// Quantities are doubles, so rows of 2 and 1.5 total 3.5; an empty list gives 0.
double ReportBranchSaleProduct::totalQty(const QList<ReportBranchSaleProduct>& rows)
{
    double total = 0;
    for (const ReportBranchSaleProduct& row : rows)
        total += row.qty;
    return total;
}

std::optional<QList<ReportBranchSaleProduct>> MyResult::dataReportBranchSaleProducts() const
{
    return dataToList<ReportBranchSaleProduct>(ReportBranchSaleProduct::fromJson);
}
