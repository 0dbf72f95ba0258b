/*
 * Builds backend URLs and sends every backend call through request, which turns the HTTP reply
 * into a MyResult. A 200 reply is read as the result envelope. Other 2xx replies and failures
 * become error results carrying a text. A 401 leads to signInAgain, which either signs in again
 * with the saved login and repeats the call, or sends the user to sign-in. The hooks openSignIn,
 * restartShell and signInWithSavedLogin are std::function values set elsewhere; an empty one is
 * skipped.
 */
#include "core/utils.h"

#include "core/buildSettings.h"
#include "core/connection.h"
#include "core/httpClient.h"
#include "platform/platform.h"

#include <QDebug>
#include <QUrl>

QString myUrl(const QString& path, const QString& other)
{
    // The "?" is added even when other is empty, so a bare path ends in "?".
    return QStringLiteral("https://") + BuildSettings::instance().apiHost + u'/' + path + u'?' + other;
}

namespace Utils {

bool tokenIsEmpty()
{
    return token.isEmpty();
}

bool isMobile()
{
    return Platform::isMobile();
}

QString query(std::initializer_list<std::pair<const char*, QString>> pairs)
{
    QStringList parts;
    for (const auto& [key, value] : pairs)
        parts.append(QString::fromLatin1(key) + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    return parts.join(u'&');
}

QCoro::Task<MyResult> get(QString path, QString query, bool returnError)
{
    return request(myUrl(path, query), std::nullopt, HttpRequestType::get, returnError);
}

QCoro::Task<MyResult> post(QString path, Json body, QString query)
{
    // post and del pass no returnError, so a 401 on them always goes through the re-login.
    return request(myUrl(path, query), std::move(body), HttpRequestType::post);
}

QCoro::Task<MyResult> del(QString path, QString query)
{
    return request(myUrl(path, query), std::nullopt, HttpRequestType::delete_);
}

void routeHome()
{
    if (restartShell)
        restartShell();
}

// Only 2xx statuses other than 200 reach this, and only when the reply carried no reason phrase.
static QString standardReasonPhrase(int status)
{
    switch (status) {
    case 201: return QStringLiteral("Created");
    case 202: return QStringLiteral("Accepted");
    case 203: return QStringLiteral("Non-Authoritative Information");
    case 204: return QStringLiteral("No Content");
    case 205: return QStringLiteral("Reset Content");
    case 206: return QStringLiteral("Partial Content");
    case 207: return QStringLiteral("Multi-Status");
    case 208: return QStringLiteral("Already Reported");
    case 226: return QStringLiteral("IM Used");
    default: return QStringLiteral("Unknown");
    }
}

static QString statusErrorText(int status)
{
    return QStringLiteral("Http status error [%1]").arg(status);
}

static QString failureText(const HttpReply& reply, const HttpClient& client)
{
    switch (reply.failure) {
    case HttpReply::hostLookup:
        return QStringLiteral("Check your internet connection");
    case HttpReply::connectTimeout:
        return QStringLiteral("Connecting timed out [%1ms]").arg(client.connectTimeout.count());
    case HttpReply::receiveTimeout:
        return QStringLiteral("Receiving data timeout[%1ms]").arg(client.receiveTimeout.count());
    case HttpReply::transport:
        return reply.errorText;
    case HttpReply::none:
        break;
    }
    // With no transport failure the status number becomes the text, e.g. 500 gives "Http status
    // error [500]".
    return statusErrorText(reply.status);
}

MyResult readEnvelope(QByteArrayView bytes)
{
    std::optional<Json> body = JsonText::parse(bytes);
    // Valid JSON that is not an object, such as an array, fails here before the envelope is read.
    if (!body || !body->is_object())
        return MyResult::error(QStringLiteral("The reply is not a JSON object"));
    std::optional<MyResult> result = MyResult::fromJson(std::move(*body));
    if (!result)
        return MyResult::error(QStringLiteral("The reply is not a valid result envelope"));
    return std::move(*result);
}

static const char* methodName(HttpRequestType type)
{
    switch (type) {
    case HttpRequestType::get: return "GET";
    case HttpRequestType::post: return "POST";
    case HttpRequestType::delete_: return "DELETE";
    }
    // Reached only for a value outside the three cases; request then returns its error result
    // without sending.
    return nullptr;
}

// The silent re-login after a 401; gives the result for the caller.
static QCoro::Task<MyResult> signInAgain(QString url, std::optional<Json> data, HttpRequestType type, bool isTokenRefreshAgainRequestCall)
{
    std::optional<MyResult> token;
    // The saved login is tried only while a token is held and the hook is installed; otherwise
    // token stays empty and the user is sent to sign-in.
    if (!tokenIsEmpty() && signInWithSavedLogin)
        token = co_await signInWithSavedLogin();
    if (token) {
        if (!token->status)
            co_return MyResult::error(token->message);
        // The repeat passes false for both flags: a second 401 comes back here, signs in once
        // more, and then ends with the 401 text instead of repeating again.
        if (isTokenRefreshAgainRequestCall)
            co_return co_await request(url, data, type, false, false);
        co_return MyResult::error(statusErrorText(401));
    }
    if (isMobile()) {
        if (openSignIn)
            co_await openSignIn();
    } else {
        routeHome();
    }
    co_return MyResult::error(statusErrorText(401));
}

QCoro::Task<MyResult> request(QString url, std::optional<Json> data, HttpRequestType requestType, bool returnError, bool isTokenRefreshAgainRequestCall)
{
    qDebug().noquote() << "request" << QUrl(url).path();
    const char* method = methodName(requestType);
    if (!method)
        co_return MyResult::error(QStringLiteral("Хүсэлт явуулах төрөл тодорхойгүй байна!!!"));

    QByteArray body;
    // Only a post sends a body; get and delete go out with an empty one even when data is given.
    if (requestType == HttpRequestType::post && data)
        body = JsonText::dump(*data);
    HttpClient& client = Connection::instance().req();
    const HttpReply reply = co_await client.send(method, QUrl(url), {}, body);

    if (reply.status == 200)
        co_return readEnvelope(reply.body);
    if (reply.status > 200 && reply.status < 300) {
        const QString reason = QString::fromUtf8(reply.reasonPhrase);
        co_return MyResult::error(reason.isEmpty() ? standardReasonPhrase(reply.status) : reason);
    }
    // With returnError set the caller gets the plain 401 text and no re-login is tried.
    if (reply.status == 401 && !returnError)
        co_return co_await signInAgain(url, data, requestType, isTokenRefreshAgainRequestCall);
    co_return MyResult::error(failureText(reply, client));
}

}
