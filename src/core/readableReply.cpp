/*
 * Wraps a reply task so that a successful reply whose data fails a caller's check becomes an
 * error, and renders a reply's data as one line of text.
 */
#include "core/readableReply.h"


QCoro::Task<MyResult> readableReply(QCoro::Task<MyResult> request, std::function<bool(const MyResult&)> readable)
{
    MyResult reply = co_await std::move(request);
    // Only successful replies are checked; failures pass through unchanged with their own message.
    if (reply.status && !readable(reply))
        co_return MyResult::error(QStringLiteral("The reply holds data that cannot be read"));
    co_return reply;
}

QString dataText(const MyResult& reply)
{
    if (!reply.data || reply.data->is_null())
        return QString();
    if (reply.data->is_string())
        return JsonText::toQString(reply.data->get<std::string>());
    if (!reply.data->is_object())
        return JsonText::toQString(reply.data->dump());
    QStringList members;
    // Each key is JSON-quoted, so {"a":1,"b":"x"} becomes {"a": 1, "b": "x"}.
    for (const auto& member : reply.data->items())
        members << JsonText::toQString(Json(member.key()).dump() + ": " + member.value().dump());
    return u'{' + members.join(QStringLiteral(", ")) + u'}';
}

