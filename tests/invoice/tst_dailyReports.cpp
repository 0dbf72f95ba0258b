/*
 * Runs the two daily branch sale reports, products and payments, through one shared set of tests,
 * since both are a DailyReportPage and differ only in rows, footer text and request path. Each
 * test fixes the clock with FixedClock, shows the page in a StockFixture, waits until the fake API
 * has recorded a request, and then reads the shown tiles and the joined footer. The second test
 * swaps the fake reply between loads: a failed reply, an unreadable reply or a null data field all
 * leave the earlier rows in place, and only an empty array clears them.
 */
#include "backOffice/datePicker.h"
#include "components/dateWidget.h"
#include "fakes/fixedClock.h"
#include "invoice/reportBranchSalePaymentsWidget.h"
#include "invoice/reportBranchSaleProductsWidget.h"
#include "invoice/stockFixture.h"
#include "testRegistry.h"

#include <QTest>

// Both reports are one page with other rows, footers and requests.
class TestDailyReports : public QObject
{
    Q_OBJECT

    static DailyReportPage* make(bool products)
    {
        // The cast gives the conditional operator one common pointer type; without it the two
        // branches are unrelated derived pointers and the expression would not compile.
        return products ? static_cast<DailyReportPage*>(new ReportBranchSaleProductsWidget) : new ReportBranchSalePaymentsWidget;
    }

    // Joins the start and end footer texts with '|' so that one string column in the data table
    // can hold both.
    static QString footer(const DailyReportPage* page)
    {
        return page->findChild<MyText*>(QStringLiteral("footerStart"))->text() + u'|'
            + page->findChild<MyText*>(QStringLiteral("footerEnd"))->text();
    }

private Q_SLOTS:
    void firstLoadShowsToday_data()
    {
        QTest::addColumn<bool>("products");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("footer");
        // Rows are tile texts as shownTiles joins them; the footer total 43.5 is the sum 12 + 8 +
        // 20.5 + 3 of the four lines.
        QTest::newRow("products") << true << "branch/member/sale/products"
                                  << QStringList({ "Бууз|Үндсэн хоол|12 ш", "Хуушуур|Үндсэн хоол|8 ш", "Сүүтэй цай|Уух зүйл|20.5 ш",
                                         "Өдрийн хоол|Тодорхойгүй|3 ш" })
                                  << "НИЙТ: 4 БҮТЭЭГДЭХҮҮН|НИЙЛБЭР: 43.5 ШИРХЭГ";
        // The payments total is 185,000 + 412,500.5 + 96,000 = 693,500.5, shown with thousands
        // separators and the currency sign.
        QTest::newRow("payments") << false << "branch/member/sale/payments"
                                  << QStringList({ "Бэлэн|185,000₮", "Карт|412,500.5₮", "QPay|96,000₮" })
                                  << "НИЙТ: 3 ТӨРӨЛ|НИЙЛБЭР: 693,500.5₮";
    }

    void firstLoadShowsToday()
    {
        QFETCH(bool, products);
        QFETCH(QString, path);
        // The clock is fixed so that the date the first load asks for is known in advance; the
        // request check below expects that same day.
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(15, 20)));
        StockFixture f;
        DailyReportPage* page = f.show(make(products));
        // QTRY waits for the asynchronous first load; a count of exactly one shows that showing
        // the page sends no second request.
        QTRY_COMPARE(f.api.count(path), 1);
        QCOMPARE(f.api.requests(path).first().query, QStringLiteral("date=2024-03-10"));
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        KitWindow::settle();
        QTEST(shownTiles(page), "rows");
        QTEST(footer(page), "footer");
    }

    void choosingADayLoadsItAndFailuresKeepTheRows_data()
    {
        QTest::addColumn<bool>("products");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("empty");
        QTest::newRow("products") << true << "branch/member/sale/products" << "НИЙТ: 0 БҮТЭЭГДЭХҮҮН|НИЙЛБЭР: 0 ШИРХЭГ";
        QTest::newRow("payments") << false << "branch/member/sale/payments" << "НИЙТ: 0 ТӨРӨЛ|НИЙЛБЭР: 0₮";
    }

    void choosingADayLoadsItAndFailuresKeepTheRows()
    {
        QFETCH(bool, products);
        QFETCH(QString, path);
        FixedClock clock(QDateTime(QDate(2024, 3, 10), QTime(8, 0)));
        StockFixture f;
        DailyReportPage* page = f.show(make(products));
        QTRY_COMPARE(f.api.count(path), 1);
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        QTRY_VERIFY(!shownTiles(page).isEmpty());
        const int rows = int(shownTiles(page).size());

        f.api.replace("GET", path, FakeResponse::failure(QStringLiteral("Тайлан гарсангүй")));
        // The reply is made to fail before the tap, so this load fails; cell 1 of the day strip is
        // the day before the fixed one, as the query check shows, and the page's date moves to it
        // even though the load failed.
        f.window.tap(page->dayStrip()->cells().at(1));
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("Тайлан гарсангүй"));
        QCOMPARE(f.api.requests(path).last().query, QStringLiteral("date=2024-03-09"));
        QCOMPARE(page->date().date(), QDate(2024, 3, 9));
        f.closeDialogs();
        KitWindow::settle();
        // The failed load leaves the earlier row count unchanged.
        QCOMPARE(shownTiles(page).size(), rows);

        f.api.replace("GET", path, FakeResponse::envelope(Json::array({ Json { { "name", 5 } } })));
        // _refresh is called directly to get a task to wait on; the single row has a numeric name,
        // so the reply cannot be read into rows.
        QCoro::Task<void> unreadable = page->_refresh();
        QTRY_COMPARE(f.shownMessage(), QStringLiteral("The reply holds data that cannot be read"));
        f.closeDialogs();
        // The message is closed before finish runs the task to its end; the rows stay as they
        // were.
        finish(unreadable);
        QCOMPARE(shownTiles(page).size(), rows);

        // A null data field loads without a message being checked and keeps the rows.
        f.api.replace("GET", path, FakeResponse::envelope(nullptr));
        QCoro::Task<void> noData = page->_refresh();
        finish(noData);
        KitWindow::settle();
        QCOMPARE(shownTiles(page).size(), rows);

        // Only an empty array replaces the rows, and the footer then shows zero counts and zero
        // totals.
        f.api.replace("GET", path, FakeResponse::envelope(Json::array()));
        QCoro::Task<void> none = page->_refresh();
        finish(none);
        KitWindow::settle();
        QCOMPARE(shownTiles(page).size(), 0);
        QTEST(footer(page), "empty");
    }
};

KELVARO_TEST(TestDailyReports)
#include "tst_dailyReports.moc"
