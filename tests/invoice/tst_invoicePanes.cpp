/*
 * Tests the stock balance pane and the incoming and outgoing invoice panes against a fake backend,
 * along with the row parsing and grouping code they use. Data-driven cases cover how a balance row
 * is read and formatted and which rows are refused. CategoryGroups is checked on fixed rows. The
 * pane tests share one pattern: build a PaneFixture, stub the endpoints a case needs, show the
 * pane, wait with QTRY_* for the list to load, then act through taps, accessibility actions or
 * direct calls. Each test checks both the request log and what the pane shows.
 */
#include "components/accessibleTree.h"
#include "backOffice/categoryBlock.h"
#include "backOffice/dateRangeFilter.h"
#include "components/button.h"
#include "components/kitFixture.h"
#include "components/myText.h"
#include "components/settingsRightSideListTile.h"
#include "components/toggleSwitch.h"
#include "core/buildSettings.h"
#include "crm/productionFixture.h"
#include "fakes/demoBackOffice.h"
#include "fakes/fakeBackend.h"
#include "fakes/fixedClock.h"
#include "invoice/invoiceBalanceWidget.h"
#include "invoice/invoiceInWidget.h"
#include "invoice/invoiceOutWidget.h"
#include "models/branch.h"
#include "testRegistry.h"

#include <QTest>
#include <ctime>

// All rows share the ids m and mi, so two rows differ only in name, type, category, measure,
// balance and filter.
static Json balanceRow(const char* name, const char* type, const char* category, int measure, double balance, int filter)
{
    return Json { { "materialId", "m" }, { "materialItemId", "mi" }, { "name", name }, { "measure", measure }, { "balance", balance },
        { "filter", filter }, { "typeName", type }, { "categoryName", category } };
}

// The stock panes ask for the branch after their list; it fails here.
struct PaneFixture : ProductionFixture
{
    // A failed branch reply must not block the list: the load test still expects seven rows, plus
    // one branch request.
    PaneFixture() { api.replace("GET", QStringLiteral("member/branch"), FakeResponse::failure(QStringLiteral("x"))); }
};

class TestInvoicePanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The measure codes run from 0 to 4, and filter 1 overrides the measure. The unreadable-row
    // cases use 5 as the first code that is refused.
    void balanceTexts_data()
    {
        QTest::addColumn<int>("measure");
        QTest::addColumn<double>("balance");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        // Measure 0 is divided by 1000 and shown in кг, so 2500 becomes 2.5.
        QTest::newRow("gram in kg") << 0 << 2500.0 << 0 << "2.5 кг";
        // Measure 1 is scaled the same way into л, so 750 becomes 0.75.
        QTest::newRow("millilitre in l") << 1 << 750.0 << 0 << "0.75 л";
        // Measure 2 is not scaled but gets a thousands comma: 1500 stays 1,500.
        QTest::newRow("kilogram") << 2 << 1500.0 << 0 << "1,500 кг";
        // Measure 3 keeps three decimals unscaled, so 2.125 shows whole.
        QTest::newRow("litre") << 3 << 2.125 << 0 << "2.125 л";
        QTest::newRow("unit") << 4 << 3.0 << 0 << "3 ш";
        // A measure-0 row of 3 shows as 3 pieces, not as 0.003 кг, because filter 1 wins over the
        // measure.
        QTest::newRow("by piece") << 0 << 3.0 << 1 << "3 ш";
    }

    void balanceTexts()
    {
        QFETCH(int, measure);
        QFETCH(double, balance);
        QFETCH(int, filter);
        // The expected unit labels are the mn wording, so the language is fixed before formatting.
        Lang::instance().setLanguage(QStringLiteral("mn"));
        const std::optional<InvoiceBalance> row = InvoiceBalance::fromJson(balanceRow("Гурил", "Т", "К", measure, balance, filter));
        QVERIFY(row);
        QTEST(row->shownBalance(), "text");
    }

    // Each row replaces one field of an otherwise readable row with a wrongly typed or
    // out-of-range value.
    void unreadableBalanceRows_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("measure out of range") << "measure" << "5";
        QTest::newRow("filter not whole") << "filter" << "1.5";
        QTest::newRow("name a number") << "name" << "3";
        // The escaped quotes make the JSON value the string "3", where a number is needed.
        QTest::newRow("balance a text") << "balance" << "\"3\"";
    }

    void unreadableBalanceRows()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Json row = balanceRow("Гурил", "Т", "К", 0, 1.0, 0);
        // Json::parse turns the column text into the JSON value, so the row gets a real number,
        // fraction or string.
        row[key.toStdString()] = Json::parse(value.toStdString());
        // One bad row refuses the whole list, and the result is empty rather than a shorter list.
        QVERIFY(!MyResult::success(Json::array({ row })).dataToInvoiceBalances());
        // A success with no data reads as an empty list, not as a failure.
        QCOMPARE(MyResult::success().dataToInvoiceBalances()->size(), 0);
    }

    void categoriesAndGroups()
    {
        // Rows a and d share type T1 and category A; b is T1/B and c is T2/A.
        const QList<InvoiceBalance> rows = *MyResult::success(Json::array({ balanceRow("a", "T1", "A", 0, 1, 0),
            balanceRow("b", "T1", "B", 0, 1, 0), balanceRow("c", "T2", "A", 0, 1, 0), balanceRow("d", "T1", "A", 0, 1, 0) }))
                                               .dataToInvoiceBalances();
        // The types list is Бүгд followed by each category in first-seen order without duplicates,
        // so A from c is not added again.
        QCOMPARE(CategoryGroups::types(rows), QStringList({ "Бүгд", "A", "B" }));
        // Бүгд is present even with no rows.
        QCOMPARE(CategoryGroups::types(QList<InvoiceBalance>()), QStringList({ "Бүгд" }));
        // Groups are keyed by type and category together, which gives three groups: T1/A with a
        // and d, T1/B, then T2/A, kept in first-seen order.
        const QList<InvoiceBalanceCategory> all = CategoryGroups::grouped(rows, CategoryGroups::all);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.first().items.size(), 2);
        QCOMPARE(all.at(1).categoryName, QStringLiteral("B"));
        // Choosing A drops the T1/B group and leaves T1/A and T2/A.
        const QList<InvoiceBalanceCategory> onlyA = CategoryGroups::grouped(rows, QStringLiteral("A"));
        QCOMPARE(onlyA.size(), 2);
        QCOMPARE(onlyA.at(1).typeName, QStringLiteral("T2"));
        QCOMPARE(CategoryGroups::filtered(rows, QStringLiteral("B")).size(), 1);
        QCOMPARE(CategoryBlock::footerText(1), QStringLiteral("НИЙТ: 1"));
    }

    // The by-piece switch toggled by a reader reloads as a tap does; it is
    // named by the label it shows, and says whether it is on.
    void balancePaneSwitchesByItsAccessibleToggle()
    {
        PaneFixture f;
        // The reply depends on the filter query, so a reload after switching is seen both in the
        // request log and in the rows.
        f.api.on("GET", QStringLiteral("invoice/balance"), [](const FakeRequest& r) {
            return FakeResponse::envelope(DemoBackOffice::balances(r.queryValue(QStringLiteral("filter")) == QLatin1String("1")));
        });
        auto* pane = f.show(new InvoiceBalanceWidget);
        QTRY_COMPARE(pane->rows().size(), 7);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(pane->findChild<ToggleSwitch*>());
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Хэмжээгээр"));
        QVERIFY(node->state().checkable && !node->state().checked);
        // An empty list from treeFaults means the accessibility tree under the navigator has no
        // reported faults.
        QCOMPARE(treeFaults(f.window.navigator.get()), QStringList());
        // This toggles through the accessibility action interface instead of a tap.
        QVERIFY(accessibleAction(pane->findChild<ToggleSwitch*>(), QAccessibleActionInterface::toggleAction()));
        QTRY_VERIFY(pane->byPiece());
        // Overlays must be gone before the request log and the label are read.
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).last().query, QStringLiteral("filter=1"));
        QCOMPARE(pane->findChild<MyText*>(QStringLiteral("byPieceText"))->text(), QStringLiteral("Ширхэгээр"));
        QVERIFY(pane->findChild<ToggleSwitch*>()->value());
        // The same interface object reports the new label, so the name follows the switch's text
        // and is not fixed when it is created.
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Ширхэгээр"));
        QVERIFY(node->state().checked);
    }

    void balancePaneLoadsSwitchesAndSpends()
    {
        PaneFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), [](const FakeRequest& r) {
            return FakeResponse::envelope(DemoBackOffice::balances(r.queryValue(QStringLiteral("filter")) == QLatin1String("1")));
        });
        f.api.replace("GET", QStringLiteral("member/sale/materials/spend"), FakeResponse::envelope(nullptr, true, QStringLiteral("Бүртгэлээ")));
        auto* pane = f.show(new InvoiceBalanceWidget);
        QTRY_COMPARE(pane->rows().size(), 7);
        // The first load sends filter=0.
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).first().query, QStringLiteral("filter=0"));
        // The branch is asked for once after the list, and its failure leaves the seven rows in
        // place.
        QTRY_COMPARE(f.api.count(QStringLiteral("member/branch")), 1);
        QCOMPARE(pane->types(), QStringList({ "Бүгд", "Гурил будаа", "Сүү цагаан идээ", "Мах" }));
        // A tile reads as name|balance, so 25.5 кг shows that measure 0 was scaled.
        QVERIFY(shownTiles(pane).contains(QStringLiteral("Гурил 1-р зэрэг|25.5 кг")));
        QCOMPARE(pane->findChildren<CategoryBlock*>().size(), 4);

        // Choosing a category only filters the loaded rows: one block remains and no new balance
        // request is sent.
        pane->chooseCategory(QStringLiteral("Мах"));
        KitWindow::settle();
        QCOMPARE(pane->findChildren<CategoryBlock*>().size(), 1);
        QCOMPARE(f.api.count(QStringLiteral("invoice/balance")), 1);

        f.window.tap(pane->findChild<ToggleSwitch*>());
        QTRY_VERIFY(pane->byPiece());
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QCOMPARE(f.api.requests(QStringLiteral("invoice/balance")).last().query, QStringLiteral("filter=1"));
        QCOMPARE(pane->findChild<MyText*>(QStringLiteral("byPieceText"))->text(), QStringLiteral("Ширхэгээр"));
        // Switching to pieces reloads but keeps the chosen category.
        QCOMPARE(pane->category(), QStringLiteral("Мах"));

        // A measure of 9 makes the reply unreadable, so the next toggle's reload fails.
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(Json::array({ balanceRow("x", "T", "K", 9, 1, 0) })));
        f.window.tap(pane->findChild<ToggleSwitch*>());
        // The failed reload shows an error message and leaves byPiece, the seven rows and the
        // switch as they were, so the switch is not turned back.
        QTRY_COMPARE(f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("Үлдэгдлийн мэдээллийг уншиж чадсангүй"));
        QVERIFY(pane->byPiece());
        QCOMPARE(pane->rows().size(), 7);
        QVERIFY(pane->findChild<ToggleSwitch*>()->value());
    }

    void spendShowsTheMessageAfterTheReload()
    {
        PaneFixture f;
        f.api.replace("GET", QStringLiteral("invoice/balance"), FakeResponse::envelope(DemoBackOffice::balances(false)));
        f.api.replace("GET", QStringLiteral("member/sale/materials/spend"), FakeResponse::envelope(nullptr, true, QStringLiteral("Бүртгэлээ")));
        auto* pane = f.show(new InvoiceBalanceWidget);
        QTRY_COMPARE(pane->rows().size(), 7);
        // Tapping spend sends the spend request, then reloads the list, which is why two balance
        // requests are expected.
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("materialsSpend")));
        QTRY_COMPARE(f.api.count(QStringLiteral("invoice/balance")), 2);
        // The note widget is waited for before its text is read, since it appears only after the
        // reload.
        QTRY_VERIFY(f.window.find<MyText>(QStringLiteral("note")));
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Бүртгэлээ"));
    }

    void invoicePanesAskForTheirType_data()
    {
        QTest::addColumn<bool>("income");
        QTest::addColumn<QString>("query");
        // The clock is fixed at 10 March, so the range starts seven days before, on the 3rd, and
        // ends the day after, on the 11th. Income asks for type 0 and outgoing for type 10.
        QTest::newRow("income") << true << "start=2024-03-03&end=2024-03-11&type=0";
        QTest::newRow("outgoing") << false << "start=2024-03-03&end=2024-03-11&type=10";
    }

    void invoicePanesAskForTheirType()
    {
        QFETCH(bool, income);
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        PaneFixture f;
        Json invoices = DemoBackOffice::invoices(income ? 0 : 10, clock.at);
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(invoices));
        // Both panes share the InvoicePane interface, so the same checks apply to either.
        InvoicePane* pane = income ? static_cast<InvoicePane*>(new InvoiceInWidget) : new InvoiceOutWidget;
        f.show(pane);
        QTRY_COMPARE(pane->invoices().size(), 4);
        QTRY_COMPARE(shownTiles(pane).size(), 4);
        QTEST(f.api.requests(QStringLiteral("invoices")).first().query, "query");
        QCOMPARE(shownTiles(pane).first(),
            QStringLiteral("%1-1024|2024.03.10 09:00:00|Төв агуулахаас").arg(income ? QStringLiteral("ОР") : QStringLiteral("ЗА")));

        // Tapping the second invoice opens its detail, which shows the date dashed with seconds
        // and one tile per line.
        f.window.tap(pane->findChildren<SettingsRightSideListTile*>().at(1));
        QCOMPARE(pane->page(), InvoicePane::Page::detail);
        QCOMPARE(pane->findChild<MyText*>(QStringLiteral("date"))->text(), QStringLiteral("2024-03-08 10:15:00"));
        QCOMPARE(shownTiles(pane).size(), 3);
        f.window.tap(pane->findChild<QWidget*>(QStringLiteral("back")));
        QCOMPARE(pane->page(), InvoicePane::Page::list);
        QCOMPARE(shownTiles(pane).size(), 4);

        // A null reply keeps the four invoices, and so does a reply with an unreadable row. Only a
        // readable empty list clears them.
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(nullptr));
        QCoro::waitFor(pane->_refresh());
        QCOMPARE(pane->invoices().size(), 4);
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array({ Json { { "id", "x" }, { "code", 5 } } })));
        QCoro::waitFor(pane->_refresh());
        QCOMPARE(pane->invoices().size(), 4);
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array()));
        QCoro::waitFor(pane->_refresh());
        QCOMPARE(pane->invoices().size(), 0);
    }

    // The tapped date stands out from the other and from its white row.
    void activeDateStandsOut()
    {
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        PaneFixture f;
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array()));
        auto* pane = new InvoiceInWidget;
        f.show(pane);
        QTRY_COMPARE(f.api.count(QStringLiteral("invoices")), 1);
        KitWindow::settle();
        auto* range = pane->findChild<DateRangeFilter*>();
        // Each pass taps one end, then samples both buttons and the row beside them.
        for (bool start : { true, false }) {
            Button* active = start ? range->startButton() : range->endButton();
            Button* other = start ? range->endButton() : range->startButton();
            f.window.tap(active);
            KitWindow::settle();
            const QImage shot = range->grab().toImage();
            // The button's background is sampled 4 px in from its left edge at mid height, mapped
            // into the range's picture.
            const auto ground = [&](Button* button) { return shot.pixelColor(button->mapTo(range, QPoint(4, button->height() / 2))); };
            // The row colour is sampled 2 px left of the start button, outside it.
            const QColor row = shot.pixelColor(range->startButton()->mapTo(range, QPoint(0, 4)) - QPoint(2, 0));
            QVERIFY2(ground(active) != ground(other), qPrintable(ground(active).name()));
            QVERIFY2(ground(active) != row, qPrintable(row.name()));
        }
    }

    void detailLines()
    {
        PaneFixture f;
        // This is the first demo invoice, given a note and a first line of 3 at measure 2.
        Json invoice = DemoBackOffice::invoices(0, QDateTime(QDate(2024, 3, 10), QTime(9, 0))).at(0);
        invoice["note"] = "шуурхай";
        invoice["items"][0]["materialItemName"] = "Гурил 1кг";
        invoice["items"][0]["totalQty"] = 3.0;
        invoice["items"][0]["measure"] = 2;
        f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array({ invoice })));
        auto* pane = f.show(new InvoiceInWidget);
        QTRY_COMPARE(pane->invoices().size(), 1);
        pane->showDetail(pane->invoices().first());
        KitWindow::settle();
        // The note is shown in upper case.
        QCOMPARE(pane->findChild<MyText*>(QStringLiteral("note"))->text(), QStringLiteral("ШУУРХАЙ"));
        // Measure 2 is shown unscaled with кг, so 3 stays 3.
        QCOMPARE(shownTiles(pane).first(), QStringLiteral("Гурил 1кг|3 кг"));
        QCOMPARE(shownTiles(pane).at(1), QStringLiteral("Сүү|5 мл"));
    }

    // Calendar days: the hour that spring skips moves neither end.
    void rangeEndsAcrossDaylightSaving_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("query");
        // Both rows span the 31 March Berlin change and still get seven days back and one day
        // forward: 1 April gives 25 March to 2 April, and 30 March gives 23 March to 31 March.
        QTest::newRow("just after the change") << QDateTime(QDate(2024, 4, 1), QTime(0, 30)) << "start=2024-03-25&end=2024-04-02&type=0";
        QTest::newRow("the day before") << QDateTime(QDate(2024, 3, 30), QTime(15, 0)) << "start=2024-03-23&end=2024-03-31&type=0";
    }

    void rangeEndsAcrossDaylightSaving()
    {
        // The old TZ is kept so that later tests run in their own zone. tzset makes the C runtime
        // read the new value.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        {
            QFETCH(QDateTime, now);
            // The data row was built under the old zone, so rebuilding it from date and time makes
            // the same wall clock local to Berlin.
            FixedClock clock(QDateTime(now.date(), now.time()));
            PaneFixture f;
            f.api.replace("GET", QStringLiteral("invoices"), FakeResponse::envelope(Json::array()));
            auto* pane = f.show(new InvoiceInWidget);
            QTRY_COMPARE(f.api.count(QStringLiteral("invoices")), 1);
            QTEST(f.api.requests(QStringLiteral("invoices")).first().query, "query");
            Q_UNUSED(pane);
        }
        // isNull tells an unset TZ from an empty one, so the variable is restored to the state it
        // was found in.
        if (zone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    }
};

KELVARO_TEST(TestInvoicePanes)
#include "tst_invoicePanes.moc"
