/*
 * Holds one HttpClient for the program, created on first use, whose interceptor stamps every
 * outgoing request.
 */
#include "core/connection.h"

#include "core/buildSettings.h"
#include "core/httpClient.h"
#include "core/utils.h"

Connection::Connection()
    : m_client(new HttpClient)
{
    m_client->interceptor = &Connection::requestInterceptor;
}

Connection& Connection::instance()
{
    static Connection connection;
    return connection;
}

static bool isApiHost(const QUrl& url)
{
    const QString apiHost = BuildSettings::instance().apiHost;
    const QUrl api(QStringLiteral("https://") + apiHost);
    // Hosts are compared case-insensitively and ports default to 443, so an API host given without
    // a port matches a plain https URL.
    return url.host().compare(api.host(), Qt::CaseInsensitive) == 0 && url.port(443) == api.port(443);
}

void Connection::requestInterceptor(QNetworkRequest& request)
{
    if (isApiHost(request.url())) {
        // Every header already on a request to the API is given an empty value, so only the token
        // and the language below carry values.
        for (const QByteArray& name : request.rawHeaderList())
            request.setRawHeader(name, QByteArray());
        request.setRawHeader("Authorization", "Bearer " + Utils::token.toUtf8());
        request.setRawHeader("lang", Utils::language.toUtf8());
    }
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
}
