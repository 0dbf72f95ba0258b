#pragma once

#include "models/restaurantMenu.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class StockFrame;

// The hub's "Цэсний тохиргоо": the menu group by group; a tap on a product
// card switches the product on or off, a long press on a group chip
// switches every product of the group.
class ManageMenuItem : public QWidget
{
    Q_OBJECT
public:
    explicit ManageMenuItem(QWidget* parent = nullptr);

    RestaurantMenu& menu() { return m_menu; }
    QString footerText() const;

    QCoro::Task<void> _refresh();
    void selectGroup(const QString& id);
    QCoro::Task<void> switchItem(QString id);
    QCoro::Task<void> switchGroup(QString id);

private:
    void redraw();
    QWidget* groups();
    QWidget* items();

    RestaurantMenu m_menu;
    StockFrame* m_frame;
    QWidget* m_page;
    QWidget* m_content = nullptr;
};
