/*
 * Looks a register number up at the merchant-information service and reads the reply into a found
 * flag and a name. request builds the URL from the build-settings host and sends a GET with its
 * own HttpClient. A transport failure, a status other than 200, text that does not parse, or a
 * reply missing its keys each give a default, not-found check.
 */
#include "models/ebarimtRegiserCheck.h"

#include "core/buildSettings.h"
#include "core/jsonFields.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<EbarimtRegiserCheck> EbarimtRegiserCheck::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    EbarimtRegiserCheck check;
    check.found = f.boolean("found", JsonFields::required);
    check.name = f.text("name", JsonFields::required);
    if (!f.ok())
        return std::nullopt;
    return check;
}

static QUrl merchantInfoUrl(const QString& regno)
{
    QUrl url(QStringLiteral("http://%1/rest/merchant/info").arg(BuildSettings::instance().merchantInfoHost));
    // The number is percent-encoded before it joins the query, so characters such as & or spaces
    // cannot split it.
    url.setQuery(QStringLiteral("regno=") + QString::fromLatin1(QUrl::toPercentEncoding(regno)), QUrl::StrictMode);
    return url;
}

QCoro::Task<EbarimtRegiserCheck> EbarimtRegiserCheck::request(QString regno)
{
    HttpClient client;
    const HttpReply reply = co_await client.send("GET", merchantInfoUrl(regno), {}, {}, timeouts);
    if (reply.failure != HttpReply::none || reply.status != 200)
        co_return EbarimtRegiserCheck {};
    const std::optional<Json> body = JsonText::parse(reply.body);
    if (!body)
        co_return EbarimtRegiserCheck {};
    co_return fromJson(*body).value_or(EbarimtRegiserCheck {});
}
