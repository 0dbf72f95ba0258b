#pragma once

#include "models/memberSale.h"

#include <QWidget>
#include <functional>

class InkTile;
class MyIconButton;

// One payment method of the payment page: its image, its name and, while
// something was paid with it (or a voucher applies), the note with a
// return button in the tile's top right corner.
class PaymentMethodListTile : public QWidget
{
    Q_OBJECT
public:
    PaymentMethodListTile(const MemberSalePaymentMethod& method, const MemberSale& sale, std::function<void()> onTap,
        std::function<void()> onReturn, QWidget* parent = nullptr);

    // "(5,000₮ төлсөн)" for what the method's type paid, else the voucher's
    // "(10.0% хямдарсан)", else "".
    static QString note(const MemberSalePaymentMethod& method, const MemberSale& sale);

    InkTile* tile() const { return m_tile; }
    MyIconButton* returnButton() const { return m_return; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    InkTile* m_tile;
    MyIconButton* m_return = nullptr;
};
