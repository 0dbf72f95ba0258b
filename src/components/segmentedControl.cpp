#include "components/segmentedControl.h"

#include "components/button.h"
#include "components/myText.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <cmath>

namespace {

constexpr int outerMargin = 2;
constexpr int spacing = 2;
const QMargins titlePadding(6, 8, 6, 8);

// The room a segment's title takes at size: the whole title on one line,
// or, where lines break, its widest word.
int titleRoom(const MyText* title, double size, bool broken)
{
    TextStyle style = title->style();
    style.size = size;
    const QFontMetricsF metrics(style.font());
    double widest = 0;
    for (const QString& part : broken ? title->text().split(u' ', Qt::SkipEmptyParts) : QStringList {title->text()})
        widest = qMax(widest, metrics.horizontalAdvance(part));
    return int(std::ceil(widest)) + titlePadding.left() + titlePadding.right();
}

}

SegmentedControl::SegmentedControl(const QStringList& labels, double fontSize, std::function<void(int)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_fontSize(fontSize)
    , m_onChanged(std::move(onChanged))
{
    setObjectName(QStringLiteral("SegmentedControl"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(outerMargin, outerMargin, outerMargin, outerMargin);
    row->setSpacing(spacing);
    for (int i = 0; i < labels.size(); ++i) {
        ButtonOptions o;
        o.title = labels[i];
        o.key = QStringLiteral("segment%1").arg(i);
        o.fontSize = fontSize;
        o.borderRadius = 8;
        o.mainAxisAlignment = MainAxisAlignment::center;
        o.mainAxisSize = MainAxisSize::max;
        o.titlePadding = titlePadding;
        auto* segment = new Button([this, i] { select(i); }, o);
        // Every segment is as high as the row, which is as high as the title
        // of most lines.
        QSizePolicy policy = segment->sizePolicy();
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        segment->setSizePolicy(policy);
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

void SegmentedControl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTitles();
}

// All titles at one size: the largest, the given one at most, at which
// each title fits its segment on one line; where even 10 is too large, the
// largest at which each widest word fits, lines breaking between words.
// A segment never gets less room than its title then takes.
void SegmentedControl::fitTitles()
{
    const int room = contentsRect().width() - 2 * outerMargin - spacing * int(m_segments.size() - 1);
    const auto needed = [this](double size, bool broken) {
        int sum = 0;
        for (const Button* segment : std::as_const(m_segments))
            sum += titleRoom(segment->titleView(), size, broken);
        return sum;
    };
    constexpr double smallest = 10;
    const bool broken = needed(qMin(smallest, m_fontSize), false) > room;
    double size = m_fontSize;
    while (size > smallest && needed(size, broken) > room)
        size = qMax(smallest, size - 0.5);
    for (Button* segment : std::as_const(m_segments)) {
        segment->titleView()->setFontSize(size);
        segment->setMinimumWidth(titleRoom(segment->titleView(), size, broken));
    }
}
