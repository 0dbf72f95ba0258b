/*
 * Parses an employee's salary lines and requests them by employee id. MyResult::dataSalaries turns
 * a reply's data into the list.
 */
#include "models/salary.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<Salary> Salary::fromJson(const Json& json)
{
    // Anything but an object is rejected before any field is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    Salary line;
    // The ids and the employee name are read but not kept. They still count toward f.ok().
    f.optText("branchId");
    line.branchName = f.text("branchName");
    f.optText("employeeId");
    f.optText("employeeName");
    line.date = f.optDateTime("date");
    line.salary = f.real("salary");
    line.hint = f.text("hint");
    line.hours = f.real("hours");
    if (!f.ok())
        return std::nullopt;
    return line;
}

QCoro::Task<MyResult> Salary::requestEmployeeSalary(const QString& employeeId)
{
    return Utils::get(QStringLiteral("branch/employee/salaries"), Utils::query({{"employeeId", employeeId}}));
}

std::optional<QList<Salary>> MyResult::dataSalaries() const
{
    return dataToList<Salary>(Salary::fromJson);
}
