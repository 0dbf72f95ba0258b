#pragma once

#include "models/branch.h"

#include <QHash>
#include <QWidget>
#include <qcoro/qcorotask.h>

class StockFrame;

// The hub's "Салбарын тохиргоо": the current branch as one card of rows; its
// four hours and its pick-up switch are saved at once, and a discount right
// can be made. A failed save puts the previous value back unless a later
// save changed that field; only the reply of the latest save is applied.
class BranchInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BranchInfoWidget(QWidget* parent = nullptr);

    QCoro::Task<void> _refresh();
    // The rows shown: 12, or 6 for salary type 1.
    QWidget* card() const { return m_card; }
    QCoro::Task<void> createVoucher();

private:
    template <class T>
    QCoro::Task<void> save(T Branch::* field, T value, const char* name);
    void setHour(Branch::Hour Branch::* field, std::chrono::microseconds hour, const char* name);
    void redraw();
    QWidget* buildCard();

    StockFrame* m_frame;
    QWidget* m_page;
    QWidget* m_card = nullptr;
    int m_saves = 0;
    // The latest save that changed each field.
    QHash<QString, int> m_fieldSave;
};
