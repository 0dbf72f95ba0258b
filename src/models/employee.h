#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// A staff member of a branch. Texts are null when their key was absent.
class Employee
{
public:
    QString id;
    QString positionId;
    QString name;
    QString positionName;
    std::optional<bool> isIntern;

    static std::optional<Employee> fromJson(const Json& json);

    static QCoro::Task<MyResult> request();
    static QCoro::Task<MyResult> requestMasterEmployees();
    static QCoro::Task<MyResult> requestAdd(QString id);
    static QCoro::Task<MyResult> requestRemove(QString id);
};
