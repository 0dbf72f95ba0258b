/*
 * Shows a long column of items while making widgets only for those near the visible area. Heights
 * come from the height hook and are summed into m_tops, the top of each item followed by the
 * total. fill finds the items within overscan of the part that the ancestors leave visible, takes
 * widgets for new ones, gives the rest back and places each at its top. Moves and resizes of this
 * widget or of any ancestor up to the window rerun fill.
 */
#include "backOffice/lazyRows.h"

#include "components/tabChain.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

namespace {

// Rows made beyond the view's edges, so a short scroll finds them there.
constexpr int overscan = 240;

}

LazyRows::LazyRows(Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_hooks(std::move(hooks))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LazyRows::setItems(std::vector<int> items)
{
    m_items = std::move(items);
    // Forgetting the measured width forces new tops even when the width is unchanged.
    m_measuredWidth = -1;
    measure(width());
    updateGeometry();
    fill();
}

void LazyRows::remeasure()
{
    m_measuredWidth = -1;
    measure(width());
    updateGeometry();
    fill();
}

QWidget* LazyRows::rowOf(int item) const
{
    return m_rows.value(item);
}

int LazyRows::heightForWidth(int width) const
{
    // Any other width is summed again and not cached, since the method is const.
    if (width == m_measuredWidth)
        return m_tops.back();
    int total = 0;
    for (const int item : m_items)
        total += m_hooks.height(item, width);
    return total;
}

QSize LazyRows::sizeHint() const
{
    return QSize(width(), heightForWidth(width()));
}

void LazyRows::measure(int width)
{
    if (width == m_measuredWidth)
        return;
    m_measuredWidth = width;
    // m_tops ends with one more entry than there are items: heights 40 and 60 give {0, 40, 100},
    // item i spanning m_tops[i] to m_tops[i+1].
    m_tops.assign(1, 0);
    m_tops.reserve(m_items.size() + 1);
    for (const int item : m_items)
        m_tops.push_back(m_tops.back() + m_hooks.height(item, width));
}

QRect LazyRows::seenRect() const
{
    QRect seen = rect();
    QPoint at;
    const QWidget* widget = this;
    // Each ancestor's rect, shifted into this widget's coordinates, clips the seen part: a column
    // at y -300 in a 500-high viewport sees 300 to 800.
    while (!widget->isWindow() && widget->parentWidget()) {
        at += widget->pos();
        widget = widget->parentWidget();
        seen &= widget->rect().translated(-at);
    }
    return seen;
}

bool LazyRows::keeps(QWidget* row) const
{
    const QWidget* focused = QApplication::focusWidget();
    return focused && row->isAncestorOf(focused);
}

void LazyRows::fill()
{
    measure(width());
    const QRect seen = seenRect();
    const bool inView = isVisible() && !seen.isEmpty();
    const int top = seen.top() - overscan;
    const int bottom = seen.bottom() + overscan;
    // The total is left out of the search; with tops {0, 40, 100, 160} and top 50, the first top
    // past it is at index 2, so from is 1, the item covering 50.
    const auto first = std::upper_bound(m_tops.begin(), m_tops.end() - 1, top);
    // Out of view, from and to are both 0, so only the rows holding the focus stay.
    const int from = inView ? std::max(0, int(first - m_tops.begin()) - 1) : 0;
    int to = from;
    while (inView && to < int(m_items.size()) && m_tops[to] <= bottom)
        ++to;

    QHash<int, int> positions;
    for (int i = from; i < to; ++i)
        positions.insert(m_items[i], i);
    for (int i = 0; i < int(m_items.size()); ++i)
        if (!positions.contains(m_items[i]) && m_rows.contains(m_items[i]) && keeps(m_rows.value(m_items[i])))
            positions.insert(m_items[i], i);
    bool changed = false;
    for (auto row = m_rows.begin(); row != m_rows.end();) {
        if (positions.contains(row.key())) {
            ++row;
            continue;
        }
        row.value()->hide();
        // Rows left out, including those of items no longer listed, are hidden and handed back
        // through the give hook.
        m_hooks.give(row.value(), row.key());
        row = m_rows.erase(row);
        changed = true;
    }
    const int count = int(m_items.size());
    std::vector<std::pair<int, QWidget*>> placed;
    placed.reserve(positions.size());
    for (auto at = positions.cbegin(); at != positions.cend(); ++at) {
        QWidget*& row = m_rows[at.key()];
        const bool made = !row;
        if (made)
            row = m_hooks.take(at.key());
        if (row->parentWidget() != this)
            row->setParent(this);
        m_hooks.place(row, count, at.value());
        row->setGeometry(0, m_tops[at.value()], width(), m_tops[at.value() + 1] - m_tops[at.value()]);
        if (made || row->isHidden())
            row->show();
        changed = changed || made;
        placed.emplace_back(at.value(), row);
    }
    keepOrder(std::move(placed), changed);
}

// The rows made and reused in any order stand among the children, and
// their fields in the Tab chain, as the screen shows them.
void LazyRows::keepOrder(std::vector<std::pair<int, QWidget*>> placed, bool changed)
{
    std::sort(placed.begin(), placed.end());
    const QObjectList& rows = children();
    // Walking back from the end puts each row just under its successor, which is already in order.
    for (int i = int(placed.size()) - 2; i >= 0; --i) {
        if (rows.indexOf(placed[i].second) > rows.indexOf(placed[i + 1].second)) {
            placed[i].second->stackUnder(placed[i + 1].second);
            changed = true;
        }
    }
    if (changed)
        TabChain::follow(this);
}

void LazyRows::watchAncestors()
{
    // QPointer skips ancestors destroyed since they were watched.
    for (const QPointer<QWidget>& widget : m_watched)
        if (widget)
            widget->removeEventFilter(this);
    m_watched.clear();
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.emplace_back(widget);
        if (widget->isWindow())
            break;
    }
}

bool LazyRows::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        watchAncestors();
    const bool done = QWidget::event(event);
    // Refilled after the base handling, once the new position and visibility are in effect.
    if (event->type() == QEvent::Show || event->type() == QEvent::Move)
        fill();
    return done;
}

// A scroll moves the scrolled page, a search moves the blocks round this
// column: either brings other rows into view.
bool LazyRows::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        fill();
    return false;
}

void LazyRows::resizeEvent(QResizeEvent*)
{
    // A new width changes the heights, and fill remeasures them before placing.
    fill();
}
