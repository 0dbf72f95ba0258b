/*
 * Serves a fake HTTP or HTTPS API on loopback. Every request is first recorded and announced, then
 * matched by exact method and path against the routes. The gate, when set, may answer a matched
 * request before its handler does. The response's action decides whether it is written at once,
 * written after a delay, held open, cut or handed over as a WebSocket. FakeRequest reads headers
 * without regard to case and returns query and form values percent-decoded; FakeResponse builds
 * the backend envelope and the special actions. A request with no route is kept as unrouted, and
 * handleRequest returns false so that missingHandler writes a 404 envelope.
 */
#include "fakes/fakeBackend.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTimer>

// The first header whose name matches wins; a missing header gives an empty array.
QByteArray FakeRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool FakeRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Pairs are read in order and the first whose raw name equals key wins; the name itself is not
// decoded.
static QString decodedValue(const QString& encoded, const QString& key)
{
    for (const QString& pair : encoded.split(u'&')) {
        const qsizetype eq = pair.indexOf(u'=');
        const QString name = eq < 0 ? pair : pair.left(eq);
        if (name == key)
            return QUrl::fromPercentEncoding(pair.mid(eq + 1).toUtf8());
    }
    return {};
}

QString FakeRequest::queryValue(const QString& key) const
{
    return decodedValue(query, key);
}

QString FakeRequest::formValue(const QString& key) const
{
    return decodedValue(QString::fromUtf8(body), key);
}

FakeResponse FakeResponse::json(const Json& body, int status)
{
    FakeResponse response;
    response.status = status;
    response.body = JsonText::dump(body);
    return response;
}

// The envelope always has all three keys, with message as empty text and data as null by default.
FakeResponse FakeResponse::envelope(Json data, bool status, const QString& message)
{
    Json body = Json::object();
    body["status"] = status;
    body["message"] = JsonText::toStd(message);
    body["data"] = std::move(data);
    return json(body);
}

// The refusal lives only in the body: the HTTP status stays 200 with status false, which is how
// the client tells a server message from a transport error.
FakeResponse FakeResponse::failure(const QString& message)
{
    return envelope(nullptr, false, message);
}

FakeResponse FakeResponse::hung()
{
    FakeResponse response;
    response.action = hang;
    return response;
}

FakeResponse FakeResponse::closed()
{
    FakeResponse response;
    response.action = cut;
    return response;
}

FakeResponse FakeResponse::upgraded()
{
    FakeResponse response;
    response.action = upgrade;
    return response;
}

// Only the reply action honours the delay; hang, cut and upgrade ignore it.
FakeResponse FakeResponse::after(int ms) const
{
    FakeResponse response = *this;
    response.delayMs = ms;
    return response;
}

FakeBackend::FakeBackend(QObject* parent)
    : QAbstractHttpServer(parent)
{
}

QString FakeBackend::certDir()
{
    return QStringLiteral(KELVARO_TEST_CERT_DIR);
}

// otherCa reads the other-prefixed pair of files; if either file fails to open, nothing listens
// and false is returned.
bool FakeBackend::listenTls(quint16 port, Certificate certificate)
{
    const QString prefix = certificate == Certificate::trusted ? QString() : QStringLiteral("other-");
    QFile certFile(certDir() + u'/' + prefix + QStringLiteral("server.pem"));
    QFile keyFile(certDir() + u'/' + prefix + QStringLiteral("server.key"));
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    sslSetup(QSslCertificate(&certFile, QSsl::Pem), QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem));
    m_tls = true;
    // Port 0 lets the system choose one; m_port keeps the real port, or 0 when listening failed.
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

bool FakeBackend::listenPlain(quint16 port)
{
    m_tls = false;
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port != 0;
}

QString FakeBackend::host() const
{
    return QStringLiteral("localhost:%1").arg(m_port);
}

QString FakeBackend::baseUrl() const
{
    return (m_tls ? QStringLiteral("https://") : QStringLiteral("http://")) + host() + u'/';
}

// Duplicates stop the program here rather than letting the first route silently shadow the second.
void FakeBackend::on(const QByteArray& method, const QString& path, Handler handler)
{
    if (route(method, path))
        qFatal("FakeBackend: a second handler for %s %s", method.constData(), qPrintable(path));
    m_routes.append(Route { method, path, std::move(handler) });
}

void FakeBackend::on(const QByteArray& method, const QString& path, FakeResponse response)
{
    on(method, path, [response](const FakeRequest&) { return response; });
}

void FakeBackend::replace(const QByteArray& method, const QString& path, Handler handler)
{
    // Dropping first keeps each method and path to at most one route, which handleRequest relies
    // on by taking the first match.
    drop(method, path);
    m_routes.append(Route { method, path, std::move(handler) });
}

void FakeBackend::drop(const QByteArray& method, const QString& path)
{
    m_routes.removeIf([&](const Route& r) { return r.method == method && r.path == path; });
}

void FakeBackend::replace(const QByteArray& method, const QString& path, FakeResponse response)
{
    replace(method, path, [response](const FakeRequest&) { return response; });
}

FakeBackend::Handler FakeBackend::route(const QByteArray& method, const QString& path) const
{
    for (const Route& r : m_routes)
        if (r.method == method && r.path == path)
            return r.handler;
    return {};
}

void FakeBackend::clearRoutes()
{
    m_routes.clear();
}

QList<FakeRequest> FakeBackend::requests(const QString& path) const
{
    QList<FakeRequest> found;
    for (const FakeRequest& request : m_requests)
        if (request.path == path)
            found.append(request);
    return found;
}

static QByteArray methodText(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    default: return "OTHER";
    }
}

bool FakeBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    FakeRequest seen;
    seen.method = methodText(request.method());
    // The leading slash is stripped, so routes are registered without one: /member/wallet/balance
    // is matched against member/wallet/balance.
    seen.path = request.url().path().mid(1);
    seen.query = request.url().query(QUrl::FullyEncoded);
    seen.headers = request.headers();
    seen.body = request.body();
    m_requests.append(seen);
    Q_EMIT requestSeen(seen);

    for (const Route& route : std::as_const(m_routes)) {
        if (route.method == seen.method && route.path == seen.path) {
            // The gate runs only for routed requests and before the handler, so a refused request
            // never reaches the handler's side effects.
            const std::optional<FakeResponse> refused = m_gate ? m_gate(seen) : std::nullopt;
            const FakeResponse response = refused ? *refused : route.handler(seen);
            if (response.action == FakeResponse::hang)
                m_hung.append(socket);
            else if (response.action == FakeResponse::cut)
                socket->abort();
            else if (response.action == FakeResponse::reply && response.delayMs > 0)
                QTimer::singleShot(response.delayMs, socket, [socket, response] { write(socket, response); });
            else if (response.action == FakeResponse::reply)
                write(socket, response);
            return true;
        }
    }
    // Unrouted requests are recorded twice, in m_requests and in m_unrouted.
    m_unrouted.append(seen);
    return false;
}

void FakeBackend::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    FakeResponse response = FakeResponse::failure(QStringLiteral("No such route"));
    response.status = 404;
    write(socket, response);
}

static QByteArray standardReason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

void FakeBackend::write(QTcpSocket* socket, const FakeResponse& response)
{
    // A 204 gets neither body nor Content-Type or Content-Length, while extra headers are still
    // written.
    const bool noBody = response.status == 204;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' '
        + (response.reason.isEmpty() ? standardReason(response.status) : response.reason) + "\r\n";
    if (!noBody) {
        out += "Content-Type: " + response.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    }
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    if (!noBody)
        out += response.body;
    socket->write(out);
}
