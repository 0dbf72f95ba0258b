#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The category rules of the stock pages, over any row with a typeName and
// a categoryName.
namespace CategoryGroups {

inline const QString all = QStringLiteral("Бүгд");

// "Бүгд", then each distinct category name in the order it first appears.
template <class Row>
QStringList types(const QList<Row>& rows)
{
    QStringList names { all };
    for (const Row& row : rows)
        if (!names.contains(row.categoryName))
            names.append(row.categoryName);
    return names;
}

// The rows of a flat list that the selected category keeps.
template <class Row>
QList<Row> filtered(const QList<Row>& rows, const QString& category)
{
    if (category == all)
        return rows;
    QList<Row> kept;
    for (const Row& row : rows)
        if (row.categoryName == category)
            kept.append(row);
    return kept;
}

}

// The rows of one type and category, in their order.
template <class Row>
struct CategoryGroup
{
    QString typeName;
    QString categoryName;
    QList<Row> items;
};

namespace CategoryGroups {

// Groups in the order of their first row; with a category other than
// "Бүгд" only the groups of that category stay.
template <class Row>
QList<CategoryGroup<Row>> grouped(const QList<Row>& rows, const QString& category)
{
    QList<CategoryGroup<Row>> groups;
    for (const Row& row : rows) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const CategoryGroup<Row>& g) {
            return g.typeName == row.typeName && g.categoryName == row.categoryName;
        });
        if (group == groups.end()) {
            groups.append(CategoryGroup<Row> {row.typeName, row.categoryName, {}});
            group = std::prev(groups.end());
        }
        group->items.append(row);
    }
    if (category != all)
        groups.removeIf([&](const CategoryGroup<Row>& g) { return g.categoryName != category; });
    return groups;
}

}
