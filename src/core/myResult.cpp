/*
 * Builds result envelopes from parsed JSON or for local success and error.
 */
#include "core/myResult.h"

#include "core/jsonFields.h"

MyResult::MyResult(bool status, int code, QString message, std::optional<Json> data)
    : status(status)
    , code(code)
    , message(std::move(message))
    , data(std::move(data))
{
}

std::optional<MyResult> MyResult::fromJson(const Json& map)
{
    JsonFields f(map);
    const std::optional<bool> status = f.optBoolean("status", JsonFields::required);
    // The "error" value is read only so that a non-text value makes f.ok() fail; the value itself
    // is dropped.
    f.optText("error");
    const QString message = f.text("message");
    if (!f.ok())
        return std::nullopt;
    std::optional<Json> data;
    if (const Json& value = f.value("data"); !value.is_null())
        data = value;
    // A parsed envelope always gets code 200, whatever its status.
    return MyResult(*status, 200, message, std::move(data));
}

std::optional<MyResult> MyResult::fromJson(Json&& map)
{
    Json data;
    if (map.is_object()) {
        if (const auto it = map.find("data"); it != map.end())
            data = std::exchange(*it, nullptr);
    }
    std::optional<MyResult> result = fromJson(std::as_const(map));
    if (result && !data.is_null())
        result->data = std::move(data);
    return result;
}

MyResult MyResult::error(const QString& message)
{
    return MyResult(false, 0, message);
}

MyResult MyResult::success(std::optional<Json> data)
{
    return MyResult(true, 200, QString(), std::move(data));
}
