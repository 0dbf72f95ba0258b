/*
 * Drives the semi-processed salary history page against a fake API and a fixed clock. The tests
 * check the period the page asks for, the tiles it shows, its line dialog and the list it keeps.
 * Each test builds a Page helper, whose constructor installs the salary reply, shows the page and
 * waits for the first request and for every overlay to close, so each test begins on a loaded
 * page. The salary list and the day-or-month mode are read through static members, so they are
 * seen across page instances. For that reason the tests switch mode only when it differs, and they
 * check that a member change empties the list.
 */
#include "backOffice/datePicker.h"
#include "backOffice/periodStrip.h"
#include "components/button.h"
#include "components/dateWidget.h"
#include "crm/productionFixture.h"
#include "crm/salaryTsehDialog.h"
#include "crm/semiProcessedHistory.h"
#include "fakes/fixedClock.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"

// The first row's item salaries add up to 250.5 + 100.0 = 350.5, which differs from the row's own
// salary of 1.0, so the tile total shows which one the page uses. The second row has no id and
// null items, which covers a row with nothing to sum.
static Json payRows()
{
    return Json::array({ Json { { "employeeId", "e-1" }, { "employeeName", "Сараа" }, { "positionName", "Тогооч" }, { "salary", 1.0 },
                             { "items", Json::array({ Json { { "name", "Банш" }, { "qty", 4.0 }, { "salary", 250.5 }, { "date", "2024-03-05T11:20:00" } },
                                            Json { { "name", "Бууз" }, { "qty", 0.75 }, { "salary", 100.0 }, { "date", "2024-03-06T09:00:00" } } }) } },
        Json { { "employeeName", "Болор" }, { "positionName", "Туслах" }, { "items", nullptr } } });
}

class TestSemiProcessedHistory : public QObject
{
    Q_OBJECT

    struct Page
    {
        // Declared before the fixture so that the fixed moment 15:20:30.123 is in place when the
        // page, built in the constructor, makes its first request; members are built in
        // declaration order.
        FixedClock clock { QDateTime(QDate(2024, 3, 10), QTime(15, 20, 30, 123)) };
        ProductionFixture f;
        SemiProcessedHistory* page = nullptr;

        explicit Page(Json rows = payRows())
        {
            // The reply has to be installed before the page is shown, because showing it sends the
            // first request.
            f.api.replace("GET", QStringLiteral("employee/salary/tseh"), FakeResponse::envelope(rows));
            page = f.show(new SemiProcessedHistory);
            // Waiting for exactly one request and then for no overlays means every test starts
            // after the first load, with no loading overlay left.
            QTRY_COMPARE(f.api.count(QStringLiteral("employee/salary/tseh")), 1);
            QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        }

        QPair<QString, QString> lastPeriod() const
        {
            // Reads the query of the newest salary request. Day mode sends no endDate, which is
            // returned as "-", so both modes compare as pairs.
            const FakeRequest r = f.api.requests(QStringLiteral("employee/salary/tseh")).last();
            return {r.queryValue(QStringLiteral("startDate")), r.query.contains(QStringLiteral("endDate")) ? r.queryValue(QStringLiteral("endDate")) : QStringLiteral("-")};
        }

        void setMonthMode(bool month)
        {
            // The mode is static and can be left over from an earlier test, so the button is
            // tapped only when the mode differs; the reload it starts is waited out through the
            // overlay count.
            if (SemiProcessedHistory::isMonth() != month) {
                f.window.tap(page->period()->modeButton());
                QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
            }
        }
    };

private Q_SLOTS:
    // Each test begins with a default member on the shared provider.
    void init() { DataProvider::instance().member = Member {}; }

