#pragma once

#include "models/invoice.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class DateRangeFilter;
class MySliverAppBar;
class StockFrame;

// The income and the outgoing invoices of the branch: the list of a date
// range and the read-only detail of one invoice, shown one at a time.
class InvoicePane : public QWidget
{
    Q_OBJECT
public:
    enum class Page { list, detail };

    InvoicePane(InvoiceType type, const QString& title, const QString& className, QWidget* parent = nullptr);

    Page page() const { return m_page; }
    const QList<Invoice>& invoices() const { return m_invoices; }
    const Invoice& selectedInvoice() const { return m_selected; }
    DateRangeFilter* rangeFilter() const { return m_range; }
    StockFrame* frame() const { return m_frame; }

    QCoro::Task<void> _refresh();
    void showDetail(const Invoice& invoice);
    void showList();

private:
    void redrawRows();
    QWidget* buildDetail() const;

    InvoiceType m_type;
    Page m_page = Page::list;
    QList<Invoice> m_invoices;
    Invoice m_selected;
    StockFrame* m_frame;
    DateRangeFilter* m_range;
    MySliverAppBar* m_listBar;
    QWidget* m_list;
    QWidget* m_rows = nullptr;
    QWidget* m_detailBar = nullptr;
    QWidget* m_detail = nullptr;
};
