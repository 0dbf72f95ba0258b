/*
 * Drives the invoice loss pane against a fake API and a test window, and checks the requests it
 * makes, the pages it shows and the bodies it sends. LossFixture replaces the material list before
 * showing the pane and waits for the first invoices request. Its helpers wait for a visible tile
 * by title and tap it, find the visible app bar, and select every material before returning to the
 * new-loss page. Each test builds its own fixture, moves through pages by tapping, and types into
 * quantity fields. It answers confirmation dialogs, then compares the page, the shown message and
 * the recorded query or body.
 */
#include "backOffice/decimalField.h"
#include "backOffice/materialPicker.h"
#include "components/myIconButton.h"
#include "components/mySliverAppBar.h"
#include "components/nextButton.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "fakes/fixedClock.h"
#include "fakes/screenCheck.h"
#include "models/invoiceBalance.h"
#include "invoice/invoiceLossWidget.h"
#include "invoice/stockFixture.h"
#include "testRegistry.h"

#include <QTest>

// Only id, name, category and qty vary between rows; the "bm-" prefix keeps the row id apart from
// materialItemId, which is the id the saved body carries.
static Json lossMaterial(const char* id, const char* name, const char* category, double qty)
{
    return Json { { "id", std::string("bm-") + id }, { "branchId", "b" }, { "materialId", "m" }, { "materialItemId", id },
        { "name", name }, { "typeName", "Хуурай" }, { "categoryName", category }, { "supplierId", "s" }, { "supplierName", "S" },
        { "type", 1 }, { "categoryId", "c" }, { "price", 100.0 }, { "qty", qty }, { "size", 1.0 }, { "smallMeasure", 0 },
        { "bigMeasure", 0 }, { "dayCount", 1 }, { "dayAvg", 1.0 }, { "balance", 5.0 } };
}

static Json lossMaterials()
{
    // Two rows start at qty 0 and the third at 2.5, so after picking, field 0 shows empty text and
    // field 2 shows "2.5".
    return Json::array({ lossMaterial("a", "Гурил", "Хуурай хүнс", 0.0), lossMaterial("b", "Будаа", "Хуурай хүнс", 0.0),
        lossMaterial("c", "Сүү", "Сүү", 2.5) });
}

// Expected POST body of newLossSendsTheCountedRows: row a typed as 2, row b left out after "-1"
// was refused, and row c changed from 2.5 to 1.5. foodA is true after the staffMeal switch is
// tapped, type is 20 as in the invoices query, and the note is the typed one.
static const char* const threeRowsBody =
    R"({"requestOrderId":null,"foodA":true,"type":20,"note":"Хөлдсөн","items":[{"materialItemId":"a","qty":2.0},)"
    R"({"materialItemId":"c","qty":1.5}]})";

struct LossFixture : StockFixture
{
    InvoiceLossWidget* pane = nullptr;

    LossFixture()
    {
        // Replaced before the pane exists, so every material request it makes is answered with the
        // three rows above.
        api.replace("GET", QStringLiteral("branch/material/items"), FakeResponse::envelope(lossMaterials()));
        pane = show(new InvoiceLossWidget);
        // Tests start from the loaded order list: the pane has asked for invoices exactly once and
        // the window has settled.
        QTRY_COMPARE(api.count(QStringLiteral("invoices")), 1);
        KitWindow::settle();
    }

    // Taps the shown tile of that title, waiting a while for the page to show it.
    void tapTile(const QString& title) const { tap(*this, pane, title); }

    // Returns the first descendant tile that is visible relative to the page and holds a MyText
    // equal to the title. Returns nullptr while the list is loading or when the tile sits on a
    // hidden page.
    static SettingsRightSideListTile* shownTile(const QWidget* page, const QString& title)
    {
        for (SettingsRightSideListTile* tile : page->findChildren<SettingsRightSideListTile*>()) {
            const QList<MyText*> texts = tile->findChildren<MyText*>();
            const bool named = std::any_of(texts.cbegin(), texts.cend(), [&](const MyText* t) { return t->text() == title; });
            if (tile->isVisibleTo(page) && named)
                return tile;
        }
        return nullptr;
    }

    // Static so a test with a bare StockFixture and its own pane can use it. Polls for up to 5000
    // ms, settling each round; the wait's result is dropped because the second lookup and QVERIFY2
    // report a missing tile by its title.
    static void tap(const StockFixture& f, const QWidget* page, const QString& title)
    {
        static_cast<void>(QTest::qWaitFor([&] {
            KitWindow::settle();
            return shownTile(page, title) != nullptr;
        }, 5000));
        SettingsRightSideListTile* tile = shownTile(page, title);
        QVERIFY2(tile, qPrintable(title));
        f.window.tap(tile);
    }

