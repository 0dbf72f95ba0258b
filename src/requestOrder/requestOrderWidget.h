/*
 * Declares a paged widget whose m_page holds one of the six Page values, with the orders,
 * branches, selected order and materials it shows held as plain members. Per-row text fields are
 * kept in QPointer vectors, and the asynchronous actions are declared as QCoro tasks. The public
 * getters return references to the stored lists, or the stored pointers, without copying. Most
 * build* helpers return a freshly made QWidget.
 */
#pragma once

#include "backOffice/stockPage.h"
#include "models/branch.h"
#include "models/branchMaterialItem.h"
#include "models/requestOrder.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <vector>

class DateRangeFilter;
class MaterialPicker;
class MyIconButton;
class MyText;
class MyTextField;
class QComboBox;
class StockFrame;

// The hub's "Захиалга": the request orders of a date range and branch, a
// new order with its material picker, and an order's detail with its
// giving and receiving, one page at a time in the stock panes' frame.
class RequestOrderWidget : public QWidget
{
    Q_OBJECT
public:
    // The values run 0 to 5, and m_page starts at orders (0).
    enum Page { orders = 0, newOrder = 1, items = 2, detail = 3, give = 4, receive = 5 };

    explicit RequestOrderWidget(QWidget* parent = nullptr);

    int page() const { return m_page; }
    const QList<RequestOrder>& ordersList() const { return m_orders; }
    const QList<Branch>& branches() const { return m_branches; }
    const RequestOrder& selectedOrder() const { return m_selected; }
    const QList<BranchMaterialItem>& materials() const { return m_materials; }
    bool autoQuantity() const { return m_autoQty; }
    DateRangeFilter* rangeFilter() const { return m_range; }
    QComboBox* branchFilter() const { return m_branchBox; }
    MaterialPicker* picker() const { return m_picker; }
    StockFrame* frame() const { return m_frame; }

    // The selected, searched materials that page 1 lists.
    QList<BranchMaterialItem> _materialItems() const;
    QString hintText(int index) const;
    double totalPrice() const;
    double totalSum() const;
    // Static, so it works only on the item it is given and never on the widget's own state.
    static void setValidate(RequestOrderItem& item);

    QCoro::Task<void> _refresh();
    void chooseBranch(int index);
    void openNew();
    void openOrder(int index);
    void setPage(int page);

    QCoro::Task<void> pickMaterials();
    QCoro::Task<void> switchAutoQuantity(bool on);
    QCoro::Task<void> removeMaterial(int index);
    QCoro::Task<void> leaveNew();
    QCoro::Task<void> saveNew();
    QCoro::Task<void> askGive();
    QCoro::Task<void> askReceive();
    QCoro::Task<void> editPrice(int index);
    QCoro::Task<void> saveInvoice(bool receiving);

protected:
    // Receives events only from objects on which this widget has been installed as an event
    // filter.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Holds one receive row's price and quantity fields. Each QPointer reads as null once its
    // field is destroyed, so a stale entry can be tested before use.
    struct ReceiveFields
    {
        QPointer<MyTextField> price;
        QPointer<MyTextField> qty;
    };

    void redraw();
    // Whether no listed material lacks a quantity: the save icon's state.
    bool isNewComplete() const;
    void parkKept();
    QWidget* buildPage();
    void showBranches();
    QWidget* buildOrders();
    QWidget* buildNew();
    QWidget* buildDetail();
    QWidget* buildOut();
    QWidget* buildIn();
    QWidget* appBar();
    QWidget* materialRow(int index, int count, int position);
    QWidget* giveRow(int index, int count);
    QWidget* receiveRow(int index, int count);
    MyTextField* quantityField(int index);
    void typeQuantity(int index, const QString& text);
    void typeReceived(int index, const QString& text);
    void typePrice(int index, const QString& text);
    QString receiveFooterText() const;
    void resetMaterialFields();

    int m_page = orders;
    QList<RequestOrder> m_orders;
    QList<Branch> m_branches;
    std::optional<Branch> m_filterBranch;
    RequestOrder m_selected;
    QList<BranchMaterialItem> m_materials;
    // Like the two vectors below, each entry turns null when its field is destroyed rather than
    // dangling.
    std::vector<QPointer<MyTextField>> m_quantityFields;
    std::vector<QPointer<MyTextField>> m_giveFields;
    std::vector<ReceiveFields> m_receiveFields;
    bool m_autoQty = false;
    bool m_redrawing = false;
    // Raw pointers with no initializer here, so they must be assigned before use, unlike
    // m_receiveFooter, which starts as nullptr.
    StockFrame* m_frame;
    QWidget* m_park;
    QComboBox* m_branchBox;
    DateRangeFilter* m_range;
    MaterialPicker* m_picker;
    MyTextField* m_search;
    MyTextField* m_note;
    MyText* m_receiveFooter = nullptr;
    QPointer<MyIconButton> m_saveIcon;
    StockPage::ShownPage m_shown;
};
