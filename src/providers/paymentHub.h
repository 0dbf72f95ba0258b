#pragma once

#include "core/myResult.h"
#include "providers/liveHub.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// The app-wide holder of the payment hub: follows one order at a time and
// fetches it again into DataProvider whenever the server announces a change.
class PaymentHub : public LiveHub
{
    Q_OBJECT
public:
    using Request = std::function<QCoro::Task<MyResult>()>;
    // Runs a request under the loading dialog (or without it), giving the
    // result only on success; and closes an open overlay. Installed by the
    // shell; without them requests run bare and nothing is closed.
    static inline std::function<QCoro::Task<std::optional<MyResult>>(Request, bool)> requestWithLoading;
    static inline std::function<void(QWidget*)> closeOverlay;

    // Made at first use; installs MemberSale::disconnectPaymentHub.
    static PaymentHub& instance();

    // The followed order; "" when none.
    QString memberSaleId;
    // The payment page that last ran init.
    QPointer<QWidget> context;

    void connect();
    // Follows the current order of DataProvider for the page context.
    QCoro::Task<void> init(QWidget* pageContext);
    QCoro::Task<void> join() override;
    QCoro::Task<void> reqGetSale(bool showLoading = true);
    void disconnect();

    // The overlay a page opened for a QPay or SocialPay payment: closed once
    // a partial payment of that kind arrives.
    void setPaymentOverlay(QWidget* overlay);

private:
    PaymentHub();
    void reload() override;
    void onOrderChanged();
    void closePaymentOverlay(const QString& newestPaymentId);

    quint64 m_latestFetch = 0;
    QString m_newestPaymentId;
    QPointer<QWidget> m_paymentOverlay;
};
