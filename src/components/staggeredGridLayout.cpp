#include "components/staggeredGridLayout.h"

#include <QHash>
#include <QWidget>
#include <algorithm>

StaggeredGridLayout::StaggeredGridLayout(QWidget* parent)
    : QLayout(parent)
{
    setSpacing(8);
    setContentsMargins(0, 0, 0, 0);
}

StaggeredGridLayout::~StaggeredGridLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void StaggeredGridLayout::setColumnCount(int count)
{
    count = std::max(1, count);
    if (count == m_columns)
        return;
    m_columns = count;
    invalidate();
}

double StaggeredGridLayout::columnWidth(int width) const
{
    return std::max(0.0, double(width - (m_columns + 1) * spacing()) / m_columns);
}

void StaggeredGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    invalidate();
}

void StaggeredGridLayout::reorder(const QList<QWidget*>& widgets)
{
    QHash<const QWidget*, QLayoutItem*> itemOf;
    itemOf.reserve(m_items.size());
    for (QLayoutItem* item : std::as_const(m_items))
        itemOf.insert(item->widget(), item);
    QList<QLayoutItem*> ordered;
    ordered.reserve(m_items.size());
    for (const QWidget* widget : widgets)
        if (QLayoutItem* item = itemOf.value(widget))
            ordered.append(item);
    // std::equal: QList's own == hands two empty lists' null data to memcmp.
    if (ordered.size() != m_items.size() || std::equal(ordered.cbegin(), ordered.cend(), m_items.cbegin()))
        return;
    m_items = ordered;
    invalidate();
}

QLayoutItem* StaggeredGridLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int StaggeredGridLayout::heightForWidth(int width) const
{
    return place(QRect(0, 0, width, 0), false);
}

QSize StaggeredGridLayout::sizeHint() const
{
    const int width = parentWidget() ? parentWidget()->width() : 0;
    return QSize(width, heightForWidth(width));
}

void StaggeredGridLayout::invalidate()
{
    m_heightsWidth = -1;
    QLayout::invalidate();
}

QSize StaggeredGridLayout::minimumSize() const
{
    return QSize(0, 0);
}

void StaggeredGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    place(rect, true);
    if (m_onPlaced)
        m_onPlaced();
}

// A widget's own height for the width, within its bounds; a layout item
// would ask the widget's layout instead, past a widget that overrides it.
static int itemHeight(QLayoutItem* item, int width)
{
    if (const QWidget* widget = item->widget(); widget && widget->hasHeightForWidth())
        return std::clamp(widget->heightForWidth(width), widget->minimumHeight(), widget->maximumHeight());
    return item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
}

const std::vector<int>& StaggeredGridLayout::heights(int width) const
{
    if (width == m_heightsWidth)
        return m_heights;
    m_heightsWidth = width;
    m_heights.clear();
    m_heights.reserve(m_items.size());
    for (QLayoutItem* item : m_items)
        m_heights.push_back(itemHeight(item, width));
    return m_heights;
}

int StaggeredGridLayout::place(const QRect& rect, bool apply) const
{
    const int gap = spacing();
    const double width = columnWidth(rect.width());
    // Every item gets the same whole width, so heights for width agree.
    const int itemWidth = int(width);
    QList<double> bottoms(m_columns, gap);
    // A copy: placing an item may invalidate the heights.
    const std::vector<int> itemHeights = heights(itemWidth);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
        const int column = int(shortest - bottoms.begin());
        const int height = itemHeights[size_t(i)];
        if (apply) {
            const double left = gap + column * (width + gap);
            m_items[i]->setGeometry(QRect(rect.x() + int(left), rect.y() + int(*shortest), itemWidth, height));
        }
        *shortest += height + gap;
    }
    return int(*std::max_element(bottoms.begin(), bottoms.end()));
}
