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
};
