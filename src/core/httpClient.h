#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

// What came back from one HTTP exchange.
struct HttpReply
{
    enum Failure { none, hostLookup, connectTimeout, receiveTimeout, transport };

    Failure failure = none;
    int status = 0; // 0 when no reply arrived
    QByteArray reasonPhrase;
    QByteArray body;
    QString errorText;

    bool hasStatus() const { return status != 0; }
};

using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;

// Time-outs of one call, in place of the client's own.
struct HttpTimeouts
{
    std::chrono::milliseconds connect;
    std::chrono::milliseconds receive;
};

// An HTTP client with separate connect and receive time-outs. Certificates are
// checked normally against the program's trust store.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    using Interceptor = std::function<void(QNetworkRequest&)>;

    explicit HttpClient(QObject* parent = nullptr);

    std::chrono::milliseconds connectTimeout { 30000 };
    std::chrono::milliseconds receiveTimeout { 30000 };
    Interceptor interceptor;

    QCoro::Task<HttpReply> send(QByteArray method, QUrl url, HttpHeaders headers = {}, QByteArray body = {},
        std::optional<HttpTimeouts> timeouts = std::nullopt);

private:
    // A child of the client, as are its replies in flight.
    QNetworkAccessManager m_manager { this };
};
