/*
 * Renders the stock pages into PNG files, once for each gallery language. Each render uses one
 * StockFixture. The count page and its history come first, then the two sales reports, then the
 * loss list, picker, new loss and samples. Each helper pops or closes what it opened, so the next
 * one starts from a clean navigator. The test checks only that the count picture was written.
 */
#include "backOffice/decimalField.h"
#include "backOffice/materialPicker.h"
#include "components/kitGallery.h"
#include "components/mySliverAppBar.h"
#include "crm/renderFolder.h"
#include "invoice/inventoryWidget.h"
#include "invoice/invoiceLossWidget.h"
#include "invoice/reportBranchSalePaymentsWidget.h"
#include "invoice/reportBranchSaleProductsWidget.h"
#include "invoice/stockFixture.h"
#include "testRegistry.h"
#include "backOffice/inventoryDialog.h"

#include <QFileInfo>
#include <QTest>

// Pictures of the stock pages, each readable by assistive technology, in
// the build folder's stock-renders/.
class TestStockRenders : public QObject
{
    Q_OBJECT

    RenderFolder folder;

    // Saving takes the navigator, so each picture holds the whole window stack with any dialog.
    void save(const StockFixture& f, const QString& name) { folder.save(f.window.navigator.get(), name); }

    void renderCount(StockFixture& f)
    {
        auto* pane = f.show(new InventoryWidget);
        // Counts are typed only after all seven items have loaded.
        QTRY_VERIFY(pane->current().items && pane->current().items->size() == 7);
        StockFixture::type(pane->countField(0)->editor(), QStringLiteral("26"));
        StockFixture::type(pane->countField(1)->editor(), QStringLiteral("12.5"));
        StockFixture::type(pane->countField(2)->editor(), QStringLiteral("7"));
        save(f, QStringLiteral("stock-count"));
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("history")));
        QTRY_VERIFY(f.window.find<InventoryDialog>(QStringLiteral("InventoryDialog")));
        save(f, QStringLiteral("stock-count-history"));
        // The history dialog is closed and the page popped so that the reports open on an empty
        // stack.
        f.closeDialogs();
        f.window.navigator->pop();
    }

    void renderReports(StockFixture& f)
    {
        f.show(new ReportBranchSaleProductsWidget);
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/member/sale/products")), 1);
        // Each report waits for its one request and for overlays to clear, so the picture shows
        // loaded data.
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        save(f, QStringLiteral("sold-products"));
        f.window.navigator->pop();
        f.show(new ReportBranchSalePaymentsWidget);
        QTRY_COMPARE(f.api.count(QStringLiteral("branch/member/sale/payments")), 1);
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        save(f, QStringLiteral("sales-income"));
        f.window.navigator->pop();
    }

    void renderLoss(StockFixture& f)
    {
        auto* pane = f.show(new InvoiceLossWidget);
        QTRY_COMPARE(pane->invoices().size(), 2);
        save(f, QStringLiteral("losses"));
        pane->openNew();
        QCoro::Task<void> picked = pane->pickMaterials();
        finish(picked);
        // Picking rows 0, 2 and 5 gives the new loss three lines, and two of them get quantities
        // after going back.
        for (int i : {0, 2, 5})
            pane->picker()->setSelected(i, true);
        save(f, QStringLiteral("loss-picker"));
        f.window.tap(pane->picker()->appBar()->backButton());
        StockFixture::type(pane->quantityField(0)->editor(), QStringLiteral("1.5"));
        StockFixture::type(pane->quantityField(2)->editor(), QStringLiteral("3"));
        save(f, QStringLiteral("new-loss"));
        // The samples are opened from the orders page, and one is deselected before saving.
        pane->setPage(InvoiceLossWidget::orders);
        QCoro::Task<void> samples = pane->openSamples();
        finish(samples);
        pane->setSampleSelected(1, false);
        save(f, QStringLiteral("samples"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        folder.out.setPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../stock-renders"));
        QVERIFY(folder.make());
    }

    // Languages change from row to row, so mn is restored for the suites that follow.
    void cleanupTestCase() { Lang::instance().setLanguage(QStringLiteral("mn")); }

    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        StockFixture f;
        Lang::instance().setLanguage(language);
        renderCount(f);
        renderReports(f);
        renderLoss(f);
        // More than 1000 bytes shows the count picture was written with content for this language.
        QVERIFY(QFileInfo(folder.out.filePath(QStringLiteral("stock-count-%1.png").arg(language))).size() > 1000);
    }
};

KELVARO_TEST(TestStockRenders)
#include "tst_stockRenders.moc"
