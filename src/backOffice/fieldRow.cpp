/*
 * Paints a white row whose corners and divider follow from its place in a group, and lays out a
 * left column of texts beside a right row of controls.
 */
#include "backOffice/fieldRow.h"

#include "components/tabChain.h"
#include "core/cornerRadii.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

FieldRow::FieldRow(int count, int position, QWidget* parent)
    : QWidget(parent)
    , m_left(new QVBoxLayout)
    , m_right(new QHBoxLayout)
    , m_corners(Utils::settingListTileCorners(count, position))
    , m_divider(position < count - 1)
{
    TabChain::holdEntry(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    m_left->setSpacing(2);
    m_right->setSpacing(8);
    row->addLayout(m_left, 1);
    row->addLayout(m_right);
}

void FieldRow::setPlace(int count, int position)
{
    const Corners corners = Utils::settingListTileCorners(count, position);
    const bool divider = position < count - 1;
    // A row whose corners and divider stay the same is not repainted.
    if (corners == m_corners && divider == m_divider)
        return;
    m_corners = corners;
    m_divider = divider;
    update();
}

void FieldRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedPath(rect(), m_corners), Qt::white);
    if (m_divider)
        painter.fillRect(QRectF(16, height() - 0.5, width() - 32, 0.5), Styles::divider);
}
