#pragma once

#include "components/inkTile.h"

class MyText;

// A label and value row of the branch card. Measured on one line, label and
// value each take at most half the inner width when both together do not
// fit, else at most 90 % of it; the value stays on one line.
class BranchInfoListTile : public InkTile
{
    Q_OBJECT
public:
    BranchInfoListTile(const QString& label, const QString& value, std::function<void()> onTap, const Corners& corners,
        bool divider = true, QWidget* parent = nullptr);

    // The widest each of label and value may be in a row of innerWidth.
    static double partWidth(const QString& label, const QString& value, double innerWidth);

    MyText* valueView() const { return m_value; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MyText* m_label;
    MyText* m_value;
    bool m_divider;
};
