#pragma once

#include "core/styles.h"
#include "models/branchMaterialItem.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class MyTextField;
class QComboBox;
class StockFrame;

// The hub's "Материалын тохиргоо": every material of the branch with its day
// count and daily average, grouped by type and category. Each accepted
// keystroke stores the figure in the item and sends both figures; the
// item's calls go out in order, each after the reply to the one before.
class MaterialSettings : public QWidget
{
    Q_OBJECT
public:
    explicit MaterialSettings(QWidget* parent = nullptr);

    const QList<BranchMaterialItem>& items() const { return m_items; }
    const QString& category() const { return m_category; }
    QStringList types() const { return CategoryGroups::types(m_items); }
    QList<BranchMaterialItemGrouped> grouped() const { return CategoryGroups::grouped(m_items, m_category); }

    QCoro::Task<void> _refresh();
    void chooseCategory(const QString& category);
    // The two editors of the item at index.
    MyTextField* dayCountField(int index) const { return m_editors.at(index).dayCount; }
    MyTextField* dayAvgField(int index) const { return m_editors.at(index).dayAvg; }

    // The first text of an editor: empty for 0, else "#,###.##" without commas.
    static QString firstText(double figure);

private:
    struct Editors
    {
        MyTextField* dayCount;
        MyTextField* dayAvg;
    };

    void dayCountChanged(int index, const QString& text);
    void dayAvgChanged(int index, const QString& text);
    void send(int index);
    void redraw();
    void showBlocks();
    QWidget* row(int index, const Corners& corners, bool divider);

    QList<BranchMaterialItem> m_items;
    QList<Editors> m_editors;
    QString m_category = CategoryGroups::all;
    StockFrame* m_frame;
    QComboBox* m_categories;
    QWidget* m_page;
    QWidget* m_groups = nullptr;
};
