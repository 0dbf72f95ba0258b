/*
 * Fakes a hub server on top of FakeBackend. For each hub path, a POST negotiate route hands out a
 * connection id and a ticket, and a GET route upgrades only for a known ticket; accept redeems
 * that ticket into a Peer bound to the new WebSocket. Incoming text is cut into records at the
 * separator, logged as HubRecords and handled: the first record is the handshake, and later
 * invocations are answered at once or, for joins, after joinDelay. Every outgoing record passes
 * through sendAll, which logs it and frames it singly, packed or split. Public fields such as
 * silent, handshakeReply, framing, reuseConnectionId and versionZero change this behaviour.
 */
#include "fakes/fakeHub.h"

#include "fakes/fakeBackend.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <array>

static constexpr QChar separator = HubFrameReader::separator;
// In split framing a 20-character text goes out as pieces of 7, 7 and 6 characters, cutting across
// record boundaries.
static constexpr qsizetype splitChunk = 7;

QString HubRecord::target() const
{
    const Json& value = record.is_object() ? record.value("target", Json()) : Json();
    return value.is_string() ? JsonText::toQString(value.get<std::string>()) : QString();
}

static Json typedRecord(int type)
{
    Json record = Json::object();
    record["type"] = type;
    return record;
}

FakeHub::FakeHub(FakeBackend& backend, QStringList hubs)
    : QObject(&backend)
    , m_backend(backend)
{
    m_clock.start();
    for (const QString& hub : std::as_const(hubs)) {
        backend.on("POST", hub + QStringLiteral("/negotiate"), [this, hub](const FakeRequest& request) {
            // The failure count is shared by all hubs: after failNegotiate(2), the next two
            // negotiations on any hub fail and the third succeeds. Each try is logged with its
            // failed flag.
            const bool failed = m_failures > 0;
            m_negotiations.append(HubNegotiation { hub, m_clock.elapsed(), failed });
            if (failed) {
                --m_failures;
                return m_failure == NegotiateFailure::cut ? FakeResponse::closed() : FakeResponse::json(Json::object(), 500);
            }
            // The version check comes after the failure count, so a forced failure is spent even
            // on a request that would get a 400.
            if (request.queryValue(QStringLiteral("negotiateVersion")) != QStringLiteral("1"))
                return FakeResponse::json(Json::object(), 400);
            return FakeResponse::json(negotiate(hub));
        });
        backend.on("GET", hub, [this](const FakeRequest& request) {
            // The ticket is only looked at here; accept is where it is taken and used up.
            if (!m_tickets.contains(request.queryValue(QStringLiteral("id"))))
                return FakeResponse::json(Json::object(), 404);
            return FakeResponse::upgraded();
        });
    }
    connect(&backend, &FakeBackend::newWebSocketConnection, this, &FakeHub::accept);
    connect(&m_ping, &QTimer::timeout, this, [this] {
        // Peers that have not finished the handshake get no pings.
        for (Peer* peer : std::as_const(m_peers))
            if (peer->handshaken)
                sendAll(peer, { typedRecord(6) });
    });
    setPingInterval(std::chrono::seconds(15));
}

FakeHub::~FakeHub()
{
    // The sockets are children of the hub and go with it; only the Peer structs need deleting
    // here.
    qDeleteAll(m_peers);
}

void FakeHub::setPingInterval(std::chrono::milliseconds interval)
{
    m_ping.start(interval);
}

void FakeHub::failNegotiate(int times, NegotiateFailure how)
{
    m_failures = times;
    m_failure = how;
}

