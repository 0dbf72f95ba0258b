#pragma once

#include "core/jsonText.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One production line of an employee's piece-rate pay.
struct SalaryTsehItem
{
    QString name;
    double qty = 0;
    double salary = 0;
    QDateTime date;

    // A line needs a readable "date".
    static std::optional<SalaryTsehItem> fromJson(const Json& json);
};
