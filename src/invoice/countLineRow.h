#pragma once

#include "backOffice/fieldRow.h"

#include <functional>

class DecimalField;
class MyText;
struct InventoryItem;

// The row of one stock count line: its name, the booked balance, the
// count field and the gap between them. A row is reused for another line
// as the count scrolls; line() tells which it shows.
class CountLineRow : public FieldRow
{
    Q_OBJECT
public:
    // onQuantity takes a quantity typed into the row's field.
    CountLineRow(std::function<void(int line, double qty)> onQuantity, QWidget* filter, QWidget* parent = nullptr);

    // Shows item as line, its field holding typed.
    void showLine(int line, const InventoryItem& item, const QString& typed);
    void showGap(const InventoryItem& item);
    int line() const { return m_line; }
    DecimalField* field() const { return m_field; }
    MyText* gap() const { return m_gap; }

    static QColor gapColor(double gap);
    // The column titles over the rows' right side.
    static QWidget* columnTitles();

    // The height of the row showing name at width, and the room its name has there.
    int heightFor(const QString& name, int width);
    int nameRoom(int width) const;
    double nameWidth(const QString& name) const;

private:
    MyText* m_name;
    MyText* m_balance;
    DecimalField* m_field;
    MyText* m_gap;
    int m_line = -1;
    double m_qty = 0;
};
