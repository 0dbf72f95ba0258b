#pragma once

#include "core/cornerRadii.h"

#include <QList>
#include <QVBoxLayout>
#include <QWidget>

// Rows of one rounded group, a line under every row but the last;
// makeRow(item, corners, divider) makes each row.
template <class Item, class Maker>
QWidget* tileGroup(const QList<Item>& items, Maker makeRow)
{
    auto* group = new QWidget;
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(0);
    const int count = int(items.size());
    for (int i = 0; i < count; ++i)
        column->addWidget(makeRow(items.at(i), Utils::settingListTileCorners(count, i), i < count - 1));
    return group;
}
