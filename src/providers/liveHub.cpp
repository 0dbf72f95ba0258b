/*
 * Owns one hub connection at a time for a subclass. build replaces the connection and wires its
 * signals. startAndJoin starts it and calls the subclass's join. A reconnect with a new id joins
 * again; every reconnect then calls reloadReconnected. Each step that follows a wait checks that
 * the connection is still the current one.
 */
#include "providers/liveHub.h"

LiveHub::LiveHub(QString hubPath)
    : m_hubPath(std::move(hubPath))
{
}

QString LiveHub::stateName() const
{
    // "Waiting" stands for no connection yet, or one that was dropped.
    return m_connection ? m_connection->stateName() : QStringLiteral("Waiting");
}

void LiveHub::build()
{
    drop();
    m_connection = new HubConnection(m_hubPath, timing, this);
    QObject::connect(m_connection, &HubConnection::closed, this, &LiveHub::changed);
    QObject::connect(m_connection, &HubConnection::reconnecting, this, [this] {
        // While the connection is away, the subclass reloads over REST.
        reload();
        Q_EMIT changed();
    });
    QObject::connect(m_connection, &HubConnection::reconnected, this, &LiveHub::onReconnected);
    Q_EMIT changed();
}

void LiveHub::drop()
{
    HubConnection* old = m_connection;
    // The pointer is cleared and the old connection's signals are cut before it stops, so nothing
    // it emits while stopping reaches this hub.
    m_connection = nullptr;
    if (!old)
        return;
    old->QObject::disconnect(this);
    old->stop();
    old->deleteLater();
}

QCoro::Task<void> LiveHub::startAndJoin()
{
    QPointer<HubConnection> started = m_connection;
    if (!started)
        co_return;
    if (started->state() != HubConnection::State::Connected) {
        QPointer<LiveHub> self(this);
        const bool ok = co_await started->start();
        // Stops if the hub is gone, the start failed or build replaced the connection meanwhile,
        // so join never runs for a stale connection.
        if (!self || !ok || started != m_connection)
            co_return;
        connectionId = started->connectionId();
        co_await join();
        if (!self || started != m_connection)
            co_return;
    }
    Q_EMIT changed();
}

QCoro::Task<void> LiveHub::invokeAndWait(QString target, Json arguments)
{
    if (QPointer<HubConnection> connection = m_connection)
        static_cast<void>(co_await connection->invoke(std::move(target), std::move(arguments)));
}

QCoro::Task<void> LiveHub::onReconnected(QString id)
{
    QPointer<LiveHub> self(this);
    Q_EMIT changed();
    // Joins again only when the connection id differs from the one last joined with.
    if (id != connectionId) {
        connectionId = id;
        co_await join();
        if (!self)
            co_return;
    }
    reloadReconnected();
}
