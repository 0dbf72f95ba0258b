#pragma once

#include "fakes/fakeBackend.h"

// The demo customer's lists: past orders over several pages in every
// status and type, each with its lines, and gift cards and vouchers with
// pictures served here.
class DemoLists
{
public:
    static constexpr int pageSize = 10;
    static constexpr int orderCount = 27;

    explicit DemoLists(FakeBackend& api);

    const Json& orders() const { return m_orders; }
    // One past order by "id".
    FakeResponse order(const FakeRequest& request) const;
    // One page of the past orders by "page".
    FakeResponse page(const FakeRequest& request) const;

private:
    QString serveImage(const QString& name, const QColor& ground, const QColor& shape, QSize size);

    FakeBackend& m_api;
    Json m_orders = Json::array();
};
