#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One salary line of an employee.
struct Salary
{
    QString branchName;
    std::optional<QDateTime> date;
    double salary = 0;
    QString hint;
    double hours = 0;

    static std::optional<Salary> fromJson(const Json& json);

    // GET "branch/employee/salaries" of one employee.
    static QCoro::Task<MyResult> requestEmployeeSalary(const QString& employeeId);
};
