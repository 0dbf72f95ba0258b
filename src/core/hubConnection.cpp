/*
 * Client side of the SignalR JSON hub protocol over WebSockets. start negotiates over HTTP, opens
 * the socket with the returned token, sends the handshake and waits for its reply; after that,
 * records are exchanged, invocations go to the registered handlers, completions settle pending
 * invoke calls, and pings go out when the link is idle. m_attempt numbers each connection try so
 * that events from an older socket are ignored, and m_run numbers each start, stop and destruction
 * so that a start or reconnect loop that sees it change gives up. A lost connection retries after
 * each reconnect delay in turn before it closes for good.
 */
#include "core/hubConnection.h"

#include "core/buildSettings.h"
#include "core/httpClient.h"
#include "core/jsonFields.h"
#include "core/myHttpOverrides.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QWebSocket>
#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotimer.h>

Q_LOGGING_CATEGORY(lcHub, "kelvaro.hub")

namespace {

// Record types this client acts on; handleRecord ignores any other type.
enum RecordType { invocationRecord = 1, completionRecord = 3, pingRecord = 6, closeRecord = 7 };

QString lowerTarget(const QString& target)
{
    // Targets match case-insensitively because both the registered and the incoming names are
    // folded.
    return target.toCaseFolded();
}

Json typed(int type)
{
    Json record = Json::object();
    record["type"] = type;
    return record;
}

}

QList<std::chrono::milliseconds> defaultHubReconnectDelays()
{
    using namespace std::chrono_literals;
    // Eleven waits tried in turn after a lost connection, 272 s in all, plus the time of each
    // connect attempt.
    return { 2000ms, 5000ms, 5000ms, 5000ms, 5000ms, 10000ms, 20000ms, 30000ms, 40000ms, 50000ms, 100000ms };
}

HubConnection::HubConnection(QString hubPath, Timing timing, QObject* parent)
    : QObject(parent)
    , m_hubPath(std::move(hubPath))
    , m_timing(std::move(timing))
    , m_keepAlive(new QTimer(this))
    , m_serverTimeout(new QTimer(this))
    , m_handshakeTimeout(new QTimer(this))
{
    // The code restarts all three timers itself: keep-alive on every send, the server timeout on
    // every received message, and the handshake timer on every socket opening.
    for (QTimer* timer : { m_keepAlive, m_serverTimeout, m_handshakeTimeout })
        timer->setSingleShot(true);
    // Fires only after a full keep-alive interval with nothing sent, since sendRecord restarts it.
    connect(m_keepAlive, &QTimer::timeout, this, [this] { sendRecord(typed(pingRecord)); });
    connect(m_serverTimeout, &QTimer::timeout, this, [this] {
        lose(QStringLiteral("Server timeout elapsed without receiving a message"));
    });
    connect(m_handshakeTimeout, &QTimer::timeout, this, [this] {
        // Settling the current attempt with an error closes the socket and fails the connect that
        // waits on it.
        settle(m_attempt, QStringLiteral("Handshake timed out"));
    });
}

HubConnection::~HubConnection()
{
    // Bumping the run first makes any start or reconnect coroutine that is still waiting return
    // without touching the state.
    ++m_run;
    abandon(QStringLiteral("Connection destroyed"));
}

QString HubConnection::stateName(State state)
{
    switch (state) {
    case State::Disconnected: return QStringLiteral("Disconnected");
    case State::Connecting: return QStringLiteral("Connecting");
    case State::Connected: return QStringLiteral("Connected");
    case State::Disconnecting: return QStringLiteral("Disconnecting");
    case State::Reconnecting: return QStringLiteral("Reconnecting");
    }
    return {};
}

void HubConnection::on(const QString& target, const void* owner, Handler handler)
{
    // A second registration from the same owner for a target is ignored, which keeps the first
    // handler; different owners are each called.
    QList<Registration>& registrations = m_handlers[lowerTarget(target)];
    for (const Registration& registration : std::as_const(registrations))
        if (registration.owner == owner)
            return;
    registrations.append(Registration { owner, std::move(handler) });
}

