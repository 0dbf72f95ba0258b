/*
 * Converts attendance records between server JSON and the model, and builds the requests that
 * list, create and update them. fromJson reads each field through JsonFields and drops the record
 * when JsonFields reports a failure. The create map sends the start time and the update map sends
 * the end time with the id. subTitle joins start, end, hours worked and computed salary into three
 * lines of text.
 */
#include "models/attendance.h"

#include "core/formats.h"
#include "core/jsonFields.h"
#include "core/utils.h"

namespace {

// Local time without a zone; null when there is no time.
Json attendanceTime(const std::optional<QDateTime>& value)
{
    // A missing time is sent as JSON null.
    if (!value)
        return nullptr;
    // The time is turned into local time and formatted without a zone.
    return JsonText::toStd(datetimeFormatter.format(value->toLocalTime()));
}

QString attendanceClock(const std::optional<QDateTime>& value)
{
    // A missing time shows as empty text, so an open attendance ends its first line with "Дууссан:
    // " and nothing after it.
    return value ? timeFormatter.format(*value) : QString();
}

}

std::optional<Attendance> Attendance::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    Attendance attendance;
    attendance.id = f.text("id");
    attendance.name = f.text("name");
    attendance.positionId = f.text("positionId");
    attendance.positionName = f.text("positionName");
    attendance.employeeId = f.text("employeeId");
    attendance.noBalance = f.boolean("noBalance");
    attendance.startDate = f.optDateTime("startDate");
    attendance.endDate = f.optDateTime("endDate");
    // These keys are read and their values dropped, because the record has no field to keep them
    // in.
    for (const char* key : {"fund", "rate", "oneTimeSalary"})
        f.optReal(key);
    attendance.workedTime = f.real("workedTime");
    attendance.salary = f.real("salary");
    // The record is dropped as a whole rather than kept with default values.
    if (!f.ok())
        return std::nullopt;
    return attendance;
}

QString Attendance::subTitle() const
{
    return QStringLiteral("Эхэлсэн: ") + attendanceClock(startDate) + QStringLiteral(" - Дууссан: ") + attendanceClock(endDate)
        + QStringLiteral("\nАжилласан цаг: ") + formatter.format(workedTime) + QStringLiteral("\nБодогдсон цалин: ")
        + formatter.format(salary) + QStringLiteral("₮");
}

QCoro::Task<MyResult> Attendance::request(QDate date, std::optional<QDate> endDate)
{
    QString query = Utils::query({{"date", dateFormatter.format(date)}});
    // With an end date the query becomes "date=<day>&endDate=<day>"; without one only the date is
    // sent.
    if (endDate)
        query += u'&' + Utils::query({{"endDate", dateFormatter.format(*endDate)}});
    return Utils::get(QStringLiteral("attendances"), query);
}

QCoro::Task<MyResult> Attendance::requestCreate(const Attendance& attendance)
{
    return Utils::post(QStringLiteral("attendance/c"), attendance.toCreateMap());
}

QCoro::Task<MyResult> Attendance::requestUpdate(const Attendance& attendance)
{
    return Utils::post(QStringLiteral("attendance/u"), attendance.toUpdateMap());
}

QCoro::Task<MyResult> Attendance::requestSalarySale(QDate date)
{
    return Utils::get(QStringLiteral("attendances/salary/calculate"), Utils::query({{"date", dateFormatter.format(date)}}));
}

Json Attendance::toCreateMap() const
{
    Json map = Json::object();
    map["employeeId"] = JsonText::toStd(employeeId);
    map["startDate"] = attendanceTime(startDate);
    map["positionId"] = JsonText::toStd(positionId);
    map["noBalance"] = noBalance;
    return map;
}

Json Attendance::toUpdateMap() const
{
    Json map = Json::object();
    map["employeeId"] = JsonText::toStd(employeeId);
    map["endDate"] = attendanceTime(endDate);
    map["id"] = JsonText::toStd(id);
    return map;
}

std::optional<QList<Attendance>> MyResult::dataToWorkTimes() const
{
    // Every list item is parsed with fromJson.
    return dataToList<Attendance>(Attendance::fromJson);
}