// 16 random bytes in URL-safe Base64, as a real server makes its ids: a
// restarted hub never hands out an id of before.
static QString randomId()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), int(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

Json FakeHub::negotiate(const QString& hub)
{
    // With reuseConnectionId, one id is kept across negotiations once it exists. With versionZero,
    // the ticket is keyed by that id and the reply omits negotiateVersion and connectionToken.
    if (!reuseConnectionId || m_lastId.isEmpty())
        m_lastId = randomId();
    const QString token = versionZero ? m_lastId : randomId();
    m_tickets.insert(token, Ticket { hub, m_lastId });

    Json transport = Json::object();
    transport["transport"] = "WebSockets";
    transport["transferFormats"] = Json::array({ "Text", "Binary" });
    Json reply = Json::object();
    if (!versionZero)
        reply["negotiateVersion"] = 1;
    reply["connectionId"] = JsonText::toStd(m_lastId);
    if (!versionZero)
        reply["connectionToken"] = JsonText::toStd(token);
    reply["availableTransports"] = Json::array({ transport });
    return reply;
}

void FakeHub::accept()
{
    while (m_backend.hasPendingWebSocketConnections()) {
        // The hub takes the socket over by parenting it. take removes the ticket, so each token
        // connects only once.
        QWebSocket* socket = m_backend.nextPendingWebSocketConnection().release();
        socket->setParent(this);
        const QString token = QUrlQuery(socket->requestUrl()).queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
        const Ticket ticket = m_tickets.take(token);
        auto* peer = new Peer;
        peer->hub = ticket.hub;
        peer->connectionId = ticket.connectionId;
        peer->socket = socket;
        m_peers.append(peer);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, peer](const QString& text) { received(peer, text); });
        connect(socket, &QWebSocket::disconnected, this, [this, peer] {
            // The close code is read before remove deletes the peer.
            m_closeCodes.append(int(peer->socket->closeCode()));
            remove(peer);
        });
    }
}

void FakeHub::received(Peer* peer, const QString& text)
{
    // Handling may abort the socket and remove the peer, so the callback reports whether the peer
    // is still listed. A record that failed to parse is logged as null.
    peer->reader.feed(text, [this, peer](std::optional<Json> record) {
        HubRecord seen { peer->hub, peer->connectionId, true, m_clock.elapsed(), record.value_or(Json()) };
        m_records.append(seen);
        Q_EMIT recordSeen(seen);
        handle(peer, seen.record);
        return m_peers.contains(peer);
    });
}

void FakeHub::handle(Peer* peer, const Json& record)
{
    // The first record counts as the handshake whatever it holds; silent leaves it unanswered, and
    // an empty handshakeReply aborts the connection instead.
    if (!peer->handshaken) {
        if (silent)
            return;
        if (handshakeReply.isEmpty()) {
            peer->socket->abort();
            return;
        }
        peer->handshaken = true;
        peer->socket->sendTextMessage(QString::fromUtf8(handshakeReply) + separator);
        Q_EMIT handshaken(peer->connectionId);
        return;
    }
    const HubRecord seen { peer->hub, peer->connectionId, true, 0, record };
    // After the handshake, only records of type 1 are acted on.
    if (seen.type() != 1 || silent)
        return;
    const bool join = seen.target() == QStringLiteral("JoinPayment") || seen.target() == QStringLiteral("Join");
    if (!join || joinDelay.count() == 0) {
        answer(peer, record);
        return;
    }
    // The socket is held as a QPointer, so a connection closed during the delay gets no answer.
    // The loop finds the peer again, because the old pointer may have been deleted.
    QTimer::singleShot(joinDelay, this, [this, socket = QPointer<QWebSocket>(peer->socket), record] {
        for (Peer* joining : std::as_const(m_peers)) {
            if (socket && joining->socket == socket)
                answer(joining, record);
        }
    });
}

