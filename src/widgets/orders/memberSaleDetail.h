#pragma once

#include "components/refreshPage.h"
#include "models/memberSale.h"

// One order: its facts, then a grid of its lines. Reloads the order on
// first show and on a pull.
class MemberSaleDetail : public RefreshPage
{
    Q_OBJECT
public:
    explicit MemberSaleDetail(const MemberSale& sale, QWidget* parent = nullptr);

    const MemberSale& sale() const { return m_sale; }
    // Line cells in a row at a width: one per 175, at least one.
    static int lineColumns(int width);

private:
    QCoro::Task<void> refresh();
    void redraw();

    MemberSale m_sale;
};
