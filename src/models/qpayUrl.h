#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// One bank app that can pay a QPay invoice.
struct QpayUrl
{
    QString name;
    QString logo;
    QString link;

    static std::optional<QpayUrl> fromJson(const Json& json);
};
