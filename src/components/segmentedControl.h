#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>

class Button;

// A row of segments, one of them selected (filled in cream). In a narrow
// row all titles take one smaller type rather than break a word.
// A tap on another segment selects it and reports its index.
class SegmentedControl : public QWidget
{
    Q_OBJECT
public:
    SegmentedControl(const QStringList& labels, double fontSize, std::function<void(int)> onChanged, QWidget* parent = nullptr);

    int selected() const { return m_selected; }
    void select(int index);
    Button* segment(int index) const { return m_segments.value(index); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void restyle();
    void fitTitles();

    QList<Button*> m_segments;
    double m_fontSize;
    std::function<void(int)> m_onChanged;
    int m_selected = 0;
};
