#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// A discount voucher of the member.
struct Voucher
{
    qint64 status = 0;
    QString imageUrl;

    static std::optional<Voucher> fromJson(const Json& json);
    // The translation key of a voucher's or gift card's status code.
    static QString statusKey(qint64 status);
};