QCoro::Task<bool> HubConnection::start()
{
    // Connecting, Connected, Disconnecting and Reconnecting all refuse, leaving the reason in
    // m_error.
    if (m_state != State::Disconnected) {
        m_error = QStringLiteral("A connection can only be started from Disconnected");
        co_return false;
    }
    QPointer<HubConnection> self(this);
    // The run number taken here shows whether a stop or a new start happened while the connect was
    // awaited.
    const quint64 run = ++m_run;
    m_error.clear();
    setState(State::Connecting);
    const QString error = co_await connectOnce();
    // A stop during the await has already set Disconnected, so only the error is recorded here.
    if (!self || run != m_run) {
        if (self)
            m_error = QStringLiteral("The connection was stopped during start");
        co_return false;
    }
    if (!error.isEmpty()) {
        m_error = error;
        setState(State::Disconnected);
        co_return false;
    }
    // The id from negotiation becomes current only after the handshake succeeds.
    m_connectionId = m_pendingConnectionId;
    setState(State::Connected);
    co_return true;
}

void HubConnection::stop()
{
    const bool wasActive = m_state != State::Disconnected;
    if (wasActive)
        setState(State::Disconnecting);
    // The close record goes out before the socket closes, and only after a completed handshake,
    // since sendRecord refuses otherwise.
    if (m_handshaken)
        sendRecord(typed(closeRecord));
    ++m_run;
    // A graceful close lets the close frame be sent, and abandon then fails pending invocations
    // and any waiting connect.
    closeSocket(true);
    abandon(QStringLiteral("The connection was stopped"));
    // Stopping a connection that is already disconnected emits nothing.
    if (!wasActive)
        return;
    m_error.clear();
    setState(State::Disconnected);
    Q_EMIT closed(QString());
}

void HubConnection::abandon(const QString& reason)
{
    closeSocket();
    // Advancing the attempt number makes late events of the old socket stale, while the old number
    // is still used to release its waiter.
    const quint64 attempt = m_attempt++;
    failPending(reason);
    releaseAttempt(attempt, reason);
}

QCoro::Task<HubCompletion> HubConnection::invoke(QString target, Json arguments)
{
    if (m_state != State::Connected)
        co_return HubCompletion { false, nullptr, QStringLiteral("Not connected") };
    // Invocation ids are decimal counters per connection object, and the completion record that
    // carries the same id ends the wait.
    const QString id = QString::number(m_nextInvocation++);
    Json record = typed(invocationRecord);
    record["invocationId"] = JsonText::toStd(id);
    record["target"] = JsonText::toStd(target);
    record["arguments"] = std::move(arguments);
    if (!sendRecord(record))
        co_return HubCompletion { false, nullptr, QStringLiteral("Not connected") };
    // Registering after the send is enough, because a completion can only be read once control
    // returns to the event loop.
    auto call = std::make_shared<Pending<HubCompletion>>();
    m_pending.insert(id, call);
    co_return co_await Pending<HubCompletion>::wait(std::move(call));
}

// Without an invocationId this is a fire-and-forget call that gets no completion.
bool HubConnection::send(const QString& target, Json arguments)
{
    if (m_state != State::Connected)
        return false;
    Json record = typed(invocationRecord);
    record["target"] = JsonText::toStd(target);
    record["arguments"] = std::move(arguments);
    return sendRecord(record);
}

QCoro::Task<QString> HubConnection::connectOnce()
{
    // Any earlier socket is dropped before a new attempt number is taken.
    closeSocket();
    const quint64 attempt = ++m_attempt;
    auto settled = std::make_shared<Pending<QString>>();
    m_attemptWaits.insert(attempt, settled);
    // Started without being awaited; it reports through settle, which resolves the wait below.
    negotiateThenOpen(attempt);
    co_return co_await Pending<QString>::wait(std::move(settled));
}

