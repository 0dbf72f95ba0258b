#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/salaryTsehItem.h"

#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One employee's piece-rate pay for a period, with its production lines.
struct SalaryTseh
{
    QString employeeName;
    QString positionName;
    QList<SalaryTsehItem> items;

    static std::optional<SalaryTseh> fromJson(const Json& json);
    // The lines of a JSON list; none for null.
    static std::optional<QList<SalaryTsehItem>> requestItemsMapToJson(const Json& value);

    // The pay of every line, 0 without lines.
    double sumSalary() const;

    // GET "employee/salary/tseh" from startDate, to endDate when given.
    static QCoro::Task<MyResult> requestSalary(const QString& startDate, const std::optional<QString>& endDate = std::nullopt);
};
