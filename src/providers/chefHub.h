#pragma once

#include "core/myResult.h"
#include "models/chefOrder.h"
#include "providers/liveHub.h"

#include <QList>
#include <qcoro/qcorotask.h>

// The app-wide holder of the kitchen hub: the paid orders of the signed-in
// cook, pushed whole by the hub and reloaded over REST when it goes away
// and once it is back.
class ChefHub : public LiveHub
{
    Q_OBJECT
public:
    static ChefHub& instance();

    // Always replaced whole.
    QList<ChefOrder> orders;

    // Brings the connection up and joins; a connection of another cook is
    // replaced first.
    QCoro::Task<void> init();
    void connect();
    QCoro::Task<void> join() override;
    QCoro::Task<MyResult> reqOrders();
    // The handler of "OnOrderChanged": the whole list, as Base64 of the
    // UTF-8 bytes of a JSON array of rows. Anything else is ignored.
    void onOrderChanged(const Json& arguments);

private:
    ChefHub();
    void reload() override;
    // A push made while the hub was away is lost: the list is read again.
    void reloadReconnected() override { reload(); }
    void setOrders(QList<ChefOrder> value);

    QString m_memberId;
    // Counts every change of orders and every reload started: a reload
    // applies only when nothing came after its start.
    quint64 m_ordersVersion = 0;
};
