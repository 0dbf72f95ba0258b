#include "components/labeledRow.h"

#include "components/myText.h"

#include <QHBoxLayout>
#include <QPainter>

LabeledRow::LabeledRow(const QString& label, QWidget* trailing, const Corners& corners, bool divider, QWidget* parent)
    : InkTile(parent)
    , m_label(new MyText(label, TextStyle {.size = 18, .color = Qt::black, .letterSpacing = 0.1}))
    , m_trailing(trailing)
    , m_divider(divider)
{
    setFill(Qt::white);
    setCorners(corners);
    setMinimumHeight(52);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    m_label->setObjectName(QStringLiteral("label"));
    row->addWidget(m_label, 1);
    row->addWidget(trailing, 0, Qt::AlignVCenter | Qt::AlignRight);
}

void LabeledRow::paintEvent(QPaintEvent* event)
{
    InkTile::paintEvent(event);
    if (!m_divider)
        return;
    QPainter painter(this);
    painter.fillRect(QRectF(16, height() - 0.5, width() - 16, 0.5), Styles::divider);
}
