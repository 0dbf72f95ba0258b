/*
 * Reads employee records and wraps the staff requests: the branch list, the master list, and
 * adding or removing one employee by id, all sent as GET calls.
 */
#include "models/employee.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<Employee> Employee::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    Employee employee;
    employee.id = f.text("id");
    employee.positionId = f.text("positionId");
    employee.name = f.text("name");
    employee.positionName = f.text("positionName");
    // Only isIntern is kept as an optional; the texts are read with JsonFields' default presence.
    employee.isIntern = f.optBoolean("isIntern");
    if (!f.ok())
        return std::nullopt;
    return employee;
}

QCoro::Task<MyResult> Employee::request()
{
    return Utils::get(QStringLiteral("branch/employees"));
}

QCoro::Task<MyResult> Employee::requestMasterEmployees()
{
    return Utils::get(QStringLiteral("master/employees"));
}

QCoro::Task<MyResult> Employee::requestAdd(QString id)
{
    return Utils::get(QStringLiteral("branch/employee/add"), Utils::query({{"id", id}}));
}

QCoro::Task<MyResult> Employee::requestRemove(QString id)
{
    return Utils::get(QStringLiteral("branch/employee/remove"), Utils::query({{"id", id}}));
}

std::optional<QList<Employee>> MyResult::dataToEmployees() const
{
    return dataToList<Employee>(Employee::fromJson);
}
