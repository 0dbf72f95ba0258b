/*
 * Turns one JSON object of the branch time-balance reply into a TimeBalance and fetches that reply
 * for a date. MyResult::dataToTimeBalances runs fromJson on each element of the reply's data list.
 */
#include "models/timeBalance.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"

TimeBalance::TimeBalance(QString typeName, double time)
    : typeName(std::move(typeName))
    , time(time)
{
}

std::optional<TimeBalance> TimeBalance::fromJson(const Json& json)
{
    // Arrays, numbers and null give no record before any key is read.
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    TimeBalance balance(f.text("typeName"), f.real("time"));
    // Both keys are read first, and the record is kept only if f.ok() holds after both reads.
    if (!f.ok())
        return std::nullopt;
    return balance;
}

QCoro::Task<MyResult> TimeBalance::request(QDate date)
{
    return Utils::get(QStringLiteral("branch/timeBalances"), Utils::query({{"date", dateFormatter.format(date)}}));
}

std::optional<QList<TimeBalance>> MyResult::dataToTimeBalances() const
{
    return dataToList<TimeBalance>(TimeBalance::fromJson);
}
