/*
 * Stacks the given rows in one column with no spacing between them, each aligned to the left,
 * inside the given outer margin.
 */
#include "components/defaultTileGrouped.h"

#include <QVBoxLayout>

DefaultTileGrouped::DefaultTileGrouped(const QList<QWidget*>& rows, const QMargins& margin, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margin);
    column->setSpacing(0);
    for (QWidget* row : rows)
        column->addWidget(row, 0, Qt::AlignLeft);
}
