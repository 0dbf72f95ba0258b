/*
 * Shows the customer's orders as a list, loaded a page at a time through MemberSale::requestItems.
 * refresh goes back to page 1 and replaces the whole list, while loadMore asks for the next page
 * and appends it. Both rebuild every row through redraw. m_refreshes lets loadMore drop a reply
 * whose request started before a later refresh.
 */
#include "widgets/orders/memberSales.h"

#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "core/spacing.h"
#include "widgets/orders/memberSaleItemWidget.h"

#include <QPointer>
#include <QVBoxLayout>

MemberSales::MemberSales(QWidget* parent)
    : RefreshPage(new PageAppBar(QString(), PageAppBarOptions { .titleKey = QStringLiteral("my_orders") }), [this] { return refresh(); }, parent)
{
    setObjectName(QStringLiteral("MemberSales"));
    frame()->setOnLoadMore([this] { return loadMore(); });
    rows()->setContentsMargins(int(flex), int(flex), int(flex), 0);
    redraw();
}

QCoro::Task<void> MemberSales::refresh()
{
    QPointer<MemberSales> self(this);
    // Any loadMore still waiting now sees a different count and drops its page.
    ++m_refreshes;
    m_page = 1;
    const MyResult result = co_await MemberSale::requestItems(m_page);
    // A failed request, or a page deleted during the wait, keeps the old list on screen.
    if (!self || !result.status)
        co_return;
    if (std::optional<QList<MemberSale>> sales = result.dataToMemberSales()) {
        m_sales = *sales;
        redraw();
    }
}

QCoro::Task<void> MemberSales::loadMore()
{
    QPointer<MemberSales> self(this);
    const quint64 refreshes = m_refreshes;
    const MyResult result = co_await MemberSale::requestItems(++m_page);
    if (!self || refreshes != m_refreshes)
        co_return;
    const std::optional<QList<MemberSale>> sales = result.status ? result.dataToMemberSales() : std::nullopt;
    // An empty, failed or unreadable page steps m_page back, so the next pull asks for the same
    // page again. For example, an empty page 3 leaves m_page at 2.
    if (sales && !sales->isEmpty())
        m_sales.append(*sales);
    else
        --m_page;
    redraw();
}

void MemberSales::redraw()
{
    clearRows();
    for (const MemberSale& sale : m_sales)
        rows()->addWidget(new MemberSaleItemWidget(sale));
    // The stretch keeps the rows packed at the top.
    rows()->addStretch(1);
}
