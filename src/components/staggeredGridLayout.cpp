/*
 * Lays widgets out in a masonry grid. place() goes through the items in order, putting each at the
 * top of the shortest column and raising that column by the item's height plus spacing. It serves
 * both measuring, for heightForWidth, and moving widgets, for setGeometry. Item heights are cached
 * per width in m_heights, kept parallel to m_items. A general invalidate() drops that cache, while
 * keepingHeights() lets shows, hides, adds and deletes pass without dropping it. A hold callback
 * can postpone placing until resume().
 */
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
    // takeAt() returns null once the list is empty, which ends the loop; only the layout items are
    // deleted here.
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
    // With width 400, 3 columns and spacing 8, the result is (400-32)/3 ≈ 122.67; it goes down to
    // 0 when the spacing alone fills the width.
    return std::max(0.0, double(width - (m_columns + 1) * spacing()) / m_columns);
}

void StaggeredGridLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
    // The base invalidate keeps the other items' cached heights; the new item is asked for its
    // height at the next placing.
    m_heights.push_back(-1);
    QLayout::invalidate();
}

void StaggeredGridLayout::reorder(const QList<QWidget*>& widgets)
{
    QHash<const QWidget*, qsizetype> indexOf;
    indexOf.reserve(m_items.size());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        indexOf.insert(m_items[i]->widget(), i);
    QList<QLayoutItem*> ordered;
    std::vector<int> heights;
    ordered.reserve(m_items.size());
    heights.reserve(m_heights.size());
    // Widgets that are not items are skipped; when the matches do not come to the item count, the
    // order is left as it was.
    for (const QWidget* widget : widgets) {
        if (const auto found = indexOf.constFind(widget); found != indexOf.cend()) {
            ordered.append(m_items[*found]);
            heights.push_back(m_heights[size_t(*found)]);
        }
    }
    // std::equal: QList's own == hands two empty lists' null data to memcmp.
    if (ordered.size() != m_items.size())
        return;
    // The heights move with their items, so no height is asked again after a reorder that changes
    // only the order.
    if (!std::equal(ordered.cbegin(), ordered.cend(), m_items.cbegin())) {
        m_items = ordered;
        m_heights = std::move(heights);
        QLayout::invalidate();
    }
    // Runs even when the item order was already right, since the children list may still differ.
    keepReadingOrder();
}

// Readers go through a widget's children in the order of its children
// list: it follows the items' order, as they show.
void StaggeredGridLayout::keepReadingOrder()
{
    QWidget* parent = parentWidget();
    if (!parent)
        return;
    QList<QWidget*> items;
    items.reserve(m_items.size());
    for (const QLayoutItem* item : std::as_const(m_items)) {
        if (QWidget* widget = item->widget())
            items.append(widget);
    }
    QList<QWidget*> children;
    children.reserve(items.size());
    for (QObject* child : parent->children()) {
        // indexOf() keeps only the parent's children that are items of this layout.
        if (auto* widget = qobject_cast<QWidget*>(child); widget && indexOf(widget) >= 0)
            children.append(widget);
    }
    if (std::equal(children.cbegin(), children.cend(), items.cbegin(), items.cend()))
        return;
    // Each raise() moves a widget to the end of the children list, so raising them in item order
    // leaves the list in item order.
    for (QWidget* widget : std::as_const(items))
        widget->raise();
}

void StaggeredGridLayout::keepingHeights(const std::function<void()>& change)
{
    // Only invalidations during change see the flag; it is cleared again as soon as change
    // returns.
    m_keepHeights = true;
    change();
    m_keepHeights = false;
}

void StaggeredGridLayout::setItemVisible(QWidget* widget, bool visible)
{
    // Showing or hiding invalidates the layout; only this widget's entry is then reset, so it
    // alone is measured again.
    keepingHeights([widget, visible] { widget->setVisible(visible); });
    for (qsizetype i = 0; i < m_items.size(); ++i)
        if (m_items[i]->widget() == widget)
            m_heights[size_t(i)] = -1;
}

