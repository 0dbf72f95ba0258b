#pragma once

#include "backOffice/stockPage.h"
#include "models/branchMaterialItem.h"
#include "models/invoice.h"
#include "models/masterSample.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>
#include <vector>

class DateRangeFilter;
class DecimalField;
class MaterialPicker;
class MyTextField;
class StockFrame;

// The hub's "Хорогдол": the losses of a date range, a new loss from the
// branch's materials, a loss's detail with its delete, and the write-off
// of product samples, one page at a time in the stock panes' frame.
class InvoiceLossWidget : public QWidget
{
    Q_OBJECT
public:
    enum Page { orders = 0, newLoss = 1, items = 2, detail = 3, samples = 4 };

    explicit InvoiceLossWidget(QWidget* parent = nullptr);

    int page() const { return m_page; }
    const QList<Invoice>& invoices() const { return m_invoices; }
    const QList<BranchMaterialItem>& materials() const { return m_materials; }
    const QList<MasterSample>& sampleList() const { return m_samples; }
    const Invoice& selectedInvoice() const { return m_selected; }
    bool staffMeal() const { return m_foodA; }
    DateRangeFilter* rangeFilter() const { return m_range; }
    MaterialPicker* picker() const { return m_picker; }
    MyTextField* noteField() const { return m_note; }
    StockFrame* frame() const { return m_frame; }
    // The quantity field of a listed material, made when its row is shown.
    DecimalField* quantityField(int material) const;

    // The selected materials whose name holds the search text.
    QList<BranchMaterialItem> _materialItems() const;
    bool canSave() const;

    QCoro::Task<void> _refresh();
    void setPage(int page);
    void openNew();
    void openInvoice(int index);
    void setStaffMeal(bool on);
    void setSampleSelected(int index, bool on);
    QCoro::Task<void> pickMaterials();
    QCoro::Task<void> saveLoss();
    QCoro::Task<void> removeLoss();
    QCoro::Task<void> openSamples();
    QCoro::Task<void> sendSamples();

private:
    void redraw();
    QWidget* buildPage();
    void dropQuantityFields();
    QWidget* appBar();
    QWidget* buildOrders();
    QWidget* buildNew();
    QWidget* buildDetail();
    QWidget* buildSamples();
    QWidget* materialRow(int index, int count, int position);
    DecimalField* makeQuantityField(int index);
    void focusNextField(int index);
    // After a save, delete or write-off: the list, reloaded, then message.
    QCoro::Task<void> backToList(QString message);

    int m_page = orders;
    QList<Invoice> m_invoices;
    QList<BranchMaterialItem> m_materials;
    QList<MasterSample> m_samples;
    Invoice m_selected;
    bool m_foodA = false;
    std::vector<QPointer<DecimalField>> m_quantityFields;
    StockFrame* m_frame;
    QWidget* m_park;
    DateRangeFilter* m_range;
    MaterialPicker* m_picker;
    MyTextField* m_note;
    StockPage::ShownPage m_shown;
};
