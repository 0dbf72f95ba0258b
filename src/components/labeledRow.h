#pragma once

#include "core/styles.h"

#include <QWidget>
#include <functional>

class MyText;

// A white row of the back-office cards: a label at the left that may wrap
// and a control (a field, a switch) at the right, with an optional thin
// line under it. The control keeps its own place in the accessibility
// tree; a tap on the row outside it may run onTap.
class LabeledRow : public QWidget
{
    Q_OBJECT
public:
    LabeledRow(const QString& label, QWidget* trailing, const Corners& corners, bool divider, QWidget* parent = nullptr);

    MyText* label() const { return m_label; }
    QWidget* trailing() const { return m_trailing; }
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MyText* m_label;
    QWidget* m_trailing;
    Corners m_corners;
    bool m_divider;
    std::function<void()> m_onTap;
};
