#pragma once

#include "backOffice/staffPicker.h"
#include "models/inventory.h"

// "Тооллогын түүх": the past counts with their code and date; a count that
// has adjusted the balance says so in grey under its code.
class InventoryDialog : public StaffPicker
{
    Q_OBJECT
public:
    explicit InventoryDialog(const QList<Inventory>& counts, QWidget* parent = nullptr);

    // The chosen count, nothing when closed. A tap outside does not close it.
    static QCoro::Task<std::optional<Inventory>> pick(QList<Inventory> counts);

private:
    static QList<Row> rowsOf(const QList<Inventory>& counts);
    static QStringList adjustedLines(const QList<Inventory>& counts);
};
