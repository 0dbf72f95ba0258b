/*
 * Builds the list and detail pages for one invoice type and swaps them inside a StockFrame. The
 * constructor builds the list page once, with the date range filter, a rows slot and a trailing
 * stretch, and asks for a load after the first frame. _refresh fetches the range's invoices of
 * m_type and rebuilds only the rows group. Tapping a row copies that invoice into m_selected and
 * builds a fresh detail page. Going back shows the kept list page without reloading, and m_page
 * records which page is up.
 */
#include "invoice/invoicePane.h"

#include "backOffice/dateRangeFilter.h"
#include "backOffice/stockFrame.h"
#include "components/firstFrame.h"
#include "components/mySliverAppBar.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/tileGroup.h"
#include "core/cornerRadii.h"
#include "core/formats.h"
#include "models/branch.h"

#include <QVBoxLayout>

// The frame and the range filter both get _refresh as their reload callback, so either of them can
// start a new fetch of the list.
InvoicePane::InvoicePane(InvoiceType type, const QString& title, const QString& className, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
    , m_frame(new StockFrame([this] { return _refresh(); }))
    , m_range(new DateRangeFilter([this] { return _refresh(); }))
    , m_listBar(new MySliverAppBar(title))
    , m_list(new QWidget)
{
    setObjectName(className);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_frame);
    auto* list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 8, 0, 0);
    list->setSpacing(8);
    auto* range = new QWidget;
    auto* rangeRow = new QVBoxLayout(range);
    rangeRow->setContentsMargins(16, 0, 16, 0);
    rangeRow->addWidget(m_range);
    list->addWidget(range);
    list->addStretch();
    // The first draw runs while m_invoices is still empty, which puts an empty rows group in its
    // slot before any data arrives.
    redrawRows();
    m_frame->showPage(m_listBar, m_list);
    // The load waits for the first frame so that the empty list page can appear before the request
    // goes out.
    loadAfterFirstFrame(this, [this] { return _refresh(); });
}

QCoro::Task<void> InvoicePane::_refresh()
{
    // The pane can be destroyed while the request is pending, so the guard is checked before any
    // member is touched.
    QPointer<InvoicePane> self(this);
    const MyResult reply = co_await Invoice::requestItems(m_range->startText(), m_range->endText(), m_type);
    if (!self)
        co_return;
    // A reply with no records, or one that fails to parse, leaves the old invoices and rows in
    // place.
    if (reply.hasRecords()) {
        if (std::optional<QList<Invoice>> invoices = reply.dataToInvoices()) {
            m_invoices = std::move(*invoices);
            redrawRows();
        }
    }
    // The branch is loaded even when the invoice reply had no records, but only while the pane
    // still exists.
    co_await Branch::loadBranchWhenMissing();
}

void InvoicePane::redrawRows()
{
    // The previous group is only scheduled for deletion, so each redraw leaves a single current
    // rows group.
    if (m_rows)
        m_rows->deleteLater();
    m_rows = tileGroup(m_invoices, [this](const Invoice& invoice, const Corners& corners, bool divider) {
        // The invoice is captured by value, so a tap still opens the right invoice after
        // m_invoices is replaced.
        return new SettingsRightSideListTile(invoice.code, datetimeFormatteryyyyMdHms.format(invoice.date), invoice.note,
            [this, invoice] { showDetail(invoice); }, false, corners, divider, true);
    });
    m_rows->setObjectName(QStringLiteral("invoices"));
    // Index 1 sits right after the range filter's widget at index 0, which keeps the rows above
    // the trailing stretch.
    static_cast<QVBoxLayout*>(m_list->layout())->insertWidget(1, m_rows);
}

void InvoicePane::showDetail(const Invoice& invoice)
{
    m_selected = invoice;
    m_page = Page::detail;
    // Widgets left from an earlier detail visit are scheduled for deletion before the new ones are
    // built.
    for (QWidget* old : {m_detailBar, m_detail})
        if (old)
            old->deleteLater();
    m_detailBar = new MySliverAppBar(invoice.code, MySliverAppBarOptions {.onBackButtonTap = [this] { showList(); }, .showBackButton = true});
    m_detail = buildDetail();
    m_frame->showPage(m_detailBar, m_detail);
}

void InvoicePane::showList()
{
    m_page = Page::list;
    m_frame->showPage(m_listBar, m_list);
}

QWidget* InvoicePane::buildDetail() const
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("detail"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(16, 0, 16, 0);
    const TextStyle headingLook {.weight = 500, .size = 14, .color = Styles::muted};
    auto* date = new MyText(datetimeFormatter.format(m_selected.date).toUpper(), headingLook);
    date->setObjectName(QStringLiteral("date"));
    auto* note = new MyText(m_selected.note.toUpper(), TextStyle {.weight = 500, .size = 14, .color = Styles::muted, .alignment = Qt::AlignRight});
    note->setObjectName(QStringLiteral("note"));
    row->addWidget(date);
    row->addWidget(note, 1);
    column->addWidget(heading);
    // A line's title falls back from the material item name to the material name, and then to
    // empty text.
    column->addWidget(tileGroup(m_selected.items, [](const InvoiceItem& line, const Corners& corners, bool divider) {
        return new SettingsRightSideListTile(line.materialItemName.value_or(line.materialName.value_or(QString())), QString(),
            line.quantityText(), {}, false, corners, divider, false);
    }));
    column->addStretch();
    return page;
}