    // Several bars can exist under the pane; only the one visible relative to it belongs to the
    // shown page.
    MySliverAppBar* shownBar() const
    {
        for (MySliverAppBar* bar : pane->findChildren<MySliverAppBar*>())
            if (bar->isVisibleTo(pane))
                return bar;
        return nullptr;
    }

    // The new loss with every material selected.
    void pickAll()
    {
        // Opens the new-loss page only when it is not already shown, so pickAll works from the
        // order list and after a test has tapped the tile itself.
        if (pane->page() != int(InvoiceLossWidget::newLoss))
            tapTile(QStringLiteral("Шинэ хорогдол бүртгэх"));
        tapTile(QStringLiteral("Бүтээгдэхүүн сонгох"));
        QTRY_COMPARE(pane->page(), int(InvoiceLossWidget::items));
        // No overlay may remain over the window before rows are selected and the back button is
        // tapped.
        QTRY_COMPARE(window.navigator->overlayCount(), 0);
        // Selects through the picker by index rather than by tapping switches; going back then
        // gives one quantity field per material.
        for (int i = 0; i < pane->materials().size(); ++i)
            pane->picker()->setSelected(i, true);
        window.tap(pane->picker()->appBar()->backButton());
        QCOMPARE(pane->page(), int(InvoiceLossWidget::newLoss));
    }

    MyIconButton* saveIcon() const { return pane->findChild<MyIconButton*>(QStringLiteral("saveLoss")); }
};

