#pragma once

#include "core/hubFrameReader.h"
#include "core/jsonText.h"
#include "platform/latch.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

class QWebSocket;
class QTimer;

// The settled end of one invocation.
struct HubCompletion
{
    bool ok = false;
    Json result;
    QString error;
};

// The reconnect delays of the hubs.
QList<std::chrono::milliseconds> defaultHubReconnectDelays();

struct HubTiming
{
    // One reconnect attempt after each delay, in turn.
    QList<std::chrono::milliseconds> reconnectDelays = defaultHubReconnectDelays();
    std::chrono::milliseconds handshakeTimeout { 15000 };
    std::chrono::milliseconds keepAliveInterval { 15000 };
    std::chrono::milliseconds serverTimeout { 30000 };
};

// A client of one SignalR hub: JSON hub protocol over a WebSocket, negotiate
// version 1, keep-alive pings and automatic reconnection after a loss.
class HubConnection : public QObject
{
    Q_OBJECT
public:
    enum class State { Disconnected, Connecting, Connected, Disconnecting, Reconnecting };
    using Handler = std::function<void(const Json& arguments)>;
    using Milliseconds = std::chrono::milliseconds;

    using Timing = HubTiming;

    // "wss://" or "ws://" of the SignalR base URL followed by hubPath.
    explicit HubConnection(QString hubPath, Timing timing = Timing(), QObject* parent = nullptr);
    ~HubConnection() override;

    State state() const { return m_state; }
    QString stateName() const { return stateName(m_state); }
    static QString stateName(State state);
    QString connectionId() const { return m_connectionId; }
    QString hubPath() const { return m_hubPath; }

    // Adds handler for invocations of target (case-insensitive); a second
    // handler of the same owner for the same target is ignored.
    void on(const QString& target, const void* owner, Handler handler);

    // From Disconnected only; false with error() when it did not connect.
    QCoro::Task<bool> start();
    QString error() const { return m_error; }
    // From any state: ends the connection for good (a reconnect wait too).
    void stop();

    QCoro::Task<HubCompletion> invoke(QString target, Json arguments);
    // Without an invocation id: the server answers nothing.
    bool send(const QString& target, Json arguments);

Q_SIGNALS:
    void stateChanged();
    void closed(const QString& error);
    void reconnecting(const QString& error);
    void reconnected(const QString& connectionId);

private:
    struct Negotiated
    {
        QString connectionId;
        QString connectionToken;
        QString error;
    };

    QCoro::Task<QString> connectOnce();
    // Settles the attempt when negotiate fails; opens the socket otherwise.
    QCoro::Task<void> negotiateThenOpen(quint64 attempt);
    QCoro::Task<Negotiated> negotiate();
    void openSocket(quint64 attempt, const QString& token);
    void closeSocket(bool gracefully = false);
    void abandon(const QString& reason);
    void onText(quint64 attempt, const QString& text);
    void shakeHands(quint64 attempt, const std::optional<Json>& reply);
    void onSocketGone(quint64 attempt, const QString& reason);
    void settle(quint64 attempt, const QString& error);
    void handleRecord(const Json& record);
    void dispatch(const Json& record);
    void complete(const Json& record);
    void lose(const QString& error);
    void finish(const QString& error);
    QCoro::Task<void> reconnect(QString error);
    void failPending(const QString& error);
    void releaseAttempt(quint64 attempt, const QString& error);
    bool sendRecord(const Json& record);
    void setState(State state);
    bool isCurrent(quint64 attempt) const { return attempt == m_attempt; }

    QString m_hubPath;
    Timing m_timing;
    State m_state = State::Disconnected;
    QString m_connectionId;
    QString m_error;
    QString m_pendingConnectionId;
    quint64 m_attempt = 0;
    quint64 m_run = 0;
    bool m_handshaken = false;
    HubFrameReader m_reader;
    QWebSocket* m_socket = nullptr;
    QTimer* m_keepAlive;
    QTimer* m_serverTimeout;
    QTimer* m_handshakeTimeout;
    quint64 m_nextInvocation = 0;
    // Who waits for each invocation id, and for each connection attempt.
    QHash<QString, std::shared_ptr<Pending<HubCompletion>>> m_pending;
    QHash<quint64, std::shared_ptr<Pending<QString>>> m_attemptWaits;
    struct Registration
    {
        const void* owner;
        Handler handler;
    };
    QHash<QString, QList<Registration>> m_handlers;
};