QCoro::Task<void> HubConnection::negotiateThenOpen(quint64 attempt)
{
    QPointer<HubConnection> self(this);
    const Negotiated negotiated = co_await negotiate();
    // A newer attempt or a destroyed object makes this negotiation result irrelevant.
    if (!self || !isCurrent(attempt))
        co_return;
    if (!negotiated.error.isEmpty()) {
        settle(attempt, negotiated.error);
        co_return;
    }
    m_pendingConnectionId = negotiated.connectionId;
    openSocket(attempt, negotiated.connectionToken);
}

static QString baseUrl()
{
    QString base = BuildSettings::instance().signalrUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base;
}

// True only when some WebSockets entry lists "Text" among its transfer formats, since JSON records
// travel as text frames.
static bool offersTextWebSockets(const Json& transports)
{
    if (!transports.is_array())
        return false;
    for (const Json& transport : transports) {
        if (!transport.is_object() || transport.value("transport", Json()) != "WebSockets")
            continue;
        const Json& formats = transport.value("transferFormats", Json());
        if (formats.is_array() && std::find(formats.begin(), formats.end(), Json("Text")) != formats.end())
            return true;
    }
    return false;
}

QCoro::Task<HubConnection::Negotiated> HubConnection::negotiate()
{
    const QUrl url(baseUrl() + m_hubPath + QStringLiteral("/negotiate?negotiateVersion=1"));
    const HttpReply reply = co_await MyHttpOverrides::plainClient().send("POST", url);
    Negotiated result;
    // Any status other than 200 fails the negotiation, and the error carries the status when there
    // is one or the transport error otherwise.
    if (reply.status != 200) {
        result.error = reply.hasStatus() ? QStringLiteral("Negotiate failed with status %1").arg(reply.status)
                                         : QStringLiteral("Negotiate failed: %1").arg(reply.errorText);
        co_return result;
    }
    const std::optional<Json> body = JsonText::parse(reply.body);
    if (!body || !body->is_object()) {
        result.error = QStringLiteral("Negotiate reply unreadable");
        co_return result;
    }
    JsonFields f(*body);
    const QString serverError = f.text("error");
    const qint64 version = f.integer("negotiateVersion");
    const bool redirected = body->contains("url");
    result.connectionId = f.text("connectionId", JsonFields::required);
    // Version 0 replies carry no separate token, so the connection id serves as the token.
    result.connectionToken = version >= 1 ? f.text("connectionToken", JsonFields::required) : result.connectionId;
    // Checked in order: a server error wins over a redirect url, which wins over missing fields,
    // which win over an unsuitable transport list.
    if (!serverError.isEmpty())
        result.error = QStringLiteral("Negotiate failed: %1").arg(serverError);
    else if (redirected)
        result.error = QStringLiteral("Negotiate redirects are not supported");
    else if (!f.ok() || result.connectionToken.isEmpty())
        result.error = QStringLiteral("Negotiate reply unreadable");
    else if (!offersTextWebSockets(f.value("availableTransports")))
        result.error = QStringLiteral("The server offers no text WebSockets transport");
    co_return result;
}

void HubConnection::openSocket(quint64 attempt, const QString& token)
{
    QUrl url(baseUrl() + m_hubPath);
    // The scheme http becomes ws, and every other scheme, such as https, becomes wss.
    url.setScheme(url.scheme() == QStringLiteral("http") ? QStringLiteral("ws") : QStringLiteral("wss"));
    // The token is percent-encoded by hand and the query is set in strict mode, so it is not
    // decoded again.
    url.setQuery(QStringLiteral("id=") + QString::fromLatin1(QUrl::toPercentEncoding(token)), QUrl::StrictMode);

    m_handshaken = false;
    m_reader.clear();
    // The socket is a child of the connection, and each handler carries its attempt number so that
    // a replaced socket's events are ignored.
    m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket->setSslConfiguration(MyHttpOverrides::sslConfiguration());
    connect(m_socket, &QWebSocket::connected, this, [this, attempt] {
        if (isCurrent(attempt))
            m_socket->sendTextMessage(QStringLiteral("{\"protocol\":\"json\",\"version\":1}") + HubFrameReader::separator);
    });
    connect(m_socket, &QWebSocket::textMessageReceived, this, [this, attempt](const QString& text) { onText(attempt, text); });
    connect(m_socket, &QWebSocket::disconnected, this, [this, attempt] {
        onSocketGone(attempt, QStringLiteral("The WebSocket closed"));
    });
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, attempt](QAbstractSocket::SocketError) {
        onSocketGone(attempt, QStringLiteral("WebSocket error"));
    });
    // The handshake timer covers both the socket opening and the wait for the handshake reply.
    m_handshakeTimeout->start(m_timing.handshakeTimeout);
    m_socket->open(url);
}

