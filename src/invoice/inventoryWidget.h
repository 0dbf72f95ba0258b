#pragma once

#include "core/categoryGroups.h"
#include "models/inventory.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <vector>

class CategoryBlock;
class CountLineRow;
class DecimalField;
class LazyRows;
class MyIconButton;
class MySliverAppBar;
class MyText;
class MyTextField;
class QComboBox;
class StockFrame;
class ToggleSwitch;

// The hub's "Тооллого": a count of the branch's stock against its
// balances, line by line with the gap, saved and reopened from the history.
class InventoryWidget : public QWidget
{
    Q_OBJECT
public:
    // A shown line: its names for the grouping and its place in the count.
    struct LineRef
    {
        QString typeName;
        QString categoryName;
        int index = 0;
    };

    explicit InventoryWidget(QWidget* parent = nullptr);

    const Inventory& current() const { return m_count; }
    bool byPiece() const { return m_byPiece; }
    const QString& category() const { return m_category; }
    const QString& searchText() const { return m_searchText; }
    QStringList types() const;
    QList<CategoryGroup<LineRef>> grouped() const;
    // The count field and the gap of a line in view, else nullptr.
    DecimalField* countField(int line) const;
    MyText* gapText(int line) const;

    // Makes count the current count, shown whole.
    void setCount(Inventory count);

    QCoro::Task<void> _refresh();
    // The pull's reload: one that would drop typed counts asks first.
    QCoro::Task<void> pullToRefresh();
    QCoro::Task<void> switchByPiece(bool byPiece);
    QCoro::Task<void> startNew();
    QCoro::Task<void> save();
    QCoro::Task<void> openHistory();
    void chooseCategory(const QString& category);
    void setSearchText(const QString& text);

    static QColor gapColor(double gap);

private:
    // The lines of one type and category in a column that makes the rows in
    // view only; a block stands round it while any of its lines shows.
    struct GroupViews
    {
        QString categoryName;
        QPointer<LazyRows> rows;
        QPointer<CategoryBlock> block;
        std::vector<int> lines;
        std::vector<int> shown;
    };

    QWidget* buildControls();
    LazyRows* makeGroup();
    CountLineRow* row(int line) const;
    CountLineRow* takeRow(int line);
    void giveRow(QWidget* row, int line);
    int rowHeight(int line, int width);
    void rebuildLines();
    void redraw();
    // Shows the rows the search and category keep, each group in the order
    // of its first row shown; moves no row.
    void placeLines();
    void showBlocks(const QList<int>& order);
    void setQuantity(int line, double qty);
    // A quantity differs from the one its line was loaded with.
    bool hasTypedCounts() const;
    // True when nothing typed is lost by a reload, or the user lets it go.
    QCoro::Task<bool> mayDropTypedCounts();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Inventory m_count;
    QString m_searchText;
    bool m_byPiece = false;
    QString m_category = CategoryGroups::all;
    std::vector<GroupViews> m_groups;
    std::vector<int> m_groupOf;
    // What each line's field holds while its row is out of view.
    std::vector<QString> m_typed;
    // Each line's quantity as it was loaded.
    std::vector<double> m_loaded;
    std::vector<double> m_nameWidths;
    std::vector<CountLineRow*> m_spareRows;
    CountLineRow* m_measure = nullptr;
    int m_measuredWidth = -1;
    int m_nameRoom = 0;
    int m_oneLineHeight = 0;
    StockFrame* m_frame;
    QWidget* m_park;
    MySliverAppBar* m_bar;
    MyIconButton* m_save;
    QComboBox* m_categories;
    MyTextField* m_search;
    MyText* m_byPieceText;
    ToggleSwitch* m_switch;
    QWidget* m_byPieceRow;
    QWidget* m_newButton;
    QWidget* m_page;
    QWidget* m_sections;
};
