#include "core/myResult.h"

#include "core/jsonFields.h"
#include "models/employee.h"
#include "models/employeePosition.h"
#include "models/member.h"
#include "models/myImage.h"

MyResult::MyResult(bool status, int code, QString message, std::optional<Json> data)
    : status(status)
    , code(code)
    , message(std::move(message))
    , data(std::move(data))
{
}

std::optional<MyResult> MyResult::fromJson(const Json& map)
{
    JsonFields f(map);
    const std::optional<bool> status = f.optBoolean("status", JsonFields::required);
    f.optText("error");
    const QString message = f.text("message");
    if (!f.ok())
        return std::nullopt;
    std::optional<Json> data;
    if (const Json& value = f.value("data"); !value.is_null())
        data = value;
    return MyResult(*status, 200, message, std::move(data));
}

MyResult MyResult::error(const QString& message)
{
    return MyResult(false, 0, message);
}

MyResult MyResult::success(std::optional<Json> data)
{
    return MyResult(true, 200, QString(), std::move(data));
}

std::optional<Member> MyResult::dataToMember() const
{
    return dataToRecord(Member::fromJson, Member());
}

std::optional<MyImage> MyResult::dataToMyImage() const
{
    return dataToRecord(MyImage::fromJson, MyImage());
}

std::optional<QList<Employee>> MyResult::dataToEmployees() const
{
    return dataToList<Employee>(Employee::fromJson);
}

std::optional<QList<EmployeePosition>> MyResult::dataToEmployeePositions() const
{
    return dataToList<EmployeePosition>(EmployeePosition::fromJson);
}
