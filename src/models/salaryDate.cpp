/*
 * Parses the signed-in employee's salary periods and requests them. MyResult::dataToSalaryDate
 * turns a reply's data into the list.
 */
#include "models/salaryDate.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<SalaryDate> SalaryDate::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    SalaryDate period;
    period.start = f.optDateTime("start");
    period.end = f.optDateTime("end");
    period.employeeName = f.text("employeeName");
    period.employeeId = f.text("employeeId");
    if (!f.ok())
        return std::nullopt;
    return period;
}

QCoro::Task<MyResult> SalaryDate::requestSalaryDates()
{
    // Sent with an empty query, so the request names no employee.
    return Utils::get(QStringLiteral("employee/salary/dates"), QString());
}

std::optional<QList<SalaryDate>> MyResult::dataToSalaryDate() const
{
    return dataToList<SalaryDate>(SalaryDate::fromJson);
}
