#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDate>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One line of the branch's time balance for a day: a kind and its hours.
struct TimeBalance
{
    QString typeName;
    double time = 0;

    TimeBalance(QString typeName, double time);

    static std::optional<TimeBalance> fromJson(const Json& json);

    // GET "branch/timeBalances" for one day.
    static QCoro::Task<MyResult> request(QDate date);
};
