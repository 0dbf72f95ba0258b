#pragma once

#include "core/formats.h"
#include "core/jsonFields.h"

// A duration written as an "hh:mm:ss" text under key; a text that is not a
// time makes the record unreadable.
inline std::optional<std::chrono::microseconds> readDuration(JsonFields& f, const char* key,
    JsonFields::Presence presence = JsonFields::optional)
{
    const std::optional<QString> text = f.optText(key, presence);
    if (!text)
        return std::nullopt;
    std::optional<std::chrono::microseconds> duration = Utils::parseDuration(*text);
    if (!duration)
        f.fail();
    return duration;
}

// The duration as "hh:mm:ss", or null when there is none.
inline Json durationJson(const std::optional<std::chrono::microseconds>& duration)
{
    if (!duration)
        return nullptr;
    return JsonText::toStd(Utils::durationToString(*duration));
}
