#pragma once

#include "fakes/demoBranchIds.h"
#include "fakes/fakeBackend.h"

#include <QDateTime>

// Demo request orders on a fake backend: the branch "UB02" beside the demo
// branch, one order the demo branch placed with UB02 and has not received,
// one UB02 placed of which the demo branch still has a line to give, the
// creation of orders, whose lines take the name and unit of the branch's
// material, and invoices, which change the orders' lines and move their
// status.
class DemoRequestOrders
{
public:
    static inline const std::string demoBranchId = "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e";
    static inline const std::string zaisanId = demoZaisanBranchId;

    explicit DemoRequestOrders(FakeBackend& api, const QDateTime& now = QDateTime::currentDateTime());

    // The two orders, dated a day and two days before now.
    static Json orders(const QDateTime& now);
    static Json zaisan();
    // The demo branch and UB02.
    static Json branches();

private:
    FakeResponse list(const FakeRequest& request) const;
    FakeResponse create(const FakeRequest& request);
    FakeResponse store(const FakeRequest& request);

    Json m_orders;
    int m_next = 3;
};
