#pragma once

#include "models/invoiceBalance.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QComboBox;
class MyText;
class StockFrame;
class ToggleSwitch;

// The hub's "Үлдэгдэл": the branch's stock grouped by type and category,
// by measure or by piece, and the booking of the sales' material use.
class InvoiceBalanceWidget : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceBalanceWidget(QWidget* parent = nullptr);

    const QList<InvoiceBalance>& rows() const { return m_rows; }
    bool byPiece() const { return m_byPiece; }
    const QString& category() const { return m_category; }
    QStringList types() const { return CategoryGroups::types(m_rows); }
    QList<InvoiceBalanceCategory> grouped() const { return CategoryGroups::grouped(m_rows, m_category); }

    QCoro::Task<void> _refresh();
    QCoro::Task<void> switchByPiece(bool byPiece);
    QCoro::Task<void> spendMaterials();
    void chooseCategory(const QString& category);

private:
    void redraw();

    QList<InvoiceBalance> m_rows;
    bool m_byPiece = false;
    QString m_category = CategoryGroups::all;
    StockFrame* m_frame;
    QComboBox* m_categories;
    MyText* m_byPieceText;
    ToggleSwitch* m_switch;
    QWidget* m_page;
    QWidget* m_groups = nullptr;
};
