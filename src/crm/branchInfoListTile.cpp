/*
 * Draws a tappable white row with the label on the left and the value on the right, pushed apart
 * by a stretch. On each resize both texts get a maximum width from partWidth, which measures them
 * in the same styles they are shown in. An optional divider is painted along the bottom edge,
 * starting at the left padding.
 */
#include "crm/branchInfoListTile.h"

#include "components/myText.h"

#include <QHBoxLayout>
#include <QPainter>

static constexpr int tilePadding = 16;
static const TextStyle labelStyle {.size = 18, .color = Qt::black, .letterSpacing = 0.1};
static const TextStyle valueStyle {.size = 18, .color = Styles::muted, .alignment = Qt::AlignTrailing, .maxLines = 1};

BranchInfoListTile::BranchInfoListTile(const QString& label, const QString& value, std::function<void()> onTap,
    const Corners& corners, bool divider, QWidget* parent)
    : InkTile(parent)
    , m_label(new MyText(label, labelStyle))
    , m_value(new MyText(value, valueStyle))
    , m_divider(divider)
{
    setFill(Qt::white);
    setCorners(corners);
    setOnTap(std::move(onTap));
    setMinimumHeight(52);
    m_label->setObjectName(QStringLiteral("label"));
    m_value->setObjectName(QStringLiteral("value"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(tilePadding, 8, tilePadding, 8);
    row->setSpacing(0);
    row->addWidget(m_label);
    row->addStretch();
    row->addWidget(m_value);
}

double BranchInfoListTile::partWidth(const QString& label, const QString& value, double innerWidth)
{
    // Measured as shown, at 18 points, not in the default style.
    const double labelWidth = MyText::size(label, labelStyle).width();
    const double valueWidth = MyText::size(value, valueStyle).width();
    // Example: with an inner width of 300, a 120 wide label and a 200 wide value sum to 320 > 300,
    // so each may take 150. At 80 and 100 wide they fit, so each may take 270.
    return labelWidth + valueWidth > innerWidth ? innerWidth / 2 : innerWidth * 0.9;
}

void BranchInfoListTile::resizeEvent(QResizeEvent* event)
{
    InkTile::resizeEvent(event);
    // The inner width drops both side paddings, matching the row's layout margins.
    const double inner = width() - 2 * tilePadding;
    const int most = int(partWidth(m_label->text(), m_value->text(), inner));
    m_label->setMaximumWidth(most);
    // The label keeps the room its words need; the value gives way.
    m_label->setMinimumWidth(std::min(most, m_label->sizeHint().width()));
    m_value->setMaximumWidth(most);
}

void BranchInfoListTile::paintEvent(QPaintEvent* event)
{
    InkTile::paintEvent(event);
    if (!m_divider)
        return;
    QPainter painter(this);
    // The line is half a point high at the very bottom. It starts at the left padding and reaches
    // the right edge, since x + width equals width().
    painter.fillRect(QRectF(tilePadding, height() - 0.5, width() - tilePadding, 0.5), Styles::divider);
}
