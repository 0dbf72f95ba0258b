/*
 * Fills the shared daily report page with the products sold on one day. loadRows fetches the day's
 * records into m_rows, shownRows gives each one its name, category and quantity, and footer counts
 * the products and totals the pieces.
 */
#include "invoice/reportBranchSaleProductsWidget.h"

#include "core/formats.h"

ReportBranchSaleProductsWidget::ReportBranchSaleProductsWidget(QWidget* parent)
    : DailyReportPage(QStringLiteral("ReportBranchSaleProductsWidget"), QStringLiteral("Борлуулсан бүтээгдэхүүн"), parent)
{
    loadAfterShown();
}

QCoro::Task<bool> ReportBranchSaleProductsWidget::loadRows(QDate day)
{
    // The record type's request and its parser are passed to loadInto, which fills m_rows.
    return loadInto<ReportBranchSaleProduct>(&ReportBranchSaleProduct::request, &MyResult::dataReportBranchSaleProducts, day, this, &m_rows);
}

QList<DailyReportRow> ReportBranchSaleProductsWidget::shownRows() const
{
    QList<DailyReportRow> shown;
    for (const ReportBranchSaleProduct& row : m_rows)
        shown.append({row.name, row.categoryName, formatter.format(row.qty) + QStringLiteral(" ш")});
    return shown;
}

QPair<QString, QString> ReportBranchSaleProductsWidget::footer() const
{
    // The left side counts the listed products, and the right side sums their quantities through
    // totalQty.
    return {QStringLiteral("НИЙТ: %1 бүтээгдэхүүн").arg(m_rows.size()),
        QStringLiteral("Нийлбэр: ") + formatter.format(totalQty()) + QStringLiteral(" ширхэг")};
}
