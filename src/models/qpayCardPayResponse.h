#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// The card payment's reply: the address of QPay's page for this payment.
struct QpayCardPayResponse
{
    QString redirectUrl;
    QString message;

    static std::optional<QpayCardPayResponse> fromJson(const Json& json);
};
