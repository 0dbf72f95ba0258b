/*
 * Reads a push message's data object into FcmData. The id and type keys are read but not kept, and
 * a non-object gives no record.
 */
#include "notification/fcmData.h"

#include "core/jsonFields.h"

std::optional<FcmData> FcmData::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    FcmData data;
    f.optText("id");
    data.title = f.optText("title");
    data.body = f.optText("body");
    f.optText("type");
    data.isPop = f.optText("isPop");
    if (!f.ok())
        return std::nullopt;
    return data;
}
