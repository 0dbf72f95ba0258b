#pragma once

#include "core/hubConnection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

// What the two hub holders share: one connection to a hub path, its three
// callbacks, the join after a reconnection with a new id, and the state name.
// Emits changed when listeners should redraw.
class LiveHub : public QObject
{
    Q_OBJECT
public:
    // The connection's delays and periods; tests shorten them.
    HubConnection::Timing timing;
    // The id after the last start or reconnection.
    QString connectionId;

    HubConnection* connection() const { return m_connection; }
    // "Waiting" without a connection, else the connection's state.
    QString stateName() const;

Q_SIGNALS:
    void changed();

protected:
    explicit LiveHub(QString hubPath);

    // A new connection in place of any earlier one, which is stopped.
    void build();
    // Stops the connection without waiting and forgets it.
    void drop();
    // Starts and joins when not Connected, then notifies once the hub has
    // confirmed the join, so that a read after it misses no push; nothing
    // more when the start failed or another connection took its place.
    QCoro::Task<void> startAndJoin();
    // Calls the hub's method and waits for its completion.
    QCoro::Task<void> invokeAndWait(QString target, Json arguments);

    virtual QCoro::Task<void> join() = 0;
    // What the reconnecting callback reloads.
    virtual void reload() = 0;
    // After the reconnection (and the join it needs): what was pushed while
    // the hub was away is read again here; nothing by default.
    virtual void reloadReconnected() {}

private:
    QCoro::Task<void> onReconnected(QString id);

    QString m_hubPath;
    QPointer<HubConnection> m_connection;
};
