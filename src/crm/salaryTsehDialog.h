#pragma once

#include "backOffice/staffPicker.h"
#include "models/salaryTseh.h"

// One employee's production lines: name, date and quantity, pay; the line
// count under the list. A tap outside closes it.
class SalaryTsehDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit SalaryTsehDialog(const SalaryTseh& pay, QWidget* parent = nullptr);

    static QCoro::Task<void> show(SalaryTseh pay);
    // A quantity without decimals when whole, else its shortest decimal text.
    static QString quantityText(double qty);

private:
    static QList<Row> rowsOf(const SalaryTseh& pay);
};
