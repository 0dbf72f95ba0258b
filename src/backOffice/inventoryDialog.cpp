/*
 * Fills the staff picker with past inventory counts, each with its code, date and an
 * adjusted-balance line, and maps the chosen row back to its count.
 */
#include "backOffice/inventoryDialog.h"

#include "core/formats.h"

InventoryDialog::InventoryDialog(const QList<Inventory>& counts, QWidget* parent)
    : StaffPicker(QStringLiteral("Тооллогын түүх"), rowsOf(counts), 131, parent, adjustedLines(counts))
{
    setObjectName(QStringLiteral("InventoryDialog"));
}

QList<StaffPicker::Row> InventoryDialog::rowsOf(const QList<Inventory>& counts)
{
    QList<Row> rows;
    for (const Inventory& count : counts)
        rows.append({count.code, datetimeFormatter.format(count.date)});
    return rows;
}

QStringList InventoryDialog::adjustedLines(const QList<Inventory>& counts)
{
    QStringList lines;
    // One line per count, empty when the count is neither sold nor purchased, so the lines stay
    // matched to the rows by index.
    for (const Inventory& count : counts)
        lines.append(count.isSaled || count.isPurchased ? QStringLiteral("Үлдэгдэл тохируулагдсан") : QString());
    return lines;
}

QCoro::Task<std::optional<Inventory>> InventoryDialog::pick(QList<Inventory> counts)
{
    // false makes the picker not dismissible.
    const std::optional<qsizetype> index = co_await choose(new InventoryDialog(counts), false);
    if (!index || *index < 0 || *index >= counts.size())
        co_return std::nullopt;
    co_return counts[*index];
}
