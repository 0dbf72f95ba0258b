/*
 * Walks the request-order pane inside CrmWidget through the orders list, picker, new order, detail
 * and receive states, saving a capture of the navigator at each. The whole walk runs once per
 * language row from addGalleryLanguages. DemoBackOffice and DemoRequestOrders serve the data on
 * one FakeBackend. The orders reply is replaced so the first order shows both the give and receive
 * icons. cleanupTestCase puts back the language and branch because both are process-wide.
 */
#include "backOffice/materialPicker.h"
#include "components/accessibleTree.h"
#include "components/kitFixture.h"
#include "components/kitGallery.h"
#include "components/myTextField.h"
#include "core/buildSettings.h"
#include "crm/crmDrawer.h"
#include "crm/crmWidget.h"
#include "crm/renderFolder.h"
#include "fakes/demoBackOffice.h"
#include "fakes/demoRequestOrders.h"
#include "fakes/fakeBackend.h"
#include "models/branch.h"
#include "requestOrder/requestOrderWidget.h"
#include "testRegistry.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Renders the pages of "Захиалга" against the demo data, in Mongolian and
// in English, to PNG files under the build folder's request-order-renders/;
// each state shown must be readable by assistive technology.
class TestRequestOrderRenders : public QObject
{
    Q_OBJECT

    RenderFolder folder { QStringLiteral("request-order-renders") };

    void save(QWidget* widget, const QString& name) { folder.save(widget, name); }

private Q_SLOTS:
    // Without the output folder no capture could be saved, so the whole class stops.
    void initTestCase() { QVERIFY(folder.make()); }

    // Language and branch are global, so later classes start again from Mongolian and no branch.
    void cleanupTestCase()
    {
        Lang::instance().setLanguage(QStringLiteral("mn"));
        Utils::branch = Branch {};
    }

    void renders_data() { addGalleryLanguages(); }

    void renders()
    {
        QFETCH(QString, language);
        FakeBackend api;
        QVERIFY(serveDemoBranch(api));
        DemoBackOffice backOffice(api);
        DemoRequestOrders demo(api);
        // The first order also holds a line the branch supplies and has not given.
        Json orders = DemoRequestOrders::orders(QDateTime::currentDateTime());
        orders[0]["items"][1]["supplierId"] = DemoRequestOrders::demoBranchId;
        orders[0]["items"][1]["giveQty"] = 0.0;
        orders[1]["items"][0]["giveQty"] = 4.0;
        api.replace("GET", QStringLiteral("requestOrders"), FakeResponse::envelope(orders));
        // Clearing the branch lets the wait below tell when CrmWidget has loaded it.
        Utils::branch = Branch {};
        KitWindow window(1280, 800);
        Lang::instance().setLanguage(language);
        auto* hub = new CrmWidget;
        // The push's task is held, not awaited; the hub stays shown until the pop at the end.
        QCoro::Task<Navigator::Result> shown = window.navigator->push(hub);
        Q_UNUSED(shown);
        QTRY_VERIFY(Utils::branch.name);
        window.tap(hub->drawer()->findChild<QWidget*>(QStringLiteral("RequestOrderWidget")));
        auto* pane = qobject_cast<RequestOrderWidget*>(hub->page());
        QVERIFY(pane);
        QTRY_COMPARE(pane->branches().size(), 3);
        // The first order's alert must show in the list capture.
        QVERIFY(pane->ordersList().first().isShowAlert());
        save(window.navigator.get(), QStringLiteral("orders"));

        pane->openNew();
        QCoro::waitFor(pane->pickMaterials());
        QTRY_COMPARE(pane->page(), int(RequestOrderWidget::items));
        pane->picker()->setAutoSelect(true);
        save(window.navigator.get(), QStringLiteral("picker"));
        pane->picker()->leave();
        // The switch asks first; the task waits on the answer given by tapping yes.
        QCoro::Task<void> ask = pane->switchAutoQuantity(true);
        window.tap(window.find<QWidget>(QStringLiteral("yes")));
        save(window.navigator.get(), QStringLiteral("new-order"));

        pane->setPage(RequestOrderWidget::orders);
        pane->openOrder(0);
        QVERIFY(pane->findChild<QWidget*>(QStringLiteral("giveIcon")));
        QVERIFY(pane->findChild<QWidget*>(QStringLiteral("receiveIcon")));
        save(window.navigator.get(), QStringLiteral("detail"));

        pane->setPage(RequestOrderWidget::receive);
        MyTextField* quantity = pane->findChild<MyTextField*>(QStringLiteral("receivedQuantity"));
        quantity->editor()->setFocus();
        // Typing 3 and leaving the field brings up a note, which the last capture records.
        QTest::keyClicks(quantity->editor(), QStringLiteral("3"));
        quantity->editor()->clearFocus();
        QTRY_VERIFY(window.find<QWidget>(QStringLiteral("note")));
        save(window.navigator.get(), QStringLiteral("receive-warning"));
        // The hub is popped and the window settled before the next language row.
        window.navigator->pop();
        KitWindow::settle();
    }
};

KELVARO_TEST(TestRequestOrderRenders)
#include "tst_requestOrderRenders.moc"
