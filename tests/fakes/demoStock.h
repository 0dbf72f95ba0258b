#pragma once

#include "fakes/fakeBackend.h"

#include <QDateTime>

// Demo data of the stock counts, losses, sample write-offs and daily sales
// reports on a fake backend. Counts and losses are kept as the pages save
// and delete them; the other invoice routes stay with the routes before.
class DemoStock
{
public:
    explicit DemoStock(FakeBackend& api, const QDateTime& now = QDateTime::currentDateTime());

    // A saved count of now's last week, its lines against the balances.
    static Json count(const std::string& id, const std::string& code, const QDateTime& date, bool adjusted);
    static Json samples();
    // A day's sold products: one of them has no category.
    static Json saleProducts(QDate day);
    static Json salePayments(QDate day);

private:
    FakeResponse listInvoices(const FakeRequest& request) const;
    FakeResponse storeInvoice(const FakeRequest& request);
    FakeResponse removeLoss(const FakeRequest& request);
    FakeResponse listCounts() const;
    FakeResponse oneCount(const FakeRequest& request) const;
    FakeResponse saveCount(const FakeRequest& request);

    FakeBackend::Handler m_otherInvoices;
    FakeBackend::Handler m_otherStore;
    Json m_counts;
    Json m_losses;
    int m_next = 3;
};
