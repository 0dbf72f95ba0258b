#pragma once

#include <QMargins>
#include <QWidget>

// Rows one under another inside an outer margin.
class DefaultTileGrouped : public QWidget
{
    Q_OBJECT
public:
    DefaultTileGrouped(const QList<QWidget*>& rows, const QMargins& margin, QWidget* parent = nullptr);
};
