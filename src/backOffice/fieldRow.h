#pragma once

#include "core/styles.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

// A white row of a rounded group of the stock pages whose right side holds
// controls: texts one under the other at its left, the controls at its
// right, and a thin line under it unless it is the group's last row. Its
// texts and controls are each their own node for assistive technology.
// Holding a field, it is a box of entry: Tab passes over its buttons.
class FieldRow : public QWidget
{
    Q_OBJECT
public:
    // The row at position of count rows.
    FieldRow(int count, int position, QWidget* parent = nullptr);

    QVBoxLayout* leftColumn() const { return m_left; }
    QHBoxLayout* rightSide() const { return m_right; }
    // Moves the row to position of count rows.
    void setPlace(int count, int position);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* m_left;
    QHBoxLayout* m_right;
    Corners m_corners;
    bool m_divider;
};
