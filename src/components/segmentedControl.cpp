#include "components/segmentedControl.h"

#include "components/button.h"
#include "components/myText.h"

#include <QHBoxLayout>

SegmentedControl::SegmentedControl(const QStringList& labels, double fontSize, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("SegmentedControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (int i = 0; i < labels.size(); ++i) {
        ButtonOptions o;
        o.title = labels[i];
        o.key = QStringLiteral("segment%1").arg(i);
        o.fontSize = fontSize;
        o.borderRadius = 8;
        o.mainAxisAlignment = MainAxisAlignment::center;
        o.mainAxisSize = MainAxisSize::max;
        o.titlePadding = QMargins(6, 8, 6, 8);
        auto* segment = new Button([this, i] { select(i); }, o);
        m_segments.append(segment);
        // The room left over goes by each title's width, so a long one gets more.
        row->addWidget(segment, qMax(1, segment->titleView()->sizeHint().width()));
    }
    restyle();
}

void SegmentedControl::select(int index)
{
    if (index < 0 || index >= m_segments.size() || index == m_selected)
        return;
    m_selected = index;
    restyle();
    if (m_onChanged)
        m_onChanged(index);
}

void SegmentedControl::restyle()
{
    for (int i = 0; i < m_segments.size(); ++i) {
        const bool on = i == m_selected;
        m_segments[i]->setFill(on ? Styles::cream : QColor(Qt::transparent));
        m_segments[i]->setFontColor(on ? Styles::dark : Styles::cream);
        m_segments[i]->setChosen(on);
    }
}
