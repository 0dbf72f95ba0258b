#pragma once

#include <QLayout>
#include <QList>
#include <functional>
#include <vector>

// Columns of equal width, each item placed under the shortest column so
// far (the leftmost of equals), spacing() round the grid and between items.
// An item is as high as its height for the column width.
class StaggeredGridLayout : public QLayout
{
public:
    explicit StaggeredGridLayout(QWidget* parent = nullptr);
    ~StaggeredGridLayout() override;

    // Below one, one column is used.
    void setColumnCount(int count);
    int columnCount() const { return m_columns; }
    double columnWidth(int width) const;

    // Runs after each placing of the items.
    void setOnPlaced(std::function<void()> onPlaced) { m_onPlaced = std::move(onPlaced); }
    // While held() says so, the items keep their places: a placing asked
    // meanwhile waits for resume().
    void setHold(std::function<bool()> held) { m_held = std::move(held); }
    void resume();

    // Puts the items in the order of their widgets in widgets, which holds
    // every item's widget; the parent's children, which readers go through,
    // follow that order.
    void reorder(const QList<QWidget*>& widgets);
    // Shows or hides an item's widget that keeps its place when hidden: only
    // that item's height is asked again.
    void setItemVisible(QWidget* widget, bool visible);
    // Adds widget, hidden, to keep its place when hidden and with no room
    // until it is placed, or deletes it; the other items keep their heights.
    void addItemWidget(QWidget* widget);
    void deleteItemWidget(QWidget* widget);

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    // Places the items within width from origin; gives the grid's height.
    int place(const QRect& rect, bool apply) const;
    void placeAll();
    bool isHeld() const { return m_held && m_held(); }
    // The items' heights at width, each asked once per width until it may
    // have changed: items added, moved or taken keep the others' heights.
    const std::vector<int>& heights(int width) const;
    // Runs change, whose invalidations leave the items' heights alone.
    void keepingHeights(const std::function<void()>& change);
    void keepReadingOrder();

    QList<QLayoutItem*> m_items;
    int m_columns = 1;
    std::function<void()> m_onPlaced;
    std::function<bool()> m_held;
    bool m_placingWaits = false;
    // Aligned with m_items; -1 for a height not asked yet.
    mutable std::vector<int> m_heights;
    mutable int m_heightsWidth = -1;
    bool m_keepHeights = false;
};
