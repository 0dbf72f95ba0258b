#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

// A column of rows of which only those in view exist as widgets: a row
// scrolling in is taken from its owner, one scrolling out is given back
// to be reused, unless the keyboard focus is in it. Its height is the sum
// of the rows' heights, so a scroll view round it scrolls the whole column.
class LazyRows : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        // A widget that shows item; it may be one given back before.
        std::function<QWidget*(int item)> take;
        // The widget no longer shows item.
        std::function<void(QWidget* row, int item)> give;
        // The height of item's row at width.
        std::function<int(int item, int width)> height;
        // The row of item is at position of count rows.
        std::function<void(QWidget* row, int count, int position)> place;
    };

    explicit LazyRows(Hooks hooks, QWidget* parent = nullptr);

    // The items shown, in their order.
    void setItems(std::vector<int> items);
    // The heights changed: every row is measured again.
    void remeasure();
    // The row of item when it is in view, else nullptr.
    QWidget* rowOf(int item) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The part of this column its ancestors leave in view.
    QRect seenRect() const;
    void measure(int width);
    // Makes the rows in view, gives back those out of it, places all.
    void fill();
    // changed: a row came or went.
    void keepOrder(std::vector<std::pair<int, QWidget*>> placed, bool changed);
    void watchAncestors();
    bool keeps(QWidget* row) const;

    Hooks m_hooks;
    std::vector<int> m_items;
    // The top of each item's row and, last, the column's height.
    std::vector<int> m_tops;
    int m_measuredWidth = -1;
    QHash<int, QWidget*> m_rows;
    std::vector<QPointer<QWidget>> m_watched;
};
