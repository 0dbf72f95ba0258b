#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// The reply of the avatar upload.
class MyImage
{
public:
    QString url;

    static std::optional<MyImage> fromJson(const Json& json);
};
