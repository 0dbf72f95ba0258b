#pragma once

#include "core/hubFrameReader.h"
#include "core/jsonText.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <chrono>

class FakeBackend;
class QWebSocket;

// One record a hub connection carried, with its time since the hub started.
struct HubRecord
{
    QString hub;
    QString connectionId;
    bool fromClient = false;
    qint64 atMs = 0;
    Json record;

    int type() const { return record.is_object() && record.value("type", Json()).is_number_integer() ? record["type"].get<int>() : -1; }
    QString target() const;
    Json arguments() const { return record.is_object() ? record.value("arguments", Json::array()) : Json::array(); }
};

// One negotiate the hub saw, and how it answered.
struct HubNegotiation
{
    QString hub;
    qint64 atMs = 0;
    bool failed = false;
};

// The SignalR hubs of the backend on the fake's port: negotiate, the
// WebSocket, the JSON hub protocol with its handshake, completions, groups
// ("JoinPayment" joins the sale's group, "Join" the member's), pushes and
// pings, and the faults tests ask for.
class FakeHub : public QObject
{
    Q_OBJECT
public:
    enum class NegotiateFailure { status500, cut };
    // How server records are put into frames: one a frame, all in one, or
    // cut at every few characters.
    enum class Framing { single, packed, split };

    explicit FakeHub(FakeBackend& backend, QStringList hubs = { QStringLiteral("paymentHub"), QStringLiteral("chefHub") });
    ~FakeHub() override;

    void setPingInterval(std::chrono::milliseconds interval);
    void failNegotiate(int times, NegotiateFailure how = NegotiateFailure::status500);
    // The next negotiates give the last connection id again.
    bool reuseConnectionId = false;
    // Negotiate answers as version 0: the connection id is the token.
    bool versionZero = false;
    // Sends nothing at all: no handshake reply, pings or completions.
    bool silent = false;
    // A join takes this long to reach its group and be completed, as on a
    // busy server.
    std::chrono::milliseconds joinDelay { 0 };
    // The handshake reply; empty cuts the socket instead.
    QByteArray handshakeReply = "{}";
    Framing framing = Framing::single;

    void drop();
    void close(bool allowReconnect, const QString& error = QString());
    // Invokes target on every connection of hub that joined group.
    void push(const QString& hub, const QString& group, const QString& target, Json arguments = Json::array());
    // Sends records as they are to every connection of hub, in one go.
    void sendRecords(const QString& hub, const QList<Json>& records);
    // Sends text as one frame, unchecked.
    void sendText(const QString& hub, const QString& text);

    QList<HubRecord> records() const { return m_records; }
    QList<HubRecord> clientRecords(int type, const QString& target = QString()) const;
    QList<HubNegotiation> negotiations() const { return m_negotiations; }
    // Close codes of the client sockets that closed, in order.
    QList<int> closeCodes() const { return m_closeCodes; }
    int openConnections(const QString& hub) const;
    QString lastConnectionId() const { return m_lastId; }
    qint64 elapsedMs() const { return m_clock.elapsed(); }
    void clearRecords();

Q_SIGNALS:
    void handshaken(const QString& connectionId);
    void recordSeen(const HubRecord& record);

private:
    struct Peer
    {
        QString hub;
        QString connectionId;
        QWebSocket* socket = nullptr;
        bool handshaken = false;
        HubFrameReader reader;
    };
    struct Ticket
    {
        QString hub;
        QString connectionId;
    };

    Json negotiate(const QString& hub);
    void accept();
    void received(Peer* peer, const QString& text);
    void handle(Peer* peer, const Json& record);
    void answer(Peer* peer, const Json& record);
    void sendAll(Peer* peer, const QList<Json>& records);
    void remove(Peer* peer);
    QSet<QString>& groupsOf(const Peer* peer) { return m_groups[peer->hub + u'/' + peer->connectionId]; }

    FakeBackend& m_backend;
    QElapsedTimer m_clock;
    QTimer m_ping;
    int m_failures = 0;
    NegotiateFailure m_failure = NegotiateFailure::status500;
    QString m_lastId;
    QHash<QString, Ticket> m_tickets;
    QList<Peer*> m_peers;
    // Groups by hub and connection id: a connection that comes back with its
    // id keeps them.
    QHash<QString, QSet<QString>> m_groups;
    QList<HubRecord> m_records;
    QList<HubNegotiation> m_negotiations;
    QList<int> m_closeCodes;
};

Q_DECLARE_METATYPE(FakeHub::NegotiateFailure)
Q_DECLARE_METATYPE(FakeHub::Framing)
