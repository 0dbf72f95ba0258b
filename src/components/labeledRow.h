#pragma once

#include "components/inkTile.h"

class MyText;

// A white row of the back-office cards: a label at the left that may wrap
// and a control (a field, a switch, a value) at the right, with an
// optional thin line under it.
class LabeledRow : public InkTile
{
    Q_OBJECT
public:
    LabeledRow(const QString& label, QWidget* trailing, const Corners& corners, bool divider, QWidget* parent = nullptr);

    MyText* label() const { return m_label; }
    QWidget* trailing() const { return m_trailing; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MyText* m_label;
    QWidget* m_trailing;
    bool m_divider;
};
