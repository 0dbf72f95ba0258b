#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One salary period of the signed-in employee.
struct SalaryDate
{
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    QString employeeName;
    QString employeeId;

    static std::optional<SalaryDate> fromJson(const Json& json);

    // GET "employee/salary/dates": the periods of the token's employee.
    static QCoro::Task<MyResult> requestSalaryDates();
};
