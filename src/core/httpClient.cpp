/*
 * Sends one HTTP request as a coroutine. It builds the request with the program's SSL settings,
 * the given headers and the interceptor, then watches it with a single timer that first guards the
 * connect phase and then the gaps between signs of progress. The coroutine owns the reply and
 * deletes it when it ends. A timeout aborts the reply and replaces the result with a bare failure.
 */
#include "core/httpClient.h"

#include "core/myHttpOverrides.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <qcoro/qcoronetworkreply.h>

HttpClient::HttpClient(QObject* parent)
    : QObject(parent)
{
    // Replies are owned and deleted by send, so the manager must not delete them itself.
    m_manager.setAutoDeleteReplies(false);
}

static HttpReply readReply(QNetworkReply& reply)
{
    HttpReply result;
    result.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.reasonPhrase = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    // The body is read only while the reply device is still open.
    if (reply.isOpen())
        result.body = reply.readAll();
    // A transport failure is recorded only when no HTTP status came back, so an error reply such
    // as 404 with a body counts as an answer.
    if (reply.error() == QNetworkReply::HostNotFoundError)
        result.failure = HttpReply::hostLookup;
    else if (reply.error() != QNetworkReply::NoError && !result.hasStatus())
        result.failure = HttpReply::transport;
    result.errorText = reply.errorString();
    return result;
}

QCoro::Task<HttpReply> HttpClient::send(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body,
    std::optional<HttpTimeouts> timeouts)
{
    const HttpTimeouts limits = timeouts.value_or(HttpTimeouts { connectTimeout, receiveTimeout });
    QNetworkRequest request(url);
    // The client uses HTTP/1.1 only and follows no redirects, so a 3xx reply reaches the caller as
    // it is.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setSslConfiguration(MyHttpOverrides::sslConfiguration());
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    // The interceptor runs after the caller's headers, so it can override or blank them.
    if (interceptor)
        interceptor(request);

    std::unique_ptr<QNetworkReply> reply(
        body.isEmpty() ? m_manager.sendCustomRequest(request, method) : m_manager.sendCustomRequest(request, method, body));

    // Connect time until the request is out, then receive time between bytes.
    HttpReply::Failure timedOut = HttpReply::none;
    bool receivingPhase = false;
    QTimer timer;
    timer.setSingleShot(true);
    QNetworkReply* raw = reply.get();
    QObject::connect(&timer, &QTimer::timeout, raw, [&] {
        // The phase at the moment the timer fires decides which time-out is reported.
        timedOut = receivingPhase ? HttpReply::receiveTimeout : HttpReply::connectTimeout;
        raw->abort();
    });
    // Each sign of progress restarts the timer with the receive limit, so a slow but steady reply
    // never times out. With 30 s limits, some progress must show every 30 s once the request is
    // out.
    auto receiving = [&] {
        receivingPhase = true;
        timer.start(limits.receive);
    };
    QObject::connect(raw, &QNetworkReply::requestSent, &timer, receiving);
    QObject::connect(raw, &QNetworkReply::metaDataChanged, &timer, receiving);
    QObject::connect(raw, &QNetworkReply::downloadProgress, &timer, receiving);
    timer.start(limits.connect);

    // A wait of -1 has no limit of its own, so the timer is what ends a stalled exchange, and it
    // is stopped before the locals it captures go away.
    co_await qCoro(raw).waitForFinished(std::chrono::milliseconds(-1));
    timer.stop();

    HttpReply result = readReply(*raw);
    // After a time-out the aborted reply's contents are discarded, so callers see only the failure
    // kind and status 0.
    if (timedOut != HttpReply::none) {
        result = HttpReply();
        result.failure = timedOut;
    }
    co_return result;
}
