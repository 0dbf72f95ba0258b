#pragma once

#include "core/enums.h"
#include "models/qpayCard.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class RefreshFrame;
class QVBoxLayout;

// The member's QPay cards as DataProvider holds them, reloaded after the
// first frame and on a pull: each card with its delete button, the add
// button under the list. In select mode a tap on a card pays the order.
class Cards : public QWidget
{
    Q_OBJECT
public:
    Cards(ActionType mode, double amount, QString memberSaleId, QWidget* parent = nullptr);

    RefreshFrame* frame() const { return m_frame; }
    // The route closed as well when a card payment's page ends in success
    // on Android: the sheet that holds the list.
    QPointer<QWidget> sheet;

    QCoro::Task<void> refresh();
    QCoro::Task<void> payOrder(QpayCard card);
    QCoro::Task<void> deleteCard(QpayCard card);
    QCoro::Task<void> canAddCard();

private:
    QCoro::Task<void> addCard(Member member);
    QCoro::Task<void> changeNavigatorPersonalInfo();
    void redraw();
    QWidget* cardView(const QpayCard& card);

    const ActionType m_mode;
    const double m_amount;
    const QString m_memberSaleId;
    bool m_paying = false;
    RefreshFrame* m_frame;
    QVBoxLayout* m_rows;
};
