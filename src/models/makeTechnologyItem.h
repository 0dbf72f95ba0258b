#pragma once

#include "core/jsonText.h"

#include <QString>
#include <optional>

// One employee's share of a recorded production.
struct MakeTechnologyItem
{
    QString employeeId;
    std::optional<double> qty;

    static std::optional<MakeTechnologyItem> fromJson(const Json& json);
};
