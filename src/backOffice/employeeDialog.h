#pragma once

#include "backOffice/staffPicker.h"
#include "models/employee.h"

// The staff picker: each employee's name with the position name.
class EmployeeDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit EmployeeDialog(const QList<Employee>& employees, QWidget* parent = nullptr);

    // The chosen employee, nothing when closed.
    static QCoro::Task<std::optional<Employee>> pick(QList<Employee> employees, bool dismissible = true,
        Navigator::BackKey backKey = Navigator::BackKey::likeTapOutside);

private:
    static QList<Row> rowsOf(const QList<Employee>& employees);
};
