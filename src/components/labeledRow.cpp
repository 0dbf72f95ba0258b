/*
 * Lays out and paints a label-and-control row, and runs the optional tap callback when the mouse
 * is released inside it.
 */
#include "components/labeledRow.h"

#include "components/myText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

LabeledRow::LabeledRow(const QString& label, QWidget* trailing, const Corners& corners, bool divider, QWidget* parent)
    : QWidget(parent)
    , m_label(new MyText(label, TextStyle {.size = 18, .color = Qt::black, .letterSpacing = 0.1}))
    , m_trailing(trailing)
    , m_corners(corners)
    , m_divider(divider)
{
    setMinimumHeight(52);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    m_label->setObjectName(QStringLiteral("label"));
    // The control takes the label as its reader name only when it has none, so a name given by the
    // caller is kept.
    if (trailing->accessibleName().isEmpty())
        trailing->setAccessibleName(label);
    row->addWidget(m_label, 1);
    row->addWidget(trailing, 0, Qt::AlignVCenter | Qt::AlignRight);
}

void LabeledRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fill follows the given corners so rows stack into one rounded card; the divider starts
    // 16px in, matching the left margin.
    painter.fillPath(roundedPath(rect(), m_corners), Qt::white);
    if (m_divider)
        painter.fillRect(QRectF(16, height() - 0.5, width() - 16, 0.5), Styles::divider);
}

void LabeledRow::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the row's rect, after dragging away, does nothing.
    if (m_onTap && rect().contains(event->position().toPoint()))
        m_onTap();
}
