#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// The card registration's reply: the address of QPay's registration page.
struct QpayCardRegisterResponse
{
    QString redirectUrl;

    static std::optional<QpayCardRegisterResponse> fromJson(const Json& json);
};
