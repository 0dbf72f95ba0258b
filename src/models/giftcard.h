#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// A gift card of the member.
struct Giftcard
{
    QString promoCode;
    double amount = 0.0;
    qint64 status = 0;
    QString imageUrl;

    static std::optional<Giftcard> fromJson(const Json& json);
};
