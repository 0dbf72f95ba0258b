/*
 * Shows time balances in a StaffPicker, one row per balance with its type name and its formatted
 * time, and returns the balance whose row was chosen.
 */
#include "backOffice/timeBalancesDialog.h"

#include "core/formats.h"

TimeBalancesDialog::TimeBalancesDialog(const QList<TimeBalance>& balances, QWidget* parent)
    : StaffPicker(QStringLiteral("Албан тушаал сонго"), rowsOf(balances), 121, parent)
{
    setObjectName(QStringLiteral("TimeBalancesDialog"));
}

QList<StaffPicker::Row> TimeBalancesDialog::rowsOf(const QList<TimeBalance>& balances)
{
    QList<Row> rows;
    for (const TimeBalance& balance : balances)
        rows.append({balance.typeName, formatter.format(balance.time)});
    return rows;
}

QCoro::Task<std::optional<TimeBalance>> TimeBalancesDialog::pick(QList<TimeBalance> balances, bool dismissible, Navigator::BackKey backKey)
{
    const std::optional<qsizetype> index = co_await choose(new TimeBalancesDialog(balances), dismissible, backKey);
    // The index is checked against the list the rows were built from: a closed dialog or a stray
    // index gives std::nullopt.
    if (!index || *index < 0 || *index >= balances.size())
        co_return std::nullopt;
    co_return balances[*index];
}
