/*
 * Parses one employee's piece-rate pay with its production lines, sums the lines' pay, and
 * requests the pay for a date range. MyResult::dataToSalaryTseh reads the list of employees from a
 * reply.
 */
#include "models/salaryTseh.h"

#include "core/jsonFields.h"
#include "core/utils.h"

std::optional<QList<SalaryTsehItem>> SalaryTseh::requestItemsMapToJson(const Json& value)
{
    // Each element goes through SalaryTsehItem::fromJson, so one element without a readable date
    // fails the whole list.
    return readJsonList<SalaryTsehItem>(value, SalaryTsehItem::fromJson);
}

std::optional<SalaryTseh> SalaryTseh::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    SalaryTseh pay;
    pay.employeeName = f.text("employeeName");
    pay.positionName = f.text("positionName");
    pay.items = f.list<SalaryTsehItem>("items", SalaryTsehItem::fromJson);
    // These keys and the top-level "salary" are read but not kept. A wrong type still fails
    // f.ok().
    for (const char* key : {"employeeId", "branchId", "branchName"})
        f.optText(key);
    f.optReal("salary");
    if (!f.ok())
        return std::nullopt;
    return pay;
}

double SalaryTseh::sumSalary() const
{
    double sum = 0;
    // Adds each line's salary. The top-level "salary" of the reply plays no part.
    for (const SalaryTsehItem& item : items)
        sum += item.salary;
    return sum;
}

QCoro::Task<MyResult> SalaryTseh::requestSalary(const QString& startDate, const std::optional<QString>& endDate)
{
    QString query = Utils::query({{"startDate", startDate}});
    // endDate is appended after '&' whenever it is given, even when it holds an empty string.
    if (endDate)
        query += u'&' + Utils::query({{"endDate", *endDate}});
    return Utils::get(QStringLiteral("employee/salary/tseh"), query);
}

std::optional<QList<SalaryTseh>> MyResult::dataToSalaryTseh() const
{
    return dataToList<SalaryTseh>(SalaryTseh::fromJson);
}
