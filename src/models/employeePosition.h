#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A job position with its pay rate.
class EmployeePosition
{
public:
    QString id;
    QString name;
    std::optional<double> rate;

    static std::optional<EmployeePosition> fromJson(const Json& json);

    static QCoro::Task<MyResult> request();
};
