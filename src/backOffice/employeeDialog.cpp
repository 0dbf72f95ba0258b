/*
 * Fills the staff picker with one name and position row per employee, and maps the chosen row back
 * to its employee.
 */
#include "backOffice/employeeDialog.h"

EmployeeDialog::EmployeeDialog(const QList<Employee>& employees, QWidget* parent)
    : StaffPicker(QStringLiteral("Ажилтан сонго"), rowsOf(employees), 130, parent)
{
}

QList<StaffPicker::Row> EmployeeDialog::rowsOf(const QList<Employee>& employees)
{
    QList<Row> rows;
    for (const Employee& employee : employees)
        rows.append({employee.name, employee.positionName});
    return rows;
}

QCoro::Task<std::optional<Employee>> EmployeeDialog::pick(QList<Employee> employees, bool dismissible, Navigator::BackKey backKey)
{
    // The list is taken by value, so it outlives the await; an index outside it gives nothing.
    const std::optional<qsizetype> index = co_await choose(new EmployeeDialog(employees), dismissible, backKey);
    if (!index || *index < 0 || *index >= employees.size())
        co_return std::nullopt;
    co_return employees[*index];
}
