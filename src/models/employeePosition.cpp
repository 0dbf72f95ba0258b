/*
 * Reads job positions and requests their list. internSalary and isIntern are read only so that a
 * bad value can fail the record; their values are not kept.
 */
#include "models/employeePosition.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<EmployeePosition> EmployeePosition::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    EmployeePosition position;
    position.id = f.text("id");
    position.name = f.text("name");
    position.rate = f.optReal("rate");
    f.optReal("internSalary");
    f.optBoolean("isIntern");
    if (!f.ok())
        return std::nullopt;
    return position;
}

QCoro::Task<MyResult> EmployeePosition::request()
{
    return Utils::get(QStringLiteral("positions"));
}

std::optional<QList<EmployeePosition>> MyResult::dataToEmployeePositions() const
{
    return dataToList<EmployeePosition>(EmployeePosition::fromJson);
}
