#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// One shift of one employee. A blank record (made here) opens a shift.
struct Attendance
{
    QString id;
    QString positionId;
    QString employeeId;
    QString name;
    QString positionName;
    bool noBalance = false;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    double workedTime = 0;
    double salary = 0;
    // Saving opens a shift while true and closes it while false; never on the wire.
    bool startMode = true;

    static std::optional<Attendance> fromJson(const Json& json);

    // Start and end times, hours worked and pay, on three lines.
    QString subTitle() const;

    // GET "attendances" for one day, or every day from date to endDate.
    static QCoro::Task<MyResult> request(QDate date, std::optional<QDate> endDate = std::nullopt);
    // POST "attendance/c": opens the shift.
    static QCoro::Task<MyResult> requestCreate(const Attendance& attendance);
    // POST "attendance/u": closes the shift.
    static QCoro::Task<MyResult> requestUpdate(const Attendance& attendance);
    // GET "attendances/salary/calculate": the day's pay worked out again.
    static QCoro::Task<MyResult> requestSalarySale(QDate date);
    Json toCreateMap() const;
    Json toUpdateMap() const;
};