    void periodsOfDayAndMonth()
    {
        Page p;
        p.setMonthMode(false);
        // In day mode the start is the clock's moment itself, milliseconds included, and no end is
        // sent.
        QCOMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-03-10 15:20:30.123"), QStringLiteral("-")));
        QCOMPARE(p.page->period()->modeButton()->title(), QStringLiteral("Өдрөөр"));
        // Cells run back from today, so cell 2 is two days before 2024-03-10, that is 2024-03-08,
        // and it is sent from midnight.
        p.f.window.tap(p.page->period()->strip()->cells().at(2));
        QTRY_COMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-03-08 00:00:00.000"), QStringLiteral("-")));
        QTRY_COMPARE(p.f.window.navigator->overlayCount(), 0);

        // Switching to month mode asks for the whole current month, from its first day to its
        // last, both at midnight.
        p.setMonthMode(true);
        QCOMPARE(p.page->period()->modeButton()->title(), QStringLiteral("Сараар"));
        QCOMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-03-01 00:00:00.000"), QStringLiteral("2024-03-31 00:00:00.000")));
        // Month cells are indexed from January, so cell 1 is February; 2024 is a leap year, so its
        // end is the 29th.
        p.f.window.tap(p.page->period()->strip()->cells().at(1));
        QTRY_COMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-02-01 00:00:00.000"), QStringLiteral("2024-02-29 00:00:00.000")));
        QTRY_COMPARE(p.f.window.navigator->overlayCount(), 0);
        // Cell 11 is December of the same year, later than the clock's March, so months after
        // today can be chosen too.
        p.f.window.tap(p.page->period()->strip()->cells().at(11));
        QTRY_COMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-12-01 00:00:00.000"), QStringLiteral("2024-12-31 00:00:00.000")));
        QTRY_COMPARE(p.f.window.navigator->overlayCount(), 0);
        // Back in day mode the start returns to the clock's moment, not to the day picked earlier.
        p.setMonthMode(false);
        QCOMPARE(p.lastPeriod(), qMakePair(QStringLiteral("2024-03-10 15:20:30.123"), QStringLiteral("-")));
    }

