#pragma once

#include "components/refreshFrame.h"
#include "models/walletHistory.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QVBoxLayout;

// The customer's wallet tab: the balance and the movements while a member
// is signed in, and the gift-card deposit in its app bar either way.
class WalletWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WalletWidget(QWidget* parent = nullptr);

    const QList<WalletHistory>& movements() const { return m_movements; }
    double balance() const { return m_balance; }
    RefreshFrame* frame() const { return m_frame; }

    // Pays the scanned gift card into the wallet; reloads once the success
    // box closes. Nothing happens for an empty text.
    QCoro::Task<void> depositScanned(std::optional<QString> scanned);
    // The app-bar action: scans a gift card and deposits it.
    QCoro::Task<void> deposit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Once, after the next frame, the first frame seen runs its refresh.
    void scheduleFirstLoad();
    QCoro::Task<void> refresh();
    void redraw();
    void fillList();

    QList<WalletHistory> m_movements;
    double m_balance = 0.0;
    bool m_firstLoadScheduled = false;
    // Numbers the loads; only the newest load applies its replies.
    quint64 m_load = 0;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_body;
    QPointer<RefreshFrame> m_frame;
    QPointer<QWidget> m_list;
};
