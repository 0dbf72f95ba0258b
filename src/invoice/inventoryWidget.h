#pragma once

#include "core/categoryGroups.h"
#include "models/inventory.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <vector>

class CategoryBlock;
class DecimalField;
class FieldRow;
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
    DecimalField* countField(int line) const;
    MyText* gapText(int line) const;

    // Makes count the current count, shown whole.
    void setCount(Inventory count);

    QCoro::Task<void> _refresh();
    QCoro::Task<void> switchByPiece(bool byPiece);
    QCoro::Task<void> startNew();
    QCoro::Task<void> save();
    QCoro::Task<void> openHistory();
    void chooseCategory(const QString& category);
    void setSearchText(const QString& text);

    static QColor gapColor(double gap);

private:
    struct LineViews
    {
        QPointer<FieldRow> row;
        QPointer<DecimalField> field;
        QPointer<MyText> gap;
        int group = 0;
        bool shown = true;
    };
    // The rows of one type and category, in a box made once per count; a
    // block stands round it while any of its rows shows.
    struct GroupViews
    {
        QString categoryName;
        QPointer<QWidget> rows;
        QPointer<CategoryBlock> block;
        int shown = 0;
    };

    QWidget* buildControls();
    // The line's row in its group's box.
    void makeRow(int line);
    void rebuildLines();
    void redraw();
    // Shows the rows the search and category keep, each group in the order
    // of its first row shown; moves no row.
    void placeLines();
    void layOutAgain(const std::vector<char>& toggled);
    void showBlocks(const QList<int>& order);
    void showLine(int line);
    void setQuantity(int line, double qty);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Inventory m_count;
    QString m_searchText;
    bool m_byPiece = false;
    QString m_category = CategoryGroups::all;
    std::vector<LineViews> m_views;
    std::vector<GroupViews> m_groups;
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