void StaggeredGridLayout::addItemWidget(QWidget* widget)
{
    keepingHeights([this, widget] {
        // Keeping its size when hidden lets a hidden item still report a size and hold its place
        // in the columns.
        QSizePolicy keepsPlace = widget->sizePolicy();
        keepsPlace.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(keepsPlace);
        widget->hide();
        // An empty rect never equals a placed one, so the first placing always sets this widget's
        // geometry.
        widget->setGeometry(QRect());
        addWidget(widget);
    });
}

void StaggeredGridLayout::deleteItemWidget(QWidget* widget)
{
    // Deleting the widget removes its item through takeAt(), which also erases the matching cached
    // height.
    keepingHeights([widget] { delete widget; });
}

QLayoutItem* StaggeredGridLayout::takeAt(int index)
{
    // A null result for an out-of-range index ends the destructor's loop.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    // The cached height is erased together with its item, so m_heights stays aligned with m_items.
    m_heights.erase(m_heights.begin() + index);
    QLayout::invalidate();
    return item;
}

int StaggeredGridLayout::heightForWidth(int width) const
{
    // Measures only: the rect's height is unused and no widget moves.
    return place(QRect(0, 0, width, 0), false);
}

QSize StaggeredGridLayout::sizeHint() const
{
    // Without a parent, the width is 0, and every item is measured at a column width of 0.
    const int width = parentWidget() ? parentWidget()->width() : 0;
    return QSize(width, heightForWidth(width));
}

// Some item's hint changed, and the layout is not told which.
void StaggeredGridLayout::invalidate()
{
    // Setting the width to -1 makes heights() drop every entry on its next call.
    if (!m_keepHeights)
        m_heightsWidth = -1;
    QLayout::invalidate();
}

QSize StaggeredGridLayout::minimumSize() const
{
    // A zero minimum leaves the height to heightForWidth().
    return QSize(0, 0);
}

void StaggeredGridLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // The geometry is recorded anyway, so that resume() places the items within it later.
    if (isHeld()) {
        m_placingWaits = true;
        return;
    }
    placeAll();
}

void StaggeredGridLayout::resume()
{
    // Does nothing unless a placing was postponed and the hold has since ended.
    if (m_placingWaits && !isHeld())
        placeAll();
}

void StaggeredGridLayout::placeAll()
{
    // The flag is cleared first, so a resume() from m_onPlaced does not place the items again.
    m_placingWaits = false;
    place(geometry(), true);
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
    // A new width makes every cached height stale.
    if (width != m_heightsWidth)
        std::fill(m_heights.begin(), m_heights.end(), -1);
    m_heightsWidth = width;
    for (size_t i = 0; i < m_heights.size(); ++i)
        if (m_heights[i] < 0)
            m_heights[i] = itemHeight(m_items[qsizetype(i)], width);
    return m_heights;
}

int StaggeredGridLayout::place(const QRect& rect, bool apply) const
{
    const int gap = spacing();
    const double width = columnWidth(rect.width());
    // Every item gets the same whole width, so heights for width agree.
    const int itemWidth = int(width);
    // Each column starts one gap down, which gives the spacing above the grid.
    QList<double> bottoms(m_columns, gap);
    // A copy: placing an item may invalidate the heights.
    const std::vector<int> itemHeights = heights(itemWidth);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        // min_element returns the first of equal values, so ties go to the leftmost column; with 2
        // columns, a gap of 8 and heights 100, 50 and 30, the bottoms run [8,8], [116,8],
        // [116,66], [116,104].
        const auto shortest = std::min_element(bottoms.begin(), bottoms.end());
        const int column = int(shortest - bottoms.begin());
        const int height = itemHeights[size_t(i)];
        if (apply) {
            // Column 2 at width 122.67 and gap 8 starts at 8 + 2*130.67 ≈ 269.33, which is
            // truncated to 269.
            const double left = gap + column * (width + gap);
            const QRect placed(rect.x() + int(left), rect.y() + int(*shortest), itemWidth, height);
            // An item already there is left alone, as after a mere show or hide.
            const QWidget* widget = m_items[i]->widget();
            if (!widget || widget->geometry() != placed)
                m_items[i]->setGeometry(placed);
        }
        *shortest += height + gap;
    }
    // The tallest column sets the height: 116 in the example above.
    return int(*std::max_element(bottoms.begin(), bottoms.end()));
}
