#pragma once

#include "crm/salePage.h"

struct Branch;

// The hub's "VIP захиалга": today's VIP orders of the staff member's sales;
// a new order at a table of the own branch by its QR code, more items for
// an open order, the serving employee, and the payment of an order.
class VipOrders : public SalePage
{
    Q_OBJECT
public:
    explicit VipOrders(QWidget* parent = nullptr);

    QList<MemberSale> _items() const override;
    // Whether a sale is listed at the time now.
    static bool isListed(const MemberSale& sale, const QDateTime& now);
    // Pending, under payment or without status.
    static bool isOpen(const MemberSale& sale);
    QString serviceEmployeeName() const;

    QCoro::Task<void> _refresh() override;
    QCoro::Task<void> newOrder();
    // The part of a new order after the camera: the table's QR text.
    QCoro::Task<void> openTable(QString qrText);
    QCoro::Task<void> addItems();
    QCoro::Task<void> chooseEmployee();
    QCoro::Task<void> pay();

protected:
    QWidget* detailTrailing() override;
    QWidget* buildDetail() override;
    QString returnTitle(const MemberSaleItem&) const override { return QString(); }

private:
    QCoro::Task<void> openMenu(QString memberSaleId);
    QWidget* dateLine();
    QList<QWidget*> amountRows() const;
};
