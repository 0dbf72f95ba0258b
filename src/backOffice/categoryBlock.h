#pragma once

#include "core/styles.h"

#include <QWidget>
#include <functional>

class MyText;
class QComboBox;
class QVBoxLayout;

// One category of a grouped stock page: the category's name, its rows in
// one rounded block with a line under every row but the last, and the
// footer "НИЙТ: n".
class CategoryBlock : public QWidget
{
    Q_OBJECT
public:
    // row makes the row of an index with its corners and bottom line.
    using RowMaker = std::function<QWidget*(int index, const Corners& corners, bool divider)>;

    // headingTrailing, when given, stands at the right of the heading.
    CategoryBlock(const QString& categoryName, int count, const RowMaker& row, QWidget* headingTrailing = nullptr, QWidget* parent = nullptr);
    // A block round rows made elsewhere: body holds them, count of them show.
    CategoryBlock(const QString& categoryName, QWidget* body, int count, QWidget* headingTrailing = nullptr, QWidget* parent = nullptr);

    static QString footerText(int count);
    void setCount(int count);

    // The category drop-down above the blocks, and its redraw with the
    // categories and the one chosen.
    static QComboBox* categoryChoice(std::function<void(const QString&)> onChoose);
    static void showCategories(QComboBox* choice, const QStringList& types, const QString& chosen);

private:
    // The heading over the rows to come.
    QVBoxLayout* frame(const QString& categoryName, QWidget* headingTrailing);
    void addFooter(QVBoxLayout* column, int count);

    MyText* m_footer = nullptr;
};
