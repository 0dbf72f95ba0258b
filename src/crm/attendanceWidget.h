#pragma once

#include "models/attendance.h"
#include "models/employee.h"
#include "models/employeePosition.h"
#include "models/timeBalance.h"

#include <QDateTime>
#include <QWidget>
#include <qcoro/qcorotask.h>

class DatePicker;
class DurationField;
class QVBoxLayout;
class StockFrame;

// The hub's "Цаг бүртгэл": the day's shifts with their hours and pay, the
// card that opens an employee's shift (start mode) or closes the open one
// (end mode), the day's time balance and the day's pay computation. Times
// count from the start of the chosen day: 25:30 is 01:30 of the next day.
class AttendanceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AttendanceWidget(QWidget* parent = nullptr);

    const QDateTime& selectedDay() const { return m_day; }
    const QList<Attendance>& shifts() const { return m_shifts; }
    const QList<TimeBalance>& balances() const { return m_balances; }
    const QList<Employee>& employeeCache() const { return m_employees; }
    const QList<EmployeePosition>& positionCache() const { return m_positions; }
    const Attendance& entry() const { return m_entry; }
    DurationField* startField() const { return m_start; }
    DurationField* endField() const { return m_end; }
    double _totalTimeBalance() const;
    // The four total lines, in capitals; empty on a day without shifts.
    QStringList totals() const;

    QCoro::Task<void> _refresh();
    void chooseDay(const QDateTime& day);
    void setEmpoyee(const Employee& employee, const QString& positionId = QString(), const QString& positionName = QString());
    QCoro::Task<void> pickEmployee();
    QCoro::Task<void> pickPosition();
    QCoro::Task<void> reselect(Attendance shift);
    QCoro::Task<void> save();
    QCoro::Task<void> calculateSalary();
    QCoro::Task<void> showBalances();

private:
    QCoro::Task<bool> loadEmployees();
    void setNoBalance(bool noBalance);
    void timeEntered(DurationField* field, const QString& invalidNote);
    void redraw();
    QWidget* buildEntryCard();
    QWidget* buildShifts();
    QWidget* buildTotals();

    QDateTime m_day;
    QList<Attendance> m_shifts;
    QList<TimeBalance> m_balances;
    QList<Employee> m_employees;
    QList<EmployeePosition> m_positions;
    Attendance m_entry;
    StockFrame* m_frame;
    DatePicker* m_days;
    DurationField* m_start;
    DurationField* m_end;
    QWidget* m_page;
    QWidget* m_body = nullptr;
};
