#pragma once

#include "backOffice/staffPicker.h"
#include "models/timeBalance.h"

// The day's time balance: each line's kind with its hours in "#,###.##".
// A tap on a line closes it with that line.
class TimeBalancesDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit TimeBalancesDialog(const QList<TimeBalance>& balances, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<TimeBalance>> pick(QList<TimeBalance> balances, bool dismissible = true,
        Navigator::BackKey backKey = Navigator::BackKey::likeTapOutside);

private:
    static QList<Row> rowsOf(const QList<TimeBalance>& balances);
};
