#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// The data part of a push message.
class FcmData
{
public:
    std::optional<QString> title;
    std::optional<QString> body;
    std::optional<QString> isPop;

    // Empty when a key holds anything but text.
    static std::optional<FcmData> fromJson(const Json& json);

    // Only the exact text "true" asks for a pop-up.
    bool wantsPopUp() const { return isPop == QStringLiteral("true"); }
};
