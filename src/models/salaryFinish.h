/*
 * Declares the payroll sheet of one employee: the identity texts, the optional amounts that
 * fromJson fills, and body() and footer(), which turn them into SalarySimple rows for display. The
 * footer sums the deduction and both advances, treating absent ones as 0.
 */
#pragma once

#include "core/jsonText.h"
#include "core/myResult.h"
#include "models/salarySimple.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

// The payroll sheet of one employee for one period; absent values stay
// without a value.
struct SalaryFinish
{
    QString lastName;
    QString firstName;
    QString regNo;
    QString positionName;
    std::optional<double> totalTime;
    // A whole count of days, shown as a number rather than money.
    std::optional<qint64> totalDay;
    std::optional<double> vacation;
    std::optional<double> driveCost;
    std::optional<double> salary;
    std::optional<double> ndsh;
    std::optional<double> hhoat;
    std::optional<double> preSalaryTDB;
    std::optional<double> preSalaryOther;
    std::optional<double> otherFee;
    std::optional<double> rejectKitchen;
    std::optional<double> rejectAsset;
    std::optional<double> rejectBarmen;
    std::optional<double> shortMoney;
    std::optional<double> loan;
    std::optional<double> prevMonthDebt;
    std::optional<double> deduction;
    std::optional<double> sickList;
    std::optional<double> other;
    std::optional<double> salaryGive;
    // Only these two start at 0, so an empty sheet shows them as amounts while the others stay
    // blank. fromJson overwrites both and can leave them absent.
    std::optional<double> bonus = 0.0;
    std::optional<double> command = 0.0;

    static std::optional<SalaryFinish> fromJson(const Json& json);

    // The sheet's rows above and below the line.
    QList<SalarySimple> body() const;
    // Lists the computed salary, the two advances, their sum with the deduction, and the salary
    // given, in that order.
    QList<SalarySimple> footer() const;

    // GET "salary/finish" of one period.
    static QCoro::Task<MyResult> requestSalaryFinish(const QDateTime& start, const QDateTime& end, const QString& employeeId);
};
