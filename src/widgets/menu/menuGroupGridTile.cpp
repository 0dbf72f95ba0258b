/*
 * Draws one menu group as a tappable rounded tile. InkTile paints the ground in the fill that
 * setGroup chooses. paintEvent then adds the group's icon above its elided name, both centred, and
 * an accent dot in the top right corner while the group counts one or more items. setGroup keeps
 * the fill in step with selection and reports name changes to accessibility.
 */
#include "widgets/menu/menuGroupGridTile.h"

#include "components/kitAccessibility.h"
#include "core/menuGroupIcon.h"
#include "core/styles.h"

#include <QPainter>

namespace {

constexpr double groupRadius = 8;
constexpr double groupDotSize = 8;
constexpr double groupDotInset = 6;

}

MenuGroupGridTile::MenuGroupGridTile(const RestaurantMenuGroup& group, const RestaurantMenuCss& css, std::function<void()> onTap,
    QWidget* parent)
    : InkTile(parent)
    , m_group(group)
    , m_css(css)
{
    setObjectName(QStringLiteral("MenuGroupGridTile"));
    setCorners(Corners::all(groupRadius));
    setOnTap(std::move(onTap));
    // m_group already holds group, so this call only sets the fill; no name change is reported.
    setGroup(group);
}

void MenuGroupGridTile::setGroup(const RestaurantMenuGroup& group)
{
    // Compared before m_group is overwritten.
    const bool renamed = group.name != m_group.name;
    m_group = group;
    setFill(m_group.selected ? Styles::cream : Styles::dark);
    if (renamed)
        KitAccessibility::nameChanged(this);
}

bool MenuGroupGridTile::showsDot() const
{
    return m_group.itemsQty() >= 1;
}

void MenuGroupGridTile::paintEvent(QPaintEvent* event)
{
    InkTile::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Dark ink on the cream selected fill, white on the dark one.
    const QColor ink = m_group.selected ? Styles::dark : QColor(Qt::white);
    const QFont iconFont = Styles::iconFont(m_css.groupIconSize);
    const QFont nameFont = Styles::font(m_css.groupNameSize, 500);
    const double iconHeight = QFontMetricsF(iconFont).height();
    const QFontMetricsF nameMetrics(nameFont);
    // Icon and name are centred as one block. A height of 80 with a 30 icon and a 20 name gives
    // top 15: the icon spans 15 to 45 and the name 45 to 65.
    const double top = (height() - iconHeight - nameMetrics.height()) / 2;
    painter.setPen(ink);
    painter.setFont(iconFont);
    painter.drawText(QRectF(0, top, width(), iconHeight), Qt::AlignCenter, QString(Utils::getIcon(m_group.iconName)));
    painter.setFont(nameFont);
    // Elided 8 pixels short of the width, which keeps the centred name off both edges.
    const QString name = nameMetrics.elidedText(m_group.name, Qt::ElideRight, width() - 8);
    painter.drawText(QRectF(0, top + iconHeight, width(), nameMetrics.height()), Qt::AlignCenter, name);
    if (showsDot()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Styles::accent);
        // With the inset of 6 and size of 8, the dot spans x from width - 14 to width - 6 and y
        // from 6 to 14.
        painter.drawEllipse(QRectF(width() - groupDotInset - groupDotSize, groupDotInset, groupDotSize, groupDotSize));
    }
}
