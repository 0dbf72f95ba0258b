/*
 * Declares the daily report page for sales income by payment kind. It keeps the day's records in
 * m_rows and fills the base page's three hooks from them.
 */
#pragma once

#include "invoice/dailyReportPage.h"
#include "models/reportBranchSalePayment.h"

// The hub's "Борлуултын орлого": a day's sales income by payment kind.
class ReportBranchSalePaymentsWidget : public DailyReportPage
{
    Q_OBJECT
public:
    explicit ReportBranchSalePaymentsWidget(QWidget* parent = nullptr);

    const QList<ReportBranchSalePayment>& rows() const { return m_rows; }
    // The model's totalQty over the day's rows, which footer shows as a money sum.
    double totalQty() const { return ReportBranchSalePayment::totalQty(m_rows); }

protected:
    QCoro::Task<bool> loadRows(QDate day) override;
    QList<DailyReportRow> shownRows() const override;
    QPair<QString, QString> footer() const override;

private:
    QList<ReportBranchSalePayment> m_rows;
};
