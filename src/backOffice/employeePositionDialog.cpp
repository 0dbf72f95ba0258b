/*
 * Fills the staff picker with one row per position and maps the chosen row back to its position.
 */
#include "backOffice/employeePositionDialog.h"

#include "core/styles.h"

EmployeePositionDialog::EmployeePositionDialog(const QList<EmployeePosition>& positions, QWidget* parent)
    : StaffPicker(QStringLiteral("Албан тушаал сонго"), rowsOf(positions), 131, parent)
{
}

QList<StaffPicker::Row> EmployeePositionDialog::rowsOf(const QList<EmployeePosition>& positions)
{
    QList<Row> rows;
    // A position without a rate gets an empty second text.
    for (const EmployeePosition& position : positions)
        rows.append({position.name, position.rate ? ExtendedDouble::toMoney(*position.rate) : QString()});
    return rows;
}

QCoro::Task<std::optional<EmployeePosition>> EmployeePositionDialog::pick(QList<EmployeePosition> positions, bool dismissible)
{
    // No back-key mode is passed, so the default of choose applies; an index outside the list
    // gives nothing.
    const std::optional<qsizetype> index = co_await choose(new EmployeePositionDialog(positions), dismissible);
    if (!index || *index < 0 || *index >= positions.size())
        co_return std::nullopt;
    co_return positions[*index];
}
