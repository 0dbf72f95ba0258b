/*
 * Declares the daily report page for products sold on a day. It keeps the day's records in m_rows
 * and fills the base page's three hooks from them.
 */
#pragma once

#include "invoice/dailyReportPage.h"
#include "models/reportBranchSaleProduct.h"

// The hub's "Борлуулсан бүтээгдэхүүн": the products sold on a day.
class ReportBranchSaleProductsWidget : public DailyReportPage
{
    Q_OBJECT
public:
    explicit ReportBranchSaleProductsWidget(QWidget* parent = nullptr);

    const QList<ReportBranchSaleProduct>& rows() const { return m_rows; }
    // The model's totalQty over the day's rows, shown in the footer as pieces.
    double totalQty() const { return ReportBranchSaleProduct::totalQty(m_rows); }

protected:
    QCoro::Task<bool> loadRows(QDate day) override;
    QList<DailyReportRow> shownRows() const override;
    QPair<QString, QString> footer() const override;

private:
    QList<ReportBranchSaleProduct> m_rows;
};
