#pragma once

#include "core/httpClient.h"
#include "core/jsonText.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <functional>

// One request as the fake saw it.
struct FakeRequest
{
    QByteArray method;
    QString path;
    QString query; // as sent, percent-encoded
    HttpHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // A query or form value, decoded.
    QString queryValue(const QString& key) const;
    QString formValue(const QString& key) const;
    std::optional<Json> json() const { return JsonText::parse(body); }
};

// What the fake answers.
struct FakeResponse
{
    // upgrade: nothing is written, the server hands the socket to its WebSocket side.
    enum Action { reply, hang, cut, upgrade };

    int status = 200;
    QByteArray reason; // standard phrase when empty
    QByteArray body;
    QByteArray contentType = "application/json";
    HttpHeaders headers;
    Action action = reply;
    // A reply is written this long after the request.
    int delayMs = 0;

    static FakeResponse json(const Json& body, int status = 200);
    // The backend's envelope: {"status", "message", "data"}.
    static FakeResponse envelope(Json data = nullptr, bool status = true, const QString& message = QString());
    static FakeResponse failure(const QString& message);
    static FakeResponse hung();
    static FakeResponse closed();
    static FakeResponse upgraded();
    FakeResponse after(int ms) const;
};

// The outside world of the program on loopback: the REST API over HTTPS
// (or plain HTTP for the local service), with programmable routes and a
// record of every request.
class FakeBackend : public QAbstractHttpServer
{
    Q_OBJECT
public:
    using Handler = std::function<FakeResponse(const FakeRequest&)>;

    enum class Certificate { trusted, otherCa };

    explicit FakeBackend(QObject* parent = nullptr);

    bool listenTls(quint16 port = 0, Certificate certificate = Certificate::trusted);
    bool listenPlain(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "localhost:<port>", the API host the client is given.
    QString host() const;
    QString baseUrl() const;

    // One handler per method and path: a second one for a route already
    // answered stops the program.
    void on(const QByteArray& method, const QString& path, Handler handler);
    void on(const QByteArray& method, const QString& path, FakeResponse response);
    // Answers the route with this handler from now on, whether or not one
    // answered it before.
    void replace(const QByteArray& method, const QString& path, Handler handler);
    void replace(const QByteArray& method, const QString& path, FakeResponse response);
    // Forgets one route, so that a demo layer can take it.
    void drop(const QByteArray& method, const QString& path);
    // Asked before the route of a request answers: a response it gives is
    // written in the route's place (the demo's check of who signed in).
    using Gate = std::function<std::optional<FakeResponse>(const FakeRequest&)>;
    void setGate(Gate gate) { m_gate = std::move(gate); }
    void clearRoutes();
    // The handler of a route, empty when there is none.
    Handler route(const QByteArray& method, const QString& path) const;

    QList<FakeRequest> requests() const { return m_requests; }
    QList<FakeRequest> requests(const QString& path) const;
    int count(const QString& path) const { return int(requests(path).size()); }
    void clearRequests() { m_requests.clear(); }
    // The requests no route answered (each got a 404).
    QList<FakeRequest> unrouted() const { return m_unrouted; }

    static QString certDir();

Q_SIGNALS:
    void requestSeen(const FakeRequest& request);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route
    {
        QByteArray method;
        QString path;
        Handler handler;
    };

    static void write(QTcpSocket* socket, const FakeResponse& response);

    QList<Route> m_routes;
    Gate m_gate;
    QList<FakeRequest> m_requests;
    QList<FakeRequest> m_unrouted;
    QList<QPointer<QTcpSocket>> m_hung;
    quint16 m_port = 0;
    bool m_tls = true;
};
