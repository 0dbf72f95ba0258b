#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class Button;

// A row of equal segments, one of them selected (filled in cream).
// A tap on another segment selects it and reports its index.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    SegmentedControl(const QStringList& labels, double fontSize, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    int selected() const { return m_selected; }
    void select(int index);
    Button* segment(int index) const { return m_segments.value(index); }

private:
    void restyle();

    QList<Button*> m_segments;
    std::function<void(int)> m_onChanged;
    int m_selected = 0;
};