void FakeHub::answer(Peer* peer, const Json& record)
{
    const HubRecord seen { peer->hub, peer->connectionId, true, 0, record };
    const QString target = seen.target();
    const Json arguments = seen.arguments();
    // A join adds its first string argument as a group of the peer; push reaches only peers in
    // that group.
    if ((target == QStringLiteral("JoinPayment") || target == QStringLiteral("Join")) && !arguments.empty()
        && arguments[0].is_string())
        groupsOf(peer).insert(JsonText::toQString(arguments[0].get<std::string>()));
    // An invocation without invocationId gets no completion.
    if (!record.contains("invocationId"))
        return;
    Json completion = typedRecord(3);
    completion["invocationId"] = record["invocationId"];
    // Echo returns its first argument; a join completes with neither result nor error; any other
    // target gets an error.
    if (target == QStringLiteral("Echo"))
        completion["result"] = arguments.empty() ? Json() : arguments[0];
    else if (target != QStringLiteral("JoinPayment") && target != QStringLiteral("Join"))
        completion["error"] = "Unknown hub method";
    sendAll(peer, { completion });
}

void FakeHub::sendAll(Peer* peer, const QList<Json>& records)
{
    QString text;
    for (const Json& record : records) {
        m_records.append(HubRecord { peer->hub, peer->connectionId, false, m_clock.elapsed(), record });
        const QString one = QString::fromUtf8(JsonText::dump(record)) + separator;
        if (framing == Framing::single)
            peer->socket->sendTextMessage(one);
        else
            text += one;
    }
    if (framing == Framing::packed)
        peer->socket->sendTextMessage(text);
    else if (framing == Framing::split)
        for (qsizetype at = 0; at < text.size(); at += splitChunk)
            peer->socket->sendTextMessage(text.mid(at, splitChunk));
}

void FakeHub::drop()
{
    // Aborting can remove peers from m_peers through disconnected, so the loop runs over a copy.
    const QList<Peer*> peers = m_peers;
    for (Peer* peer : peers)
        peer->socket->abort();
}

void FakeHub::close(bool allowReconnect, const QString& error)
{
    Json record = typedRecord(7);
    if (!error.isEmpty())
        record["error"] = JsonText::toStd(error);
    if (allowReconnect)
        record["allowReconnect"] = true;
    // Only handshaken peers get the close record; the others stay open.
    const QList<Peer*> peers = m_peers;
    for (Peer* peer : peers) {
        if (!peer->handshaken)
            continue;
        sendAll(peer, { record });
        peer->socket->close();
    }
}

void FakeHub::push(const QString& hub, const QString& group, const QString& target, Json arguments)
{
    Json record = typedRecord(1);
    record["target"] = JsonText::toStd(target);
    record["arguments"] = std::move(arguments);
    for (Peer* peer : std::as_const(m_peers))
        if (peer->handshaken && peer->hub == hub && groupsOf(peer).contains(group))
            sendAll(peer, { record });
}

void FakeHub::sendRecords(const QString& hub, const QList<Json>& records)
{
    for (Peer* peer : std::as_const(m_peers))
        if (peer->handshaken && peer->hub == hub)
            sendAll(peer, records);
}

void FakeHub::sendText(const QString& hub, const QString& text)
{
    // Raw text is neither logged nor given a separator, so a test can send malformed or partial
    // frames.
    for (Peer* peer : std::as_const(m_peers))
        if (peer->handshaken && peer->hub == hub)
            peer->socket->sendTextMessage(text);
}

QList<HubRecord> FakeHub::clientRecords(int type, const QString& target) const
{
    QList<HubRecord> found;
    for (const HubRecord& record : m_records)
        if (record.fromClient && record.type() == type && (target.isEmpty() || record.target() == target))
            found.append(record);
    return found;
}

int FakeHub::openConnections(const QString& hub) const
{
    // Peers that have not finished the handshake are counted too.
    return int(std::count_if(m_peers.begin(), m_peers.end(), [&](const Peer* peer) { return peer->hub == hub; }));
}

void FakeHub::clearRecords()
{
    m_records.clear();
    m_negotiations.clear();
    m_closeCodes.clear();
}

void FakeHub::remove(Peer* peer)
{
    m_peers.removeOne(peer);
    // Disconnecting stops further callbacks for a deleted peer, and deleteLater is used because
    // this may run inside the socket's own disconnected signal.
    peer->socket->disconnect(this);
    peer->socket->deleteLater();
    delete peer;
}
