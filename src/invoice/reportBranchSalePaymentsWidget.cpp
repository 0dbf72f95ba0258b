/*
 * Fills the shared daily report page with one day's sales income by payment kind. loadRows fetches
 * the day's records into m_rows, shownRows turns each record into a row, and footer counts the
 * rows and sums them.
 */
#include "invoice/reportBranchSalePaymentsWidget.h"

#include "core/formats.h"

ReportBranchSalePaymentsWidget::ReportBranchSalePaymentsWidget(QWidget* parent)
    : DailyReportPage(QStringLiteral("ReportBranchSalePaymentsWidget"), QStringLiteral("Борлуултын орлого"), parent)
{
    loadAfterShown();
}

QCoro::Task<bool> ReportBranchSalePaymentsWidget::loadRows(QDate day)
{
    // The record type's request and its parser are passed to loadInto, which fills m_rows.
    return loadInto<ReportBranchSalePayment>(&ReportBranchSalePayment::request, &MyResult::dataReportBranchSalePayments, day, this, &m_rows);
}

QList<DailyReportRow> ReportBranchSalePaymentsWidget::shownRows() const
{
    QList<DailyReportRow> shown;
    for (const ReportBranchSalePayment& row : m_rows)
        shown.append({row.name, QString(), formatter.format(row.price) + QStringLiteral("₮")});
    return shown;
}

QPair<QString, QString> ReportBranchSalePaymentsWidget::footer() const
{
    // The sum comes from totalQty and is labelled as money.
    return {QStringLiteral("НИЙТ: %1 төрөл").arg(m_rows.size()), QStringLiteral("Нийлбэр: ") + formatter.format(totalQty()) + QStringLiteral("₮")};
}
