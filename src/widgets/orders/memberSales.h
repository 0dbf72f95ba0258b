#pragma once

#include "components/refreshPage.h"
#include "models/memberSale.h"

#include <QList>

// The customer's orders, page by page: a pull refreshes from the first
// page, a pull up beyond the end appends the next one.
class MemberSales : public RefreshPage
{
    Q_OBJECT
public:
    explicit MemberSales(QWidget* parent = nullptr);

    const QList<MemberSale>& sales() const { return m_sales; }
    int page() const { return m_page; }

private:
    QCoro::Task<void> refresh();
    QCoro::Task<void> loadMore();
    void redraw();

    int m_page = 1;
    QList<MemberSale> m_sales;
    // Counts the refreshes; a page asked for before the latest one is dropped.
    quint64 m_refreshes = 0;
};