void HubConnection::closeSocket(bool gracefully)
{
    m_keepAlive->stop();
    m_serverTimeout->stop();
    m_handshakeTimeout->stop();
    m_handshaken = false;
    m_reader.clear();
    QWebSocket* socket = std::exchange(m_socket, nullptr);
    if (!socket)
        return;
    // Detaching first keeps the disconnected and error signals of a closing socket from reaching
    // onSocketGone.
    socket->disconnect(this);
    if (!gracefully) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Kept until the close handshake is over, so the close frame goes out.
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    // If the peer never finishes the close, the socket is still deleted after one handshake
    // timeout.
    QTimer::singleShot(m_timing.handshakeTimeout, socket, &QObject::deleteLater);
    socket->close(QWebSocketProtocol::CloseCodeNormal);
}

void HubConnection::onText(quint64 attempt, const QString& text)
{
    if (!isCurrent(attempt))
        return;
    // Any message after the handshake, pings included, counts as a sign of life.
    if (m_handshaken)
        m_serverTimeout->start(m_timing.serverTimeout);
    // After each record, the callback reports whether the attempt is still current; a close record
    // or a failed handshake can make it stale.
    m_reader.feed(text, [this, attempt](std::optional<Json> record) {
        if (m_handshaken) {
            if (record)
                handleRecord(*record);
        } else {
            // Before the handshake completes, the incoming record is the handshake reply, and an
            // unreadable one arrives empty.
            shakeHands(attempt, record);
        }
        return isCurrent(attempt);
    });
}

void HubConnection::shakeHands(quint64 attempt, const std::optional<Json>& reply)
{
    if (!reply || !reply->is_object()) {
        settle(attempt, QStringLiteral("Handshake reply unreadable"));
        return;
    }
    // Any error field fails the attempt, and a non-string error gives empty text.
    if (const auto error = reply->find("error"); error != reply->end()) {
        const QString text = error->is_string() ? JsonText::toQString(error->get<std::string>()) : QString();
        settle(attempt, QStringLiteral("Handshake failed: %1").arg(text));
        return;
    }
    m_handshaken = true;
    m_handshakeTimeout->stop();
    m_serverTimeout->start(m_timing.serverTimeout);
    m_keepAlive->start(m_timing.keepAliveInterval);
    // An empty error settles the attempt as a success, which ends the wait in connectOnce.
    settle(attempt, QString());
}

void HubConnection::onSocketGone(quint64 attempt, const QString& reason)
{
    if (!isCurrent(attempt))
        return;
    // Before the handshake, a lost socket fails the attempt; after it, the loss may lead to a
    // reconnect.
    if (!m_handshaken)
        settle(attempt, reason);
    else
        lose(reason);
}

void HubConnection::settle(quint64 attempt, const QString& error)
{
    if (!isCurrent(attempt))
        return;
    // Only failures tear down the socket and move to a new attempt number, so later events of the
    // failed socket are ignored.
    if (!error.isEmpty()) {
        closeSocket();
        ++m_attempt;
    }
    releaseAttempt(attempt, error);
}

void HubConnection::releaseAttempt(quint64 attempt, const QString& error)
{
    // Each waiter is taken out of the map, so an attempt resolves at most once.
    if (const std::shared_ptr<Pending<QString>> settled = m_attemptWaits.take(attempt))
        settled->settle(error);
}