class TestInvoiceLoss : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The first query spans seven days before the fixed day up to the day after it, with type 20.
    // The footer shows a hint until data loads and then the total.
    void listOfTheLastWeek()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        LossFixture f;
        QCOMPARE(f.api.requests(QStringLiteral("invoices")).first().query, QStringLiteral("start=2024-03-03&end=2024-03-11&type=20"));
        QCOMPARE(f.pane->findChild<MyText*>(QStringLiteral("footer"))->text(),
            QStringLiteral("Захиалгын мэдээлэл харагдахгүй байвал дэлгэцээ доош чирж дахин ачааллана уу."));
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(DemoBackOffice::invoices(20, clock.at)));
        // _refresh is a coroutine; waitFor blocks until it finishes, so the footer can be read
        // right after.
        QCoro::waitFor(f.pane->_refresh());
        KitWindow::settle();
        QCOMPARE(f.pane->findChild<MyText*>(QStringLiteral("footer"))->text(), QStringLiteral("НИЙТ: 4 ЗАХИАЛГА"));
        // A closed connection on the next refresh must leave the four loaded invoices and no
        // overlay behind.
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::closed());
        QCoro::waitFor(f.pane->_refresh());
        QCOMPARE(f.pane->invoices().size(), 4);
        QCOMPARE(f.window.navigator->overlayCount(), 0);
    }

    void newLossSendsTheCountedRows()
    {
        LossFixture f;
        f.tapTile(QStringLiteral("Шинэ хорогдол бүртгэх"));
        // With nothing picked, saving is allowed and no quantity field exists; after pickAll, with
        // rows at 0, 0 and 2.5, saving is not allowed.
        QVERIFY(f.saveIcon()->isActive());
        QCOMPARE(f.pane->findChildren<DecimalField*>().size(), 0);
        f.pickAll();
        QCOMPARE(f.api.requests(QStringLiteral("branch/material/items")).first().query, QStringLiteral("balanced=false&filter=0"));
        QCOMPARE(f.pane->quantityField(0)->text(), QString());
        QCOMPARE(f.pane->quantityField(2)->text(), QStringLiteral("2.5"));
        QVERIFY(!f.saveIcon()->isActive());
        StockFixture::type(f.pane->quantityField(0)->editor(), QStringLiteral("2"));
        // "-1" raises the numeric-only message, and that row's qty is not sent, since
        // threeRowsBody holds only a and c.
        StockFixture::type(f.pane->quantityField(1)->editor(), QStringLiteral("-1"));
        QCOMPARE(f.shownMessage(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        f.closeDialogs();
        StockFixture::type(f.pane->quantityField(2)->editor(), QStringLiteral("1.5"));
        QVERIFY(f.saveIcon()->isActive());
        // Return moves focus to the next quantity field; in the last field it drops focus instead.
        QTest::keyClick(f.pane->quantityField(1)->editor(), Qt::Key_Return);
        QVERIFY(f.pane->quantityField(2)->editor()->hasFocus());
        QTest::keyClick(f.pane->quantityField(2)->editor(), Qt::Key_Return);
        QVERIFY(!f.pane->quantityField(2)->editor()->hasFocus());
        f.window.tap(f.pane->findChild<ToggleSwitch*>(QStringLiteral("staffMeal")));
        StockFixture::typeText(f.pane->noteField()->editor(), QStringLiteral("Хөлдсөн"));
        f.window.tap(f.saveIcon());
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Хорогдол амжилттай бүртгэгдлээ"));
        QCOMPARE(f.api.requests(QStringLiteral("invoice")).first().body, QByteArray(threeRowsBody));
        // After the save the pane is back on the orders page with the two fixture invoices plus
        // the new one.
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::orders));
        QCOMPARE(f.pane->invoices().size(), 3);
        f.closeDialogs();

        // Reopening keeps the staff meal switch and the note, but the picked materials are
        // cleared.
        f.tapTile(QStringLiteral("Шинэ хорогдол бүртгэх"));
        QVERIFY(f.pane->staffMeal());
        QCOMPARE(f.pane->noteField()->text(), QStringLiteral("Хөлдсөн"));
        QVERIFY(f.pane->materials().isEmpty());
    }

    void quantityRules()
    {
        LossFixture f;
        f.pickAll();
        StockFixture::type(f.pane->quantityField(0)->editor(), QStringLiteral("2"));
        // Backspace on "2" empties the field, and an empty field is stored as qty 0.
        QTest::keyClick(f.pane->quantityField(0)->editor(), Qt::Key_Backspace);
        KitWindow::settle();
        QCOMPARE(f.pane->materials().first().qty, 0.0);
        // Each refused text raises the message, yet the field still shows what was typed.
        for (const char* refused : {"-", "1,5"}) {
            StockFixture::type(f.pane->quantityField(0)->editor(), QStringLiteral("3"));
            f.pane->quantityField(0)->editor()->clear();
            QTest::keyClicks(f.pane->quantityField(0)->editor(), QString::fromLatin1(refused));
            KitWindow::settle();
            QCOMPARE(f.shownMessage(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
            QCOMPARE(f.pane->quantityField(0)->text(), QString::fromLatin1(refused));
            f.closeDialogs();
        }
        QCOMPARE(f.pane->materials().first().qty, 1.0);

        // A failed save shows the server's message and leaves the page and the typed quantity
        // unchanged.
        f.api.replace("POST", QStringLiteral("invoice"), FakeResponse::failure(QStringLiteral("Хадгалж чадсангүй")));
        StockFixture::type(f.pane->quantityField(1)->editor(), QStringLiteral("4"));
        f.window.tap(f.saveIcon());
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Хадгалж чадсангүй"));
        f.closeDialogs();
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::newLoss));
        QCOMPARE(f.pane->quantityField(1)->text(), QStringLiteral("4"));
    }

    void searchKeepsFilteringAfterThePicker()
    {
        LossFixture f;
        f.pickAll();
        // The typed 7 does not survive reopening the picker: qty is back to 0 while the row stays
        // selected.
        StockFixture::type(f.pane->quantityField(0)->editor(), QStringLiteral("7"));
        f.tapTile(QStringLiteral("Бүтээгдэхүүн сонгох"));
        QTRY_COMPARE(f.pane->page(), int(InvoiceLossWidget::items));
        QCOMPARE(f.pane->materials().first().qty, 0.0);
        QVERIFY(f.pane->materials().first().selected);
        f.pane->picker()->setSearchText(QStringLiteral("сү"));
        f.pane->picker()->setShowSelected(true);
        // Searching and showing only selected rows leave the category at its all-items value.
        QCOMPARE(f.pane->picker()->category(), QStringLiteral("Бүгд"));
        f.window.tap(f.pane->picker()->appBar()->backButton());
        // Only the row named Сүү matches "сү", so one field is built, at index 2; quantityField(0)
        // is nullptr, and field 2 shows its fetched 2.5.
        QCOMPARE(f.pane->_materialItems().size(), 1);
        QCOMPARE(f.pane->quantityField(0), nullptr);
        QCOMPARE(f.pane->quantityField(2)->text(), QStringLiteral("2.5"));
    }

    // The detail's delete icon is named in the language shown, after a switch too.
    void deleteIsNamedInTheLanguageShown()
    {
        LossFixture f;
        // Waits for the fixture's two invoices, so the tile for ХО-0002 can appear.
        QTRY_COMPARE(f.pane->invoices().size(), 2);
        f.tapTile(QStringLiteral("ХО-0002"));
        verifyNameFollowsLanguage(f.window, f.pane->findChild<QWidget*>(QStringLiteral("removeLoss")), QStringLiteral("Устгах"),
            QStringLiteral("Delete"));
    }

    void detailAndDelete()
    {
        LossFixture f;
        QTRY_COMPARE(f.pane->invoices().size(), 2);
        f.tapTile(QStringLiteral("ХО-0002"));
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::detail));
        // Each shown tile reads as the material name and its amount joined by "|".
        QCOMPARE(shownTiles(f.pane).size(), 2);
        QCOMPARE(shownTiles(f.pane), QStringList({ "Гурил 1-р зэрэг|0.5 кг", "Сүү|0.25 л" }));
        QCOMPARE(f.pane->findChild<MyText*>(QStringLiteral("date"))->text(),
            datetimeFormatteryyyyMdHms.format(f.pane->selectedInvoice().date));

        f.window.tap(f.pane->findChild<QWidget*>(QStringLiteral("removeLoss")));
        // Answering no sends no delete request and leaves the detail page shown.
        f.answer("no");
        QCOMPARE(f.api.count(QStringLiteral("invoice/loss")), 0);
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::detail));

        f.window.tap(f.pane->findChild<QWidget*>(QStringLiteral("removeLoss")));
        QTRY_VERIFY(f.shownMessage().startsWith(QStringLiteral("ХО-0002 дугаартай")));
        f.answer("yes");
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Хорогдол амжилттай устгагдлаа"));
        // The delete is sent as DELETE with the invoice id in the query and an empty body; the
        // pane then returns to orders with one invoice left.
        const FakeRequest removed = f.api.requests(QStringLiteral("invoice/loss")).first();
        QCOMPARE(removed.method, QByteArray("DELETE"));
        QCOMPARE(removed.query, QStringLiteral("id=loss-2"));
        QCOMPARE(removed.body, QByteArray());
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::orders));
        QCOMPARE(f.pane->invoices().size(), 1);
        f.closeDialogs();
    }

    // On the demo's materials a new line shows its unit by its field, and the
    // saved loss reads in the unit the balances show the same milk in.
    void lossLinesReadInTheirUnits()
    {
        // A bare StockFixture is used, so the demo's materials are listed instead of the three
        // rows LossFixture stubs.
        StockFixture f;
        auto* pane = f.show(new InvoiceLossWidget);
        QTRY_COMPARE(f.api.count(QStringLiteral("invoices")), 1);
        LossFixture::tap(f, pane, QStringLiteral("Шинэ хорогдол бүртгэх"));
        LossFixture::tap(f, pane, QStringLiteral("Бүтээгдэхүүн сонгох"));
        QTRY_COMPARE(pane->page(), int(InvoiceLossWidget::items));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        // A switch's tap draws the rows again.
        const auto toggleOf = [pane](const QString& name) -> ToggleSwitch* {
            for (ToggleSwitch* toggle : pane->picker()->findChildren<ToggleSwitch*>(QStringLiteral("selected")))
                if (toggle->accessibleName() == name)
                    return toggle;
            return nullptr;
        };
        // Selects the three materials by tapping their switches, found by accessible name.
        for (const QString& name : { QStringLiteral("Гурил 1-р зэрэг"), QStringLiteral("Сүү"), QStringLiteral("Өндөг") })
            f.window.tap(toggleOf(name));
        f.window.tap(pane->picker()->appBar()->backButton());
        QCOMPARE(pane->page(), int(InvoiceLossWidget::newLoss));
        QStringList units;
        // Only the units visible on the page are collected, one per picked material.
        for (const MyText* unit : pane->findChildren<MyText*>(QStringLiteral("unit")))
            if (unit->isVisibleTo(pane))
                units << unit->text();
        QCOMPARE(units, QStringList({ "гр", "мл", "ш" }));
        const ScreenCheck newLoss(f.window.navigator.get());
        QVERIFY2(newLoss.faults().isEmpty(), qPrintable(newLoss.report()));
        // Fields are addressed by the picker's listed indexes, because the order of the demo list
        // decides each material's index.
        const QList<int> listed = pane->picker()->listedIndexes();
        // 1500 гр, 250 мл and 6 ш must read in the detail as 1.5 кг, 0.25 л and 6 ш: grams and
        // millilitres are divided by 1000, and pieces stay as typed.
        StockFixture::type(pane->quantityField(listed.at(0))->editor(), QStringLiteral("1500"));
        StockFixture::type(pane->quantityField(listed.at(1))->editor(), QStringLiteral("250"));
        StockFixture::type(pane->quantityField(listed.at(2))->editor(), QStringLiteral("6"));
        f.window.tap(pane->findChild<MyIconButton*>(QStringLiteral("saveLoss")));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Хорогдол амжилттай бүртгэгдлээ"));
        f.closeDialogs();
        // The saved loss follows the two existing invoices, hence number ХО-0003.
        LossFixture::tap(f, pane, QStringLiteral("ХО-0003"));
        QCOMPARE(pane->page(), int(InvoiceLossWidget::detail));
        QCOMPARE(shownTiles(pane), QStringList({ "Гурил 1-р зэрэг|1.5 кг", "Сүү|0.25 л", "Өндөг|6 ш" }));
        // The third demo balance row is the same milk, and its shown balance also ends in л, the
        // unit the detail used.
        const QList<InvoiceBalance> balances = *MyResult::success(DemoBackOffice::balances(false)).dataToInvoiceBalances();
        QCOMPARE(balances.at(2).name, QStringLiteral("Сүү"));
        QVERIFY(balances.at(2).shownBalance().endsWith(QStringLiteral(" л")));
        // Waits until the screen stops changing, so the check sees the settled detail page.
        KitWindow::awaitStill(f.window.navigator.get());
        const ScreenCheck saved(f.window.navigator.get());
        QVERIFY2(saved.faults().isEmpty(), qPrintable(saved.report()));
    }

    void sampleWriteOff_data()
    {
        // switchedOff lists sample switch indexes to turn off; body lists the ids still sent. For
        // example, turning off index 1 drops ms-2, and turning off all three sends [].
        QTest::addColumn<QList<int>>("switchedOff");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("all") << QList<int>() << QByteArray(R"([{"id":"ms-1"},{"id":"ms-2"},{"id":"ms-3"}])");
        QTest::newRow("one off") << QList<int>({ 1 }) << QByteArray(R"([{"id":"ms-1"},{"id":"ms-3"}])");
        QTest::newRow("none") << QList<int>({ 0, 1, 2 }) << QByteArray("[]");
    }

    void sampleWriteOff()
    {
        QFETCH(QList<int>, switchedOff);
        LossFixture f;
        f.tapTile(QStringLiteral("Дээжний хасалт бүртгэх"));
        QTRY_COMPARE(f.pane->page(), int(InvoiceLossWidget::samples));
        QCOMPARE(f.pane->sampleList().size(), 3);
        for (int i : switchedOff)
            f.window.tap(f.pane->findChildren<ToggleSwitch*>(QStringLiteral("sample")).at(i));
        // No overlay may remain before the next button is tapped.
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        f.window.tap(f.pane->findChild<NextButton*>());
        // A no answer sends nothing and keeps the samples page; the yes answer below posts the
        // body from the data row.
        f.answer("no");
        QCOMPARE(f.api.count(QStringLiteral("master/sample/loss")), 0);
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::samples));
        f.window.tap(f.pane->findChild<NextButton*>());
        f.answer("yes");
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Дээж амжилттай бүртгэгдлээ"));
        QTEST(f.api.requests(QStringLiteral("master/sample/loss")).first().body, "body");
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::orders));
        // Two invoices requests: the first load plus the reload after the write-off.
        QCOMPARE(f.api.count(QStringLiteral("invoices")), 2);
        f.closeDialogs();
    }

    void samplesComeBackSwitchedOn()
    {
        LossFixture f;
        f.tapTile(QStringLiteral("Дээжний хасалт бүртгэх"));
        QTRY_COMPARE(f.pane->page(), int(InvoiceLossWidget::samples));
        // The first sample is switched off before leaving through the visible bar's back button.
        f.pane->setSampleSelected(0, false);
        f.window.tap(f.shownBar()->backButton());
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::orders));
        // A failed sample load shows the server's message and keeps the orders page.
        f.api.replace("GET", QStringLiteral("master/samples"), FakeResponse::failure(QStringLiteral("Дээж олдсонгүй")));
        f.tapTile(QStringLiteral("Дээжний хасалт бүртгэх"));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Дээж олдсонгүй"));
        f.closeDialogs();
        QCOMPARE(f.pane->page(), int(InvoiceLossWidget::orders));
        f.api.replace("GET", QStringLiteral("master/samples"), FakeResponse::envelope(DemoStock::samples()));
        f.tapTile(QStringLiteral("Дээжний хасалт бүртгэх"));
        QTRY_COMPARE(f.pane->page(), int(InvoiceLossWidget::samples));
        // Once loading works again, the first sample is shown selected, so the earlier switch-off
        // is not kept.
        QVERIFY(f.pane->sampleList().first().selected);
    }
};

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file.
KELVARO_TEST(TestInvoiceLoss)
#include "tst_invoiceLoss.moc"
