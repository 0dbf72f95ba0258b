#pragma once

#include "backOffice/staffPicker.h"
#include "models/employeePosition.h"

// The position picker: each position's name with its rate in "#,###.##".
class EmployeePositionDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit EmployeePositionDialog(const QList<EmployeePosition>& positions, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<EmployeePosition>> pick(QList<EmployeePosition> positions, bool dismissible = true);

private:
    static QList<Row> rowsOf(const QList<EmployeePosition>& positions);
};