void HubConnection::handleRecord(const Json& record)
{
    if (!record.is_object())
        return;
    const Json& type = record.value("type", Json());
    if (!type.is_number_integer())
        return;
    // Pings need nothing beyond the server timer that onText already restarted.
    switch (type.get<int>()) {
    case invocationRecord: dispatch(record); break;
    case completionRecord: complete(record); break;
    case closeRecord: {
        JsonFields f(record);
        const QString error = f.text("error");
        // With allowReconnect the reconnect delays are used; otherwise the connection ends at once
        // with the server's error.
        if (f.boolean("allowReconnect"))
            lose(error);
        else {
            abandon(error);
            finish(error);
        }
        break;
    }
    default: break;
    }
}

void HubConnection::dispatch(const Json& record)
{
    const Json& target = record.value("target", Json());
    const Json& arguments = record.value("arguments", Json::array());
    if (!target.is_string() || !arguments.is_array())
        return;
    // The handlers are copied, so a handler may register others while this loop runs.
    const QList<Registration> registrations = m_handlers.value(lowerTarget(JsonText::toQString(target.get<std::string>())));
    for (const Registration& registration : registrations)
        registration.handler(arguments);
}

void HubConnection::complete(const Json& record)
{
    JsonFields f(record);
    const QString id = f.text("invocationId");
    const QString error = f.text("error");
    // A completion with an unknown id, such as one for a call already failed by a disconnect, is
    // dropped.
    if (!f.ok() || !m_pending.contains(id))
        return;
    // Success needs no error field at all, so "error":"" still counts as a failure, with empty
    // text.
    m_pending.take(id)->settle(HubCompletion { error.isEmpty() && !record.contains("error"), f.value("result"), error });
}

void HubConnection::lose(const QString& error)
{
    // Only a connected hub can be lost; during a start or a reconnect, the attempt's own settle
    // handles failures.
    if (m_state != State::Connected)
        return;
    abandon(error);
    if (m_timing.reconnectDelays.isEmpty())
        finish(error);
    else
        reconnect(error);
}

void HubConnection::finish(const QString& error)
{
    m_error = error;
    setState(State::Disconnected);
    Q_EMIT closed(error);
}

QCoro::Task<void> HubConnection::reconnect(QString error)
{
    QPointer<HubConnection> self(this);
    const quint64 run = m_run;
    // The delays are copied at the outset, so the loop works on its own list.
    const QList<Milliseconds> delays = m_timing.reconnectDelays;
    setState(State::Reconnecting);
    Q_EMIT reconnecting(error);
    // Each delay is followed by one full connect attempt, which gives up to eleven tries with the
    // default list.
    for (const Milliseconds delay : delays) {
        // A stop, a destruction or a new start ends the loop without a final state change.
        if (!self || run != m_run)
            co_return;
        QTimer wait;
        wait.setSingleShot(true);
        wait.setTimerType(Qt::PreciseTimer);
        wait.start(delay);
        co_await wait;
        if (!self || run != m_run)
            co_return;
        error = co_await connectOnce();
        if (!self || run != m_run)
            co_return;
        if (error.isEmpty()) {
            m_connectionId = m_pendingConnectionId;
            setState(State::Connected);
            Q_EMIT reconnected(m_connectionId);
            co_return;
        }
    }
    // Once all delays are used up, the error of the last attempt closes the connection.
    if (self && run == m_run)
        finish(error);
}

void HubConnection::failPending(const QString& error)
{
    // The map is emptied before settling, so callers that resume and invoke again do not meet the
    // old entries.
    const auto pending = std::exchange(m_pending, {});
    for (const auto& call : pending)
        call->settle(HubCompletion { false, nullptr, error });
}

bool HubConnection::sendRecord(const Json& record)
{
    if (!m_socket || !m_handshaken)
        return false;
    m_socket->sendTextMessage(QString::fromUtf8(JsonText::dump(record)) + HubFrameReader::separator);
    // Every record sent, pings included, puts off the next ping by a full interval.
    m_keepAlive->start(m_timing.keepAliveInterval);
    return true;
}

void HubConnection::setState(State state)
{
    // A repeated state is neither logged nor signalled.
    if (m_state == state)
        return;
    m_state = state;
    qCInfo(lcHub).noquote() << m_hubPath << stateName(state);
    Q_EMIT stateChanged();
}
