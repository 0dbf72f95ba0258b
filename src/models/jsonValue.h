#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>
#include <type_traits>

// A field as it goes into a body: null when absent, a real stays a real.
template <class T>
Json optionalJson(const std::optional<T>& value)
{
    if (!value)
        return nullptr;
    if constexpr (std::is_same_v<T, QString>)
        return JsonText::toStd(*value);
    else
        return *value;
}

inline Json textJson(const QString& text)
{
    return JsonText::toStd(text);
}