    void rowsSumsAndLines()
    {
        Page p;
        // The tile total is the sum of item salaries, 350.5, not the row's salary of 1; null items
        // give 0.
        QTRY_COMPARE(shownTiles(p.page), QStringList({ "Сараа|Тогооч|350.5₮", "Болор|Туслах|0₮" }));
        // The showLines task ends only once the dialog closes, so it is kept, and settle lets the
        // dialog appear first.
        QCoro::Task<void> shown = p.page->showLines(SemiProcessedHistory::salaries().first());
        KitWindow::settle();
        auto* dialog = p.f.window.navigator->findChild<SalaryTsehDialog*>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<MyText*>(QStringLiteral("lineCount"))->text(), QStringLiteral("Нийт: 2"));
        QStringList qtys;
        for (const MyText* qty : dialog->findChildren<MyText*>(QStringLiteral("qty")))
            qtys << qty->text();
        // Quantities drop trailing zeros: 4.0 shows as 4, while 0.75 keeps its digits.
        QCOMPARE(qtys, QStringList({ "4", "0.75" }));
        QVERIFY(dialog->findChild<MyText*>(QStringLiteral("title")));
        // A tap at the window's corner, outside the dialog, dismisses it, which lets the task
        // finish and leaves no overlay.
        p.f.window.tapAt(QPoint(5, 5));
        finish(shown);
        QCOMPARE(p.f.window.navigator->overlayCount(), 0);
    }

    void unreadableReplyKeepsTheList()
    {
        Page p;
        // Waiting for the first load makes these two rows the list that the bad reload must keep.
        QTRY_COMPARE(SemiProcessedHistory::salaries().size(), 2);
        // An item without a date makes the whole reply unreadable.
        p.f.api.replace("GET", QStringLiteral("employee/salary/tseh"),
            FakeResponse::envelope(Json::array({ Json { { "employeeName", "X" }, { "items", Json::array({ Json { { "name", "no date" } } }) } } })));
        QCoro::Task<void> load = p.page->_refresh();
        // The reload reports the unreadable reply in a message dialog and waits on it; closing the
        // dialog lets the task end.
        QTRY_COMPARE(p.f.window.find<MyText>(QStringLiteral("message"))->text(), QStringLiteral("The reply holds data that cannot be read"));
        p.f.window.tap(p.f.window.find<QWidget>(QStringLiteral("close")));
        finish(load);
        // The list is replaced only by a readable reply, so both the static list and the tiles
        // still hold two rows.
        QCOMPARE(SemiProcessedHistory::salaries().size(), 2);
        QCOMPARE(shownTiles(p.page).size(), 2);
    }

    // In day and month mode at every width the strip shows whole cells, the
    // newest day or January among them, and is as high as its cells.
    void stripShowsWholeCells_data()
    {
        // Three widths times both modes give six rows.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("month");
        for (int width : { 1280, 800, 600 })
            for (bool month : { false, true })
                QTest::addRow("%d %s", width, month ? "by month" : "by day") << width << month;
    }

    void stripShowsWholeCells()
    {
        QFETCH(int, width);
        QFETCH(bool, month);
        FixedClock clock { QDateTime(QDate(2024, 3, 10), QTime(15, 20)) };
        // A plain page fixture is used here so the window width can be set per row.
        PageFixture f(width, 800);
        f.api.replace("GET", QStringLiteral("employee/salary/tseh"), FakeResponse::envelope(payRows()));
        auto* page = f.show(new SemiProcessedHistory);
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        if (SemiProcessedHistory::isMonth() != month) {
            f.window.tap(page->period()->modeButton());
            QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        }
        KitWindow::settle();
        const DatePicker* strip = page->period()->strip();
        const QList<DateWidget*> cells = strip->cells();
        // The period bar must be exactly as high as one cell, with nothing stacked above or below
        // the strip.
        QCOMPARE(page->period()->height(), cells.first()->height());
        QWidget* window = f.window.navigator.get();
        // The strip's viewport in window coordinates; it must lie inside the window.
        const QRect view(strip->viewport()->mapTo(window, QPoint()), strip->viewport()->size());
        QVERIFY(window->rect().contains(view));
        int whole = 0;
        for (const DateWidget* cell : cells) {
            const QRect box(cell->mapTo(window, QPoint()), cell->size());
            // Each cell is either wholly inside the viewport or wholly outside it. A cut cell
            // fails the test with its date and x position.
            QVERIFY2(view.contains(box) || !view.intersects(box),
                qPrintable(cell->date().toString(Qt::ISODate) + QStringLiteral(" cut at ") + QString::number(box.x())));
            whole += view.contains(box) ? 1 : 0;
        }
        // The whole cells must fill the window width. For example, 600 pixels of 100-pixel cells
        // needs six, unless the strip has fewer cells than that.
        QCOMPARE(whole, qMin(int(cells.size()), width / cells.first()->width()));
        // The first cell, the newest day or January, must be one of the whole ones.
        QVERIFY(view.contains(QRect(cells.first()->mapTo(window, QPoint()), cells.first()->size())));
    }

    void theListOutlivesThePageButNotTheMember()
    {
        {
            // The first page loads two rows and is destroyed at the end of this block.
            Page p;
            QTRY_COMPARE(SemiProcessedHistory::salaries().size(), 2);
        }
        {
            FixedClock clock;
            ProductionFixture f;
            // The second page gets a failing reply, so any rows it shows can only come from the
            // list the first page left behind.
            f.api.replace("GET", QStringLiteral("employee/salary/tseh"), FakeResponse::failure(QStringLiteral("x")));
            auto* page = f.show(new SemiProcessedHistory);
            // The tiles are checked before the request count, so these two come from the kept list
            // at once, not from a load.
            QCOMPARE(shownTiles(page).size(), 2);
            QTRY_COMPARE(f.api.count(QStringLiteral("employee/salary/tseh")), 1);
            Member other;
            other.id = QStringLiteral("next-manager");
            // Setting a member with a different id empties the list.
            DataProvider::instance().setMember(other);
            QVERIFY(SemiProcessedHistory::salaries().isEmpty());
        }
    }
};

KELVARO_TEST(TestSemiProcessedHistory)
#include "tst_semiProcessedHistory.moc"
