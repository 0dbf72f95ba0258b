/*
 * Tests the staff's two sale pages, the full sales list and today's VIP orders, with their detail
 * views, the item return dialog, e-receipt mail and QR dialogs, and table QR scans. All run over a
 * fake API fed by demo stores. `SalesFixture` pins the clock, serves the staff member's branch and
 * employees, and wraps opening a page, selecting a row, typing and returning a line. Tests drive
 * pages through taps, keys and the pages' own coroutines, then compare rows, visible texts, sent
 * query values and shown notes. Each note is closed through the navigator's top route before the
 * next step. `cleanup` resets the language and `Utils::branch`, which are process-wide.
 */
#include "backOffice/employeeDialog.h"
#include "backOffice/stockFrame.h"
#include "components/accessibleTree.h"
#include "components/button.h"
#include "components/imageBox.h"
#include "components/myTextField.h"
#include "components/myTextFormField.h"
#include "components/refreshFrame.h"
#include "core/appValues.h"
#include "crm/crmPages.h"
#include "crm/ebarimtMailDialog.h"
#include "crm/manageMemberSale.h"
#include "crm/memberSaleItemReturnDialog.h"
#include "crm/renderFolder.h"
#include "crm/vipOrders.h"
#include "fakes/demoBranchPages.h"
#include "fakes/demoMenuRoutes.h"
#include "fakes/demoSales.h"
#include "fakes/demoStaffSales.h"
#include "fakes/fixedClock.h"
#include "fakes/qrPicture.h"
#include "localizations/lang.h"
#include "pageFixture.h"
#include "platform/codeScanner.h"
#include "providers/dataProvider.h"
#include "tab1/qrReadWidget.h"
#include "testRegistry.h"
#include "widgets/menu/menuItemPriceWidget.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/payment/qrDialog.h"
#include "widgets/receipt/ebarimtDialog.h"

#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QWheelEvent>
#include <QTest>

namespace {

// The fixed "now": the filter's "today" and the demo sales' times are all measured from it.
const QDateTime now(QDate(2026, 12, 15), QTime(15, 0));
// The demo's table code for the second branch, 35 characters long.
const QString ownQr = DemoBranchPages::secondBranchTableQr;
// Same length as `ownQr`, so it passes the length check in `vipTableQr` and reaches the branch
// lookup.
const QString otherQr = QStringLiteral("5B2F0C1E9A8D4F3B8C7E6D5A4B3C2D1EA7x");

// The demo branch as the staff member's own, under the second branch's id.
Json ownBranch()
{
    // If the file fails to open or parse, the result falls back to an empty object, which still
    // gets the id, name and salary type below.
    QFile file(QStringLiteral(":/fixtures/demo/branch.json"));
    file.open(QIODevice::ReadOnly);
    // `value_or` supplies that empty object when parsing fails.
    Json branch = JsonText::parse(file.readAll()).value_or(Json::object());
    branch["id"] = DemoBranchPages::secondBranchId.toStdString();
    branch["name"] = "Келваро Зайсан";
    branch["salaryType"] = 0;
    return branch;
}

// Collects texts of `MyText` descendants with this object name that are visible within `root`. An
// empty name matches every `MyText`.
QStringList texts(const QWidget* root, const QString& name)
{
    QStringList shown;
    for (const MyText* text : root->findChildren<MyText*>(name))
        if (text->isVisibleTo(root))
            shown << text->text();
    return shown;
}

// For example, number 7 gives id "s7". `pricePaid` defaults to 100.0 and is the amount the search
// can match.
MemberSale sale(qint64 no, OrderStatus status, const QDateTime& date, double pricePaid = 100.0)
{
    MemberSale s;
    s.id = QStringLiteral("s") + QString::number(no);
    s.no = no;
    s.orderStatus = status;
    s.date = date;
    s.pricePaid = pricePaid;
    return s;
}

// A sale with lines 1 to count; the first has a name too long for a card.
MemberSale saleWithLines(int count)
{
    // Line i has qty i and price 12000. The first name is a long phrase repeated five times, so
    // its card must elide it.
    MemberSale s = sale(42, OrderStatus::paid, now);
    s.orderType = OrderType::vip;
    // Lines are numbered from 1, so `count` 6 gives ids "line-1" to "line-6".
    for (int i = 1; i <= count; ++i) {
        MemberSaleItem line;
        line.id = QStringLiteral("line-") + QString::number(i);
        line.itemName = i == 1 ? QStringLiteral("Келваро бургер давхар бяслагтай, шарсан төмс ").repeated(5) : QStringLiteral("Бууз");
        line.qty = i;
        line.priceTotal = 12000;
        line.discountedPrice = 12000;
        s.items << line;
    }
    return s;
}

QList<qint64> numbers(const QList<MemberSale>& sales)
{
    QList<qint64> nos;
    for (const MemberSale& s : sales)
        nos << s.no;
    return nos;
}

}

// The staff's sales pages against the demo store: the clock stands at 15:00
// on 2026-12-15, the demo's "today".
struct SalesFixture : PageFixture
{
    // Members initialize in declaration order, so the clock, the store and then `staff` exist
    // before the constructor body runs; `staff` needs `store`.
    FixedClock clock { now };
    DemoSales store { api };
    DemoStaffSales staff { api, store, now };

    // Defaults to 900×1000; tests pass other sizes to check layout at the back office's widths.
    explicit SalesFixture(int width = 900, int height = 1000)
        : PageFixture(width, height)
    {
        // The staff member's branch and the branch-by-id route both serve the same own branch;
        // `vipTableQr` replaces the latter per row.
        api.replace("GET", QStringLiteral("member/branch"), FakeResponse::envelope(ownBranch()));
        api.replace("GET", QStringLiteral("branch/employees"), FakeResponse::envelope(DemoBranchPages::employees()));
        api.replace("GET", QStringLiteral("branch"), FakeResponse::envelope(ownBranch()));
        // Employees are cached in the shared provider, so clearing them makes each test load them
        // through the served route.
        DataProvider::instance().employees.clear();
    }

    // The window's last requests must not reach the stores, which die first.
    ~SalesFixture() { api.clearRoutes(); }

    template <class Page>
    Page* open()
    {
        Page* page = show(new Page);
        // Waits for the first sales and for the branch id to be set. The page is returned even if
        // the wait times out, so later comparisons report the miss.
        const bool loaded = QTest::qWaitFor([&] { return !page->sales().isEmpty() && Utils::branch.id.has_value(); });
        Q_UNUSED(loaded);
        KitWindow::settle();
        return page;
    }

    QStringList rows(const SalePage* page) const
    {
        QStringList shown;
        // The direct children of the "sales" container are the rows, named "sale-" plus the sale
        // number.
        for (const QWidget* row : page->findChild<QWidget*>(QStringLiteral("sales"))->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            shown << row->objectName();
        return shown;
    }

    // Opens a sale of the page by number, as its row's tap does.
    void select(SalePage* page, qint64 no) const
    {
        // Calls `showDetail` for each sale with that number, then settles so the detail view is
        // built.
        for (const MemberSale& s : page->sales())
            if (s.no == no)
                page->showDetail(s);
        KitWindow::settle();
    }

    QWidget* detail(const SalePage* page) const
    {
        // Settles first so that a detail created by a tap or by `showDetail` exists before the
        // lookup.
        KitWindow::settle();
        return page->findChild<QWidget*>(QStringLiteral("detail"));
    }

    template <class Dialog>
    Dialog* dialog() const
    {
        Dialog* shown = nullptr;
        // Dialogs are looked up by an object name equal to their class name. The wait returns null
        // if none appears in time, and callers then `QVERIFY` it.
        const bool found = QTest::qWaitFor([&] { return (shown = window.find<Dialog>(Dialog::staticMetaObject.className())) != nullptr; });
        Q_UNUSED(found);
        return shown;
    }

    // Sets the text at once without key events, so per-key handlers do not run; `typeInto` sends
    // real keys.
    void type(MyTextFormField* field, const QString& text) const { field->lineEdit()->setText(text); }
    // Types text as keys into an emptied line.
    void typeInto(QLineEdit* line, const QString& text) const
    {
        line->clear();
        QTest::keyClicks(line, text);
        KitWindow::settle();
    }

    // Taps an item card of the detail, the first unless told, types into its
    // dialog key by key and taps "return".
    void returnLine(SalePage* page, const QString& qty, const QString& pin, int line = 0)
    {
        // `value(line)` gives null for a missing card index.
        window.tap(detail(page)->findChildren<QWidget*>(QStringLiteral("saleItem")).value(line));
        auto* dialog = this->dialog<MemberSaleItemReturnDialog>();
        QVERIFY(dialog);
        // The quantity and PIN are typed key by key, then "return" is tapped; the dialog's result
        // and any note are left to the caller.
        typeInto(dialog->qtyField()->lineEdit(), qty);
        typeInto(dialog->pinField()->lineEdit(), pin);
        window.tap(dialog->findChild<QWidget*>(QStringLiteral("return")));
    }

    int countOf(const QString& path) const { return api.count(path); }
};

class TestSalePages : public QObject
{
    Q_OBJECT

    RenderFolder folder;

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder.make()); }

    // Language and `Utils::branch` are process-wide, so each test's changes are undone for the
    // next.
    void cleanup()
    {
        Lang::instance().setLanguage(QStringLiteral("mn"));
        Utils::branch = Branch {};
    }

    void filterTakesChipAndSearch_data()
    {
        QTest::addColumn<int>("chip");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QList<qint64>>("shown");
        // Chip 0, today: 1205 (an hour ago), 7 (a minute ago) and 9 (midnight today) pass. 8
        // (23:59:59 the day before) and 5 (a day ago) do not. Output keeps input order.
        QTest::newRow("today, whatever the status") << 0 << "" << QList<qint64> { 1205, 7, 9 };
        QTest::newRow("paid") << 1 << "" << QList<qint64> { 1205, 8 };
        QTest::newRow("ready") << 2 << "" << QList<qint64> { 7 };
        QTest::newRow("completed") << 3 << "" << QList<qint64> { 9 };
        QTest::newRow("under payment") << 4 << "" << QList<qint64> { 5 };
        // The last chip ignores status and date, so all five pass.
        QTest::newRow("every sale") << 5 << "" << QList<qint64> { 1205, 5, 7, 8, 9 };
        // The search also matches the amount's text: "." and "0" are in the text of all five
        // amounts here.
        QTest::newRow("a point is in every amount") << 5 << "." << QList<qint64> { 1205, 5, 7, 8, 9 };
        QTest::newRow("a zero is in whole amounts") << 5 << "0" << QList<qint64> { 1205, 5, 7, 8, 9 };
        QTest::newRow("number inside") << 5 << "20" << QList<qint64> { 1205 };
        QTest::newRow("number start") << 5 << "120" << QList<qint64> { 1205 };
        QTest::newRow("whole number") << 5 << "1205" << QList<qint64> { 1205 };
        QTest::newRow("amount in plain decimal") << 5 << "12500.25" << QList<qint64> { 8 };
        // No amount's text holds "e+", so none is written in exponent form.
        QTest::newRow("no exponent form") << 5 << "e+" << QList<qint64> {};
        // The chip and the search must both pass: paid sales 1205 and 8 hold no "7", so nothing is
        // left.
        QTest::newRow("both must pass") << 1 << "7" << QList<qint64> {};
    }

    void filterTakesChipAndSearch()
    {
        QFETCH(int, chip);
        QFETCH(QString, search);
        QFETCH(QList<qint64>, shown);
        const QList<MemberSale> sales { sale(1205, OrderStatus::paid, now.addSecs(-3600), 100000.0),
            sale(5, OrderStatus::underPayment, now.addDays(-1), 7000.0), sale(7, OrderStatus::orderIsReady, now.addSecs(-60), 0.0),
            sale(8, OrderStatus::paid, QDateTime(now.date().addDays(-1), QTime(23, 59, 59)), 12500.25),
            sale(9, OrderStatus::completed, QDateTime(now.date(), QTime(0, 0)), 3.0) };
        QList<MemberSale> passed;
        for (const MemberSale& s : sales)
            if (ManageMemberSale::passes(s, chip, search, now))
                passed << s;
        QCOMPARE(numbers(passed), shown);
    }

    // The page's chips and search field narrow the loaded demo sales; rows
    // are rounded by the rows shown.
    void chipsAndSearchRedrawTheRows()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        // The demo's first page holds 12 sales, and the default first chip shows 6 of them.
        QCOMPARE(page->sales().size(), 12);
        QCOMPARE(f.rows(page).size(), 6);
        // Expected row counts for chips 0 to 5; the last chip shows all 12.
        const QList<int> counts { 6, 3, 2, 2, 1, 12 };
        for (int chip = 0; chip < ManageMemberSale::chipCount; ++chip) {
            f.tapNamed(QStringLiteral("chip") + QString::number(chip));
            KitWindow::settle();
            QCOMPARE(page->chip(), chip);
            QCOMPARE(f.rows(page).size(), counts[chip]);
        }
        // Typing one sale's number leaves only its row, whose texts hold the time part.
        QTest::keyClicks(page->searchField()->editor(), QString::number(DemoStaffSales::firstNo + 4));
        KitWindow::settle();
        QCOMPARE(f.rows(page), QStringList { QStringLiteral("sale-8000105") });
        const auto* row = page->findChild<QWidget*>(QStringLiteral("sale-8000105"));
        QVERIFY(texts(row, QString()).join(u' ').contains(QStringLiteral("Цаг: 13:30   |   ")));
        // Clearing empties the search, gives focus back to the editor and brings back all 12 rows.
        f.tapNamed(QStringLiteral("searchClear"));
        KitWindow::settle();
        QCOMPARE(page->searchText(), QString());
        QVERIFY(page->searchField()->editor()->hasFocus());
        QCOMPARE(f.rows(page).size(), 12);
    }

    void pagingAppendsUntilAnEmptyPage()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        // Page 2 appends 4 sales (12 becomes 16), and its request carries page=2.
        QCoro::Task<void> second = page->nextPage();
        finish(second);
        QCOMPARE(page->page(), 2);
        QCOMPARE(page->sales().size(), 16);
        QCOMPARE(f.api.requests(QStringLiteral("member/sales")).last().queryValue(QStringLiteral("page")), QStringLiteral("2"));
        // The third page comes back empty. The note must be closed before the task finishes, and
        // the page counter stays at 2.
        QCoro::Task<void> third = page->nextPage();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Бүх борлуулалт татагдсан байна."));
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        finish(third);
        QCOMPARE(page->page(), 2);
        QCOMPARE(page->sales().size(), 16);
        // A failed page-3 request is still sent with page=3, but the counter and the 16 sales stay
        // as they were.
        f.api.replace("GET", QStringLiteral("member/sales"), FakeResponse::failure(QStringLiteral("Сервер завгүй")));
        QCoro::Task<void> failed = page->nextPage();
        finish(failed);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Сервер завгүй"));
        QCOMPARE(f.api.requests(QStringLiteral("member/sales")).last().queryValue(QStringLiteral("page")), QStringLiteral("3"));
        QCOMPARE(page->sales().size(), 16);
        QCOMPARE(page->page(), 2);
    }

    // A refresh falls back to page 1 and the selected sale; a failed or
    // unreadable reply keeps what is shown; the branch is asked for only
    // while it is missing.
    void refreshReloadsOrKeeps()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        // The branch is asked for once on open, while `Utils::branch` has no id yet.
        QCOMPARE(f.countOf(QStringLiteral("member/branch")), 1);
        QCoro::Task<void> more = page->nextPage();
        finish(more);
        f.select(page, DemoStaffSales::firstNo + 2);
        // A pull refresh drops back to page 1 with 12 sales and fetches the selected sale again by
        // its id.
        QCoro::Task<void> pulled = page->frame()->refreshFrame()->refresh();
        finish(pulled);
        QCOMPARE(page->page(), 1);
        QCOMPARE(page->sales().size(), 12);
        QCOMPARE(f.api.requests(QStringLiteral("member/sale/get")).last().queryValue(QStringLiteral("id")), DemoStaffSales::openVipId);
        // No second branch request, because `Utils::branch` already has an id.
        QCOMPARE(f.countOf(QStringLiteral("member/branch")), 1);
        // The three bad replies are a failure, a list whose entry is unreadable, and an empty
        // envelope. Each must keep the 12 sales and the selected sale with its 3 lines.
        for (const FakeResponse& bad : { FakeResponse::failure(QStringLiteral("x")), FakeResponse::envelope(Json::array({ Json { { "id", 4 } } })),
                 FakeResponse::envelope() }) {
            f.api.replace("GET", QStringLiteral("member/sales"), bad);
            f.api.replace("GET", QStringLiteral("member/sale/get"), bad);
            QCoro::Task<void> again = page->_refresh();
            finish(again);
            QCOMPARE(page->sales().size(), 12);
            QCOMPARE(page->selected().id, DemoStaffSales::openVipId);
            QCOMPARE(page->selected().items.size(), 3);
        }
    }

    // The demo's sale lines come with pictures that the fake serves.
    void demoLinesShowTheirPictures()
    {
        SalesFixture f;
        // Installs the demo menu routes on the fake API, which serve the pictures for the sale
        // lines.
        DemoMenuRoutes::install(f.api, QString(), [](const FakeRequest&) { return FakeResponse::envelope(Json()); }, {});
        auto* page = f.open<ManageMemberSale>();
        QVERIFY(!page->sales().isEmpty());
        f.select(page, page->sales().first().no);
        const QList<QWidget*> cards = f.detail(page)->findChildren<QWidget*>(QStringLiteral("saleItem"));
        QVERIFY(!cards.isEmpty());
        // Pictures arrive after the cards are built, so each card is polled until its `ImageBox`
        // holds an image.
        for (const QWidget* card : cards)
            QTRY_VERIFY(card->findChild<ImageBox*>()->hasImage());
    }

    void detailRowsFollowTheSale_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("titles");
        const QString state = QStringLiteral("Төлөв");
        const QString kind = QStringLiteral("Төрөл");
        // Each row gives order type, device type and the expected leading titles. A pick-up at the
        // counter shows arrival time before type, while a kiosk pick-up shows type first.
        QTest::newRow("pick-up at the counter") << int(OrderType::pickup) << 0 << QStringList { "Ирэх цаг", kind, state };
        QTest::newRow("pick-up on a kiosk") << int(OrderType::pickup) << 1 << QStringList { kind, "Ирэх цаг", state };
        QTest::newRow("table") << int(OrderType::restaurant) << 0 << QStringList { "Ширээ", kind, state };
        // A kiosk table order shows no table row; a device type of 2 shows the token row instead.
        QTest::newRow("kiosk table") << int(OrderType::restaurant) << 1 << QStringList { kind, state };
        QTest::newRow("token") << int(OrderType::restaurant) << 2 << QStringList { "Таних тэмдэг", kind, state };
        QTest::newRow("vip at the counter") << int(OrderType::vip) << 0 << QStringList { kind, state };
    }

    void detailRowsFollowTheSale()
    {
        QFETCH(int, type);
        QFETCH(int, device);
        QFETCH(QStringList, titles);
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        MemberSale s = sale(42, OrderStatus::underPayment, now);
        s.orderType = OrderType(type);
        s.saleDeviceType = device;
        s.tableNo = QStringLiteral("B7");
        page->showDetail(s);
        KitWindow::settle();
        QWidget* detail = f.detail(page);
        QStringList shown = texts(detail, QStringLiteral("title"));
        // Only the leading titles are compared. The value paired with the last expected title must
        // read the fixed fallback text.
        QCOMPARE(shown.mid(0, titles.size()), titles);
        QCOMPARE(texts(detail, QStringLiteral("value")).at(titles.size() - 1), QStringLiteral("Тодорхойгүй"));
        // A sale without an e-receipt gets the three headings, the last naming that state.
        QCOMPARE(texts(detail, QStringLiteral("heading")),
            QStringList({ "Захиалгын мэдээлэл", "Төлбөрийн мэдээлэл", "И баримтгүй" }));
        QVERIFY(detail->findChild<QWidget*>(QStringLiteral("retake")));
    }

    void itemCardsAreSquareInFourColumns_data()
    {
        QTest::addColumn<bool>("vip");
        QTest::addColumn<int>("width");
        QTest::newRow("sales, narrow") << false << 520;
        QTest::newRow("sales, wide") << false << 1400;
        QTest::newRow("vip, narrow") << true << 520;
        QTest::newRow("vip, wide") << true << 1400;
    }

    // Both detail views lay the lines out four to a row in square cards
    // that fill the width, whose texts stay inside and reach readers.
    void itemCardsAreSquareInFourColumns()
    {
        QFETCH(bool, vip);
        QFETCH(int, width);
        // The width varies per row, and the height keeps its default of 1000.
        SalesFixture f(width);
        SalePage* page = vip ? static_cast<SalePage*>(f.open<VipOrders>()) : f.open<ManageMemberSale>();
        page->showDetail(saleWithLines(6));
        QWidget* detail = f.detail(page);
        const QWidget* grid = detail->findChild<QWidget*>(QStringLiteral("items"));
        const QList<QWidget*> cards = grid->findChildren<QWidget*>(QStringLiteral("saleItem"));
        QCOMPARE(cards.size(), 6);
        const int side = cards.first()->width();
        // Four columns with gaps make each side more than a fifth and less than a quarter of the
        // grid width. For example, a grid 1000 px wide gives 200 < side < 250.
        QVERIFY2(side > grid->width() / 5 && side < grid->width() / 4, qPrintable(QString::number(side)));
        for (int i = 0; i < cards.size(); ++i) {
            const QRect card = cards.at(i)->geometry();
            QCOMPARE(card.height(), card.width());
            QVERIFY(qAbs(card.width() - side) <= 1);
            // Card i sits in column i % 4 and row i / 4. For example, card 5 shares x with card 1
            // and y with card 4.
            QCOMPARE(card.x(), cards.at(i % 4)->x());
            QCOMPARE(card.y(), cards.at(i - i % 4)->y());
            // Cards in a row and rows in the grid must not overlap: each starts past the previous
            // one's right or bottom edge.
            if (i % 4 > 0)
                QVERIFY(card.x() > cards.at(i - 1)->geometry().right());
            if (i >= 4)
                QVERIFY(card.y() > cards.at(i - 4)->geometry().bottom());
            for (const MyText* text : cards.at(i)->findChildren<MyText*>()) {
                const QRect shown = text->rect().translated(text->mapTo(cards.at(i), QPoint()));
                // Each text must lie inside its card and be tall enough for its own width, so
                // nothing is clipped.
                QVERIFY2(cards.at(i)->rect().contains(shown) && text->height() >= text->heightForWidth(text->width()), qPrintable(text->text()));
            }
        }
        QVERIFY(cards.first()->findChild<MyText*>(QStringLiteral("name"))->isElided());
        // The second card's accessible name must hold "12" and the line's name "Бууз".
        const QString spoken = QAccessible::queryAccessibleInterface(cards.at(1))->text(QAccessible::Name);
        QVERIFY2(spoken.contains(QStringLiteral("12")) && spoken.contains(QStringLiteral("Бууз")), qPrintable(spoken));
        // The accessibility tree of the whole detail must report no faults.
        QCOMPARE(treeFaults(detail), QStringList());
    }

    // Reuses the language rows of `renders_data`.
    void lineCardsReadOnTheirPriceBlocks_data() { renders_data(); }

    // A sale of the demo opened by its row: its line in place, its
    // discounted one and its take-away one each read on the price block, at
    // the back office's widths.
    void lineCardsReadOnTheirPriceBlocks()
    {
        QFETCH(QString, language);
        SalesFixture f(1280, 800);
        Lang::instance().setLanguage(language);
        auto* page = f.open<ManageMemberSale>();
        // Taps the demo sale at `firstNo` + 5 through its row. The sale's three lines each get a
        // price block, and at least one of them is discounted.
        f.tapNamed(QStringLiteral("sale-") + QString::number(DemoStaffSales::firstNo + 5));
        QWidget* detail = f.detail(page);
        QVERIFY(detail);
        const QList<MenuItemPriceWidget*> prices = detail->findChildren<MenuItemPriceWidget*>();
        QCOMPARE(prices.size(), 3);
        QVERIFY(std::any_of(prices.cbegin(), prices.cend(), [](const MenuItemPriceWidget* price) { return price->price().isDiscounted(); }));
        ScreenCheck::verify(f.window.navigator->window(), folder.out, QStringLiteral("sales-lines"), { 800, 600 });
    }

    void lineCardsStrikeTheUnitPriceBeforeDiscount_data()
    {
        QTest::addColumn<qint64>("no");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("struck");
        QTest::addColumn<QString>("current");
        const qint64 first = DemoStaffSales::firstNo;
        // Struck is the unit price before the discount and current the discounted unit price,
        // whatever the quantity. For example, 16.9к less 10 % is 15.21к; lines with no discount
        // strike nothing.
        QTest::newRow("three pieces, 10 % off") << first + 1 << "Келваро бургер" << "16.9к" << "15.21к";
        QTest::newRow("two pieces, no discount") << first + 1 << "Бууз" << "" << "1.8к";
        QTest::newRow("one piece, 10 % off") << first + 2 << "Кола" << "3.5к" << "3.15к";
        QTest::newRow("three pieces, no discount") << first + 2 << "Келваро бургер" << "" << "16.9к";
    }

    // A line's card shows and reads its unit price: before the discount
    // struck above the discounted one, whatever the line's quantity; a line
    // without a discount strikes nothing.
    void lineCardsStrikeTheUnitPriceBeforeDiscount()
    {
        QFETCH(qint64, no);
        QFETCH(QString, name);
        QFETCH(QString, struck);
        QFETCH(QString, current);
        SalesFixture f(1280, 800);
        auto* page = f.open<ManageMemberSale>();
        f.tapNamed(QStringLiteral("sale-") + QString::number(no));
        QWidget* detail = f.detail(page);
        QVERIFY(detail);
        QWidget* card = nullptr;
        // Finds the card by its name text; if two cards share a name, the last one found is kept.
        for (QWidget* shown : detail->findChildren<QWidget*>(QStringLiteral("saleItem")))
            if (shown->findChild<MyText*>(QStringLiteral("name"))->text() == name)
                card = shown;
        QVERIFY2(card, qPrintable(name));
        const MenuItemPrice& price = card->findChild<MenuItemPriceWidget*>()->price();
        QCOMPARE(price.oldText(), struck);
        QCOMPARE(price.text(), current);
        const QString spoken = QAccessible::queryAccessibleInterface(card)->text(QAccessible::Name);
        // The card is read as the struck price then the current one, or the current price alone,
        // in both cases followed by ", ".
        const QString read = struck.isEmpty() ? current : struck + u' ' + current;
        QVERIFY2(spoken.startsWith(read + QStringLiteral(", ")), qPrintable(spoken));
    }

    void chipsScrollAndTheSearchKeepsItsHeight_data() { renders_data(); }

    // At 600 px the chips keep their width and scroll sideways; the search
    // field keeps its height when one sale is left.
    void chipsScrollAndTheSearchKeepsItsHeight()
    {
        QFETCH(QString, language);
        SalesFixture f(600, 800);
        Lang::instance().setLanguage(language);
        auto* page = f.open<ManageMemberSale>();
        auto* chips = page->findChild<QScrollArea*>(QStringLiteral("chips"));
        // At 600 px the chips' content is wider than their viewport, so they must scroll sideways.
        QVERIFY(chips->widget()->width() > chips->viewport()->width());
        for (int chip = 0; chip < ManageMemberSale::chipCount; ++chip) {
            const auto* button = chips->findChild<QWidget*>(QStringLiteral("chip") + QString::number(chip));
            // Each chip keeps its size hint width instead of shrinking to fit.
            QCOMPARE(button->width(), button->sizeHint().width());
        }
        QWidget* last = chips->findChild<QWidget*>(QStringLiteral("chip") + QString::number(ManageMemberSale::chipCount - 1));
        const QPoint at = chips->viewport()->rect().center();
        // A horizontal wheel delta of -480 scrolls the strip far enough to bring the last chip
        // fully into the viewport.
        QWheelEvent sideways(at, chips->viewport()->mapToGlobal(at), QPoint(), QPoint(-480, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(chips->viewport(), &sideways);
        KitWindow::settle();
        QVERIFY(chips->viewport()->rect().contains(QRect(last->mapTo(chips->viewport(), QPoint()), last->size())));
        f.window.tap(last);
        KitWindow::settle();
        QCOMPARE(page->chip(), ManageMemberSale::chipCount - 1);
        QLineEdit* search = page->searchField()->editor();
        search->setFocus();
        // Digits are typed one at a time, so the search filters after each keystroke.
        for (const QChar digit : QString::number(DemoStaffSales::firstNo + 5))
            QTest::keyClicks(search, QString(digit));
        KitWindow::settle();
        QCOMPARE(f.rows(page).size(), 1);
        // With a single row left, the search field still keeps its size hint height.
        QCOMPARE(page->searchField()->height(), page->searchField()->sizeHint().height());
        ScreenCheck::verify(f.window.navigator->window(), folder.out, QStringLiteral("sales-one-left"), { 800, 1280 });
    }

    // Headings and e-receipt rows of the demo's sales; a row's tap shows its
    // QR code even while the current order is paid, and the back key closes
    // it.
    void ebarimtBlockAndQr()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        // The sale at `firstNo` + 4 has a failed e-receipt; its last value ends with the amount
        // and the error marker.
        f.select(page, DemoStaffSales::firstNo + 4);
        QCOMPARE(texts(f.detail(page), QStringLiteral("heading")).last(), QStringLiteral("И баримтгүй"));
        QVERIFY(texts(f.detail(page), QStringLiteral("value")).last().endsWith(QStringLiteral("₮ (Алдаа гарсан)")));
        f.select(page, DemoStaffSales::firstNo + 1);
        QWidget* detail = f.detail(page);
        QCOMPARE(texts(detail, QStringLiteral("heading")).last(), QStringLiteral("И баримтын мэдээлэл"));
        QVERIFY(detail->findChild<QWidget*>(QStringLiteral("sendEbarimt")));
        const QStringList subs = texts(detail, QStringLiteral("subTitle"));
        QVERIFY(subs.contains(QStringLiteral("5317878 (Келваро ХХК)")));
        QVERIFY(subs.contains(QStringLiteral("AB 10203041")));
        // The current order in the shared provider is marked paid. The QR must still open, and the
        // order is reset at the end.
        MemberSale paid = page->selected();
        paid.orderStatus = OrderStatus::paid;
        DataProvider::instance().setMemberSale(paid);
        f.window.tap(detail->findChildren<QWidget*>(QStringLiteral("ebarimtRow")).last());
        QTRY_VERIFY(f.window.find<QrDialog>(QStringLiteral("QrDialog")));
        KitWindow::settle();
        auto* qr = f.window.find<QrDialog>(QStringLiteral("QrDialog"));
        QCOMPARE(qr->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("И-Баримт QR"));
        // Escape sent to the window's handle closes the QR dialog, with no overlays left.
        QTest::keyClick(f.window.navigator->window()->windowHandle(), Qt::Key_Escape);
        QTRY_COMPARE(f.window.navigator->overlayCount(), 0);
        DataProvider::instance().setMemberSale(MemberSale());
    }

    void returnDialogResults_data()
    {
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<double>("given");
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("checked");
        const QString numbersOnly = QStringLiteral("Зөвхөн тоон утга оруулна уу!");
        const QString wrongPin = QStringLiteral("ПИН код буруу байна");
        // Fractions are refused before any PIN check, so `checked` is false. "2.0" closes with
        // 2.0, and "-1" and "0" close as typed.
        QTest::newRow("fraction") << "2.5" << "12+4" << false << 0.0 << numbersOnly << false;
        QTest::newRow("a small fraction") << "1.01" << "12+4" << false << 0.0 << numbersOnly << false;
        QTest::newRow("whole with a point") << "2.0" << "12+4" << true << 2.0 << "" << true;
        QTest::newRow("negative as typed") << "-1" << "12+4" << true << -1.0 << "" << true;
        QTest::newRow("zero") << "0" << "12+4" << true << 0.0 << "" << true;
        // Empty, letters, nan, inf and 1e30 are no valid quantity. The PIN is still checked, then
        // the note keeps the dialog open.
        QTest::newRow("empty quantity") << "" << "12+4" << false << 0.0 << numbersOnly << true;
        QTest::newRow("letters") << "abc" << "12+4" << false << 0.0 << numbersOnly << true;
        QTest::newRow("nan") << "nan" << "12+4" << false << 0.0 << numbersOnly << true;
        QTest::newRow("inf") << "inf" << "12+4" << false << 0.0 << numbersOnly << true;
        QTest::newRow("beyond whole numbers") << "1e30" << "12+4" << false << 0.0 << numbersOnly << true;
        // A refused or empty PIN is still sent as typed and brings the wrong-PIN note.
        QTest::newRow("refused pin") << "1" << "1234" << false << 0.0 << wrongPin << true;
        QTest::newRow("empty pin") << "1" << "" << false << 0.0 << wrongPin << true;
    }

    // The PIN goes as typed, empty too; a refusal shows the message and
    // keeps the fields; a quantity that is no number keeps the dialog and
    // says so, and one that is no whole number does before any PIN check.
    void returnDialogResults()
    {
        QFETCH(QString, qty);
        QFETCH(QString, pin);
        QFETCH(bool, closes);
        QFETCH(double, given);
        SalesFixture f;
        QCoro::Task<std::optional<double>> shown = MemberSaleItemReturnDialog::open(QStringLiteral("Цуйван"));
        auto* dialog = f.dialog<MemberSaleItemReturnDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<MyText*>(QStringLiteral("title"))->text(), QStringLiteral("Цуйван"));
        // The PIN field must not echo its text in the clear.
        QVERIFY(dialog->pinField()->lineEdit()->echoMode() != QLineEdit::Normal);
        f.typeInto(dialog->qtyField()->lineEdit(), qty);
        f.typeInto(dialog->pinField()->lineEdit(), pin);
        f.type(dialog->descriptionField(), QStringLiteral("Хүйтэн байсан"));
        f.window.tap(dialog->findChild<QWidget*>(QStringLiteral("return")));
        QFETCH(bool, checked);
        // Rows that check the PIN must send exactly one verify request, carrying the typed PIN,
        // empty included.
        if (checked) {
            QTRY_COMPARE(f.countOf(QStringLiteral("branch/member/pin/verify")), 1);
            QCOMPARE(f.api.requests(QStringLiteral("branch/member/pin/verify")).last().queryValue(QStringLiteral("pin")), pin);
        }
        QFETCH(QString, told);
        // The note is closed so the dialog, or its task, can go on.
        if (!told.isEmpty()) {
            QTRY_COMPARE(f.shownNote(), told);
            f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
            KitWindow::settle();
        }
        if (closes) {
            // A closing row's task yields the typed quantity as a double.
            QCOMPARE(finish(shown), std::optional<double>(given));
            return;
        }
        // Otherwise the task stays pending, the dialog stays open, and all three fields keep their
        // texts.
        QVERIFY(!shown.isReady());
        QCOMPARE(f.countOf(QStringLiteral("branch/member/pin/verify")), checked ? 1 : 0);
        QCOMPARE(dialog->qtyField()->text(), qty);
        QCOMPARE(dialog->pinField()->text(), pin);
        QCOMPARE(dialog->descriptionField()->text(), QStringLiteral("Хүйтэн байсан"));
    }

    void returnDialogCloseAndTapOutside()
    {
        SalesFixture f;
        // Both the close button and a tap outside yield `std::nullopt`, and neither sends a PIN
        // check.
        QCoro::Task<std::optional<double>> closed = MemberSaleItemReturnDialog::open(QString());
        auto* dialog = f.dialog<MemberSaleItemReturnDialog>();
        f.window.tap(dialog->findChild<QWidget*>(QStringLiteral("close")));
        QCOMPARE(finish(closed), std::nullopt);
        QCoro::Task<std::optional<double>> outside = MemberSaleItemReturnDialog::open(QString());
        QVERIFY(f.dialog<MemberSaleItemReturnDialog>());
        f.window.tapAt(QPoint(5, 5));
        QCOMPARE(finish(outside), std::nullopt);
        QCOMPARE(f.countOf(QStringLiteral("branch/member/pin/verify")), 0);
    }

    void thePinStaysOutOfTheDebugOutput()
    {
        // Static because a message handler cannot capture; it gathers every message logged while
        // the dialog runs.
        static QStringList lines;
        SalesFixture f;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines << m; });
        QCoro::Task<std::optional<double>> shown = MemberSaleItemReturnDialog::open(QString());
        auto* dialog = f.dialog<MemberSaleItemReturnDialog>();
        f.type(dialog->qtyField(), QStringLiteral("1"));
        // A refused PIN; the logged lines are then searched for its leading digits.
        f.type(dialog->pinField(), QStringLiteral("90817+2"));
        QCoro::Task<void> save = dialog->tapSave();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("ПИН код буруу байна"));
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        finish(save);
        // The previous handler is restored before verifying, so failures print as usual.
        qInstallMessageHandler(previous);
        for (const QString& line : lines)
            QVERIFY2(!line.contains(QStringLiteral("90817")), qPrintable(line));
    }

    // A quantity that is no whole number gets the note and sends nothing, the
    // dialog keeping it; a whole one goes to the backend and the sale is
    // fetched again, refused or not, and the list's copy becomes it.
    void itemReturnSendsOnlyWholeQuantities()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        f.select(page, DemoStaffSales::firstNo + 2);
        QCOMPARE(page->selected().id, DemoStaffSales::openVipId);
        // The fetch count is recorded so that fetching the sale again can be counted.
        const int fetched = f.countOf(QStringLiteral("member/sale/get"));
        const double before = page->selected().items.first().qty.value_or(0);
        // A quantity of 1.5 gets the note and sends neither a PIN check nor a return, and the
        // dialog keeps "1.5".
        f.returnLine(page, QStringLiteral("1.5"), DemoSales::staffPin);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Зөвхөн тоон утга оруулна уу!"));
        QCOMPARE(f.countOf(QStringLiteral("branch/member/pin/verify")), 0);
        QCOMPARE(f.countOf(QStringLiteral("member/sale/item/return")), 0);
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        KitWindow::settle();
        auto* dialog = f.window.find<MemberSaleItemReturnDialog>(QStringLiteral("MemberSaleItemReturnDialog"));
        QVERIFY(dialog);
        QCOMPARE(dialog->qtyField()->text(), QStringLiteral("1.5"));
        // Retyping 1 sends the return with qty, saleId and saleItemId, then fetches the sale once
        // more. The first line drops by 1 and the dialog closes.
        f.typeInto(dialog->qtyField()->lineEdit(), QStringLiteral("1"));
        f.window.tap(dialog->findChild<QWidget*>(QStringLiteral("return")));
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sale/get")), fetched + 1);
        const FakeRequest sent = f.api.requests(QStringLiteral("member/sale/item/return")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("qty")), QStringLiteral("1"));
        QCOMPARE(sent.queryValue(QStringLiteral("saleId")), page->selected().id);
        QCOMPARE(sent.queryValue(QStringLiteral("saleItemId")), page->selected().items.first().id);
        QTRY_COMPARE(page->selected().items.first().qty.value_or(0), before - 1);
        KitWindow::awaitStill(f.window.navigator.get());
        QCOMPARE(f.window.find<MemberSaleItemReturnDialog>(QStringLiteral("MemberSaleItemReturnDialog")), nullptr);
        // A quantity of 0 is sent as "0", and the backend's refusal shows a note. The sale is
        // fetched again regardless, and the list's entry at index 1 carries the earlier drop.
        f.returnLine(page, QStringLiteral("0"), DemoSales::staffPin);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Буцаах тоо буруу байна"));
        QCOMPARE(f.api.requests(QStringLiteral("member/sale/item/return")).last().queryValue(QStringLiteral("qty")), QStringLiteral("0"));
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sale/get")), fetched + 2);
        const MemberSale listed = page->sales().at(1);
        QCOMPARE(listed.items.first().qty.value_or(0), before - 1);
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        KitWindow::awaitStill(f.window.navigator.get());
        // After the note closes, the screen check must find no faults.
        const ScreenCheck shown(f.window.navigator.get());
        QVERIFY2(shown.faults().isEmpty(), qPrintable(shown.report()));
    }

    // From the quantity Tab or Enter goes to the PIN, past the quantity's
    // clear icon; Enter in the PIN returns the typed quantity.
    void returnDialogGoesFieldToFieldAndEnterReturns_data()
    {
        QTest::addColumn<int>("onward");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    void returnDialogGoesFieldToFieldAndEnterReturns()
    {
        QFETCH(int, onward);
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        f.select(page, DemoStaffSales::firstNo + 2);
        const double before = page->selected().items.first().qty.value_or(0);
        f.window.tap(f.detail(page)->findChildren<QWidget*>(QStringLiteral("saleItem")).value(0));
        auto* dialog = f.dialog<MemberSaleItemReturnDialog>();
        QVERIFY(dialog);
        f.window.tap(dialog->qtyField()->lineEdit());
        KitWindow::typeKeys(QStringLiteral("1"));
        // Tab or Enter moves focus from the quantity straight to the PIN, skipping the quantity's
        // clear icon.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(onward));
        QCOMPARE(QApplication::focusWidget(), dialog->pinField()->lineEdit());
        KitWindow::typeKeys(QStringLiteral("12+4"));
        QCOMPARE(dialog->qtyField()->text(), QStringLiteral("1"));
        // Enter in the PIN submits: one verify with "12+4", one return with qty 1, and the line
        // drops by 1.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sale/item/return")), 1);
        QCOMPARE(f.api.requests(QStringLiteral("branch/member/pin/verify")).last().queryValue(QStringLiteral("pin")), QStringLiteral("12+4"));
        QCOMPARE(f.api.requests(QStringLiteral("member/sale/item/return")).last().queryValue(QStringLiteral("qty")), QStringLiteral("1"));
        QTRY_COMPARE(page->selected().items.first().qty.value_or(0), before - 1);
        KitWindow::awaitStill(f.window.navigator.get());
    }

    // The search's clear icon is read in the language shown.
    void searchClearIsNamedInTheLanguageShown()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        // The helper switches language and checks that the icon's accessible name follows.
        verifyNameFollowsLanguage(f.window, page->findChild<QWidget*>(QStringLiteral("searchClear")), QStringLiteral("Цэвэрлэх"),
            QStringLiteral("Clear"));
    }

    // A sale opened again from the list after a return shows what is left,
    // and a return of more than that is refused.
    void aSaleOpenedAgainShowsItsReturn()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        const QString row = QStringLiteral("sale-") + QString::number(DemoStaffSales::firstNo + 1);
        f.tapNamed(row);
        // The sale at `firstNo` + 1 has quantities 2 and 3. Returning 1 from the second line gives
        // 2 and 2.
        QCOMPARE(texts(f.detail(page), QStringLiteral("qty")), QStringList({ "2", "3" }));
        const int fetched = f.countOf(QStringLiteral("member/sale/get"));
        f.returnLine(page, QStringLiteral("1"), DemoSales::staffPin, 1);
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sale/get")), fetched + 1);
        KitWindow::awaitStill(f.window.navigator.get());
        QCOMPARE(texts(f.detail(page), QStringLiteral("qty")), QStringList({ "2", "2" }));
        // After going back to the list and reopening the sale, it must show 2 and 2, so the list's
        // copy was updated.
        f.tapNamed(QStringLiteral("back"));
        QCOMPARE(page->view(), SalePage::View::list);
        f.tapNamed(row);
        QCOMPARE(texts(f.detail(page), QStringLiteral("qty")), QStringList({ "2", "2" }));
        // Returning 3 when 2 are left is refused. The sale is still fetched again, and the
        // quantities stay 2 and 2.
        f.returnLine(page, QStringLiteral("3"), DemoSales::staffPin, 1);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Буцаах тоо буруу байна"));
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sale/get")), fetched + 2);
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        KitWindow::awaitStill(f.window.navigator.get());
        QCOMPARE(texts(f.detail(page), QStringLiteral("qty")), QStringList({ "2", "2" }));
    }

    void retakeAsksThenReloads()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        f.select(page, DemoStaffSales::firstNo + 4);
        // Tapping retake first asks for confirmation; answering "no" sends nothing.
        f.tapNamed(QStringLiteral("retake"));
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("no")));
        f.tapNamed(QStringLiteral("no"));
        KitWindow::settle();
        QCOMPARE(f.countOf(QStringLiteral("member/sale/ebarimt/take/again")), 0);
        // `retake` is called directly. Answering "yes" sends it with the sale id, after which the
        // sale reads as completed and the last heading changes.
        QCoro::Task<void> retaken = page->retake();
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("yes")));
        f.tapNamed(QStringLiteral("yes"));
        finish(retaken);
        QTRY_VERIFY(page->selected().isEbarimtCompleted());
        QCOMPARE(f.api.requests(QStringLiteral("member/sale/ebarimt/take/again")).last().queryValue(QStringLiteral("saleId")), page->selected().id);
        QCOMPARE(texts(f.detail(page), QStringLiteral("heading")).last(), QStringLiteral("И баримтын мэдээлэл"));
        // With the route failing, another sale gets the note, stays incomplete, and is not fetched
        // again.
        f.select(page, DemoStaffSales::firstNo + 10);
        f.api.replace("GET", QStringLiteral("member/sale/ebarimt/take/again"), FakeResponse::failure(QStringLiteral("ИБаримт алдаа")));
        const int fetched = f.countOf(QStringLiteral("member/sale/get"));
        QCoro::Task<void> refused = page->retake();
        QTRY_VERIFY(f.window.find<QWidget>(QStringLiteral("yes")));
        f.tapNamed(QStringLiteral("yes"));
        finish(refused);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("ИБаримт алдаа"));
        QVERIFY(!page->selected().isEbarimtCompleted());
        QCOMPARE(f.countOf(QStringLiteral("member/sale/get")), fetched);
    }

    void mailNeedsAValidAddress()
    {
        SalesFixture f;
        auto* page = f.open<ManageMemberSale>();
        f.select(page, DemoStaffSales::firstNo + 1);
        f.tapNamed(QStringLiteral("sendEbarimt"));
        auto* dialog = f.dialog<EbarimtMailDialog>();
        QVERIFY(dialog);
        QVERIFY(!dialog->canContinue());
        // Each of these three entries keeps Continue disabled.
        for (const char* typed : { "bold kelvaro@mn.mn", "bold@kelvaro", "" }) {
            f.typeInto(dialog->field()->editor(), QString::fromUtf8(typed));
            QVERIFY2(!dialog->canContinue(), typed);
        }
        f.api.replace("POST", QStringLiteral("send/ebarimt"), FakeResponse::failure(QStringLiteral("Илгээж чадсангүй")));
        // An address holding +, &, = and # must arrive whole in the email query value, not split
        // into other parameters.
        const QString address = QStringLiteral("a+b&c=d#e@kelvaro.mn");
        f.typeInto(dialog->field()->editor(), address);
        QVERIFY(dialog->canContinue());
        QCoro::Task<void> failed = dialog->tapContinue();
        finish(failed);
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Илгээж чадсангүй"));
        QCOMPARE(f.api.requests(QStringLiteral("send/ebarimt")).last().queryValue(QStringLiteral("email")), address);
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        // After a failure, the same dialog stays open with its address.
        QCOMPARE(f.dialog<EbarimtMailDialog>(), dialog);
        QCOMPARE(dialog->field()->text(), address);
        f.api.replace("POST", QStringLiteral("send/ebarimt"), FakeResponse::envelope());
        QCoro::Task<void> sent = dialog->tapContinue();
        QTRY_COMPARE(f.shownNote(), QStringLiteral("Амжилттай илгээлээ"));
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        finish(sent);
        // On success, the POST body carries the date and two items and two posapis for this demo
        // sale, and the dialog closes.
        const std::optional<Json> body = f.api.requests(QStringLiteral("send/ebarimt")).last().json();
        QVERIFY(body && body->contains("date") && body->at("items").size() == 2 && body->at("posapis").size() == 2);
        QCOMPARE(f.window.find<EbarimtMailDialog>(QStringLiteral("EbarimtMailDialog")), nullptr);
    }

    void backKeyLeavesTheStaffDialogs_data()
    {
        QTest::addColumn<bool>("vip");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        // Each row gives the page type, the opener's object name and the dialog's class name.
        QTest::newRow("sales, split keypad") << false << "installment" << "PaymentInstallmentDialog";
        QTest::newRow("VIP order, serving employee") << true << "serviceEmployee" << "EmployeeDialog";
    }

    // The split keypad of the sales page and the VIP order's employee
    // picker stay for a tap outside and close with nothing for the back
    // key, as for their close button: no employee is set.
    void backKeyLeavesTheStaffDialogs()
    {
        QFETCH(bool, vip);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        SalesFixture f;
        SalePage* page = vip ? static_cast<SalePage*>(f.open<VipOrders>()) : f.open<ManageMemberSale>();
        if (vip) {
            // For the VIP page, the test waits for employees and for one picture request per line
            // before opening the picker.
            QTRY_VERIFY(!DataProvider::instance().employees.isEmpty());
            f.select(page, DemoStaffSales::firstNo + 2);
            // The lines' pictures are asked for before the picker opens.
            const qsizetype lines = f.detail(page)->findChildren<QWidget*>(QStringLiteral("saleItem")).size();
            QTRY_COMPARE(f.api.count(QStringLiteral("demo/menuPicture")), lines);
        }
        f.tapNamed(opener);
        // The helper checks that a tap outside keeps the dialog open and that the back key closes
        // it with no result.
        f.leaveByTheBackKey(dialog);
        QCOMPARE(f.window.navigator->currentPage(), page);
        // The picker's placeholder name stays, so no employee was set.
        if (vip)
            QCOMPARE(qobject_cast<VipOrders*>(page)->serviceEmployeeName(), QStringLiteral("Ажилтан сонго"));
    }

    // Today's VIP orders only; an open one offers payment and more items, a
    // paid one its payment and e-receipt headings.
    void vipListsTodaysVipOrders()
    {
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        // The VIP list shows the two VIP orders of today; loading page 2 raises the loaded sales
        // to 16 but the rows stay 2.
        QCOMPARE(f.rows(page), QStringList({ "sale-8000103", "sale-8000104" }));
        QCoro::Task<void> more = page->nextPage();
        finish(more);
        QCOMPARE(f.rows(page).size(), 2);
        QCOMPARE(page->sales().size(), 16);
        QTRY_VERIFY(!DataProvider::instance().employees.isEmpty());
        f.select(page, DemoStaffSales::firstNo + 2);
        QWidget* detail = f.detail(page);
        // The pay button is looked up in the whole window, not only in the detail view.
        QVERIFY(f.window.find<QWidget>(QStringLiteral("pay")));
        QVERIFY(detail->findChild<QWidget*>(QStringLiteral("addItems")));
        QCOMPARE(texts(detail, QStringLiteral("heading")), QStringList { "Захиалгын мэдээлэл" });
        const QStringList titles = texts(detail, QStringLiteral("title"));
        QVERIFY(!titles.contains(QStringLiteral("Ширээ")));
        QVERIFY(!titles.contains(QStringLiteral("Захиалгын нийт төлбөр")));
        QVERIFY(!titles.contains(QStringLiteral("Хөнгөлөлтийн хувь")));
        QVERIFY(titles.contains(QStringLiteral("Төлөх дүн")));
        QCOMPARE(page->serviceEmployeeName(), QStringLiteral("Ажилтан сонго"));
        // For the paid VIP order: no pay or add items, three headings, no mail button, and its
        // e-receipt row opens no QR. A line can still be returned.
        f.select(page, DemoStaffSales::firstNo + 3);
        detail = f.detail(page);
        QCOMPARE(f.window.find<QWidget>(QStringLiteral("pay")), nullptr);
        QCOMPARE(detail->findChild<QWidget*>(QStringLiteral("addItems")), nullptr);
        QCOMPARE(texts(detail, QStringLiteral("heading")), QStringList({ "Захиалгын мэдээлэл", "Төлбөрийн мэдээлэл", "И баримтын мэдээлэл" }));
        QCOMPARE(detail->findChild<QWidget*>(QStringLiteral("sendEbarimt")), nullptr);
        f.window.tap(detail->findChildren<QWidget*>(QStringLiteral("ebarimtRow")).last());
        QCOMPARE(f.window.find<QrDialog>(QStringLiteral("QrDialog")), nullptr);
        f.returnLine(page, QStringLiteral("1"), DemoSales::staffPin);
        QTRY_COMPARE(f.api.requests(QStringLiteral("member/sale/item/return")).size(), 1);
    }

    void vipReturnDialogHasNoTitle()
    {
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        f.select(page, DemoStaffSales::firstNo + 2);
        f.window.tap(f.detail(page)->findChild<QWidget*>(QStringLiteral("saleItem")));
        auto* dialog = f.dialog<MemberSaleItemReturnDialog>();
        QVERIFY(dialog);
        // The VIP page opens the return dialog with an empty title.
        QCOMPARE(dialog->findChild<MyText*>(QStringLiteral("title"))->text(), QString());
    }

    void vipServiceEmployee()
    {
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        QTRY_VERIFY(!DataProvider::instance().employees.isEmpty());
        f.select(page, DemoStaffSales::firstNo + 2);
        const Employee chosen = DataProvider::instance().employees.at(1);
        QCoro::Task<void> choose = page->chooseEmployee();
        QTRY_VERIFY(f.window.navigator->findChild<EmployeeDialog*>());
        // A tap outside keeps the employee picker open. Closing its route with "1" picks
        // `employees.at(1)`, whose id is sent and whose name is shown and read.
        f.window.tapAt(QPoint(5, 5));
        QVERIFY(f.window.navigator->findChild<EmployeeDialog*>());
        f.window.navigator->closeRouteOf(f.window.navigator->findChild<EmployeeDialog*>(), QStringLiteral("1"));
        finish(choose);
        const FakeRequest sent = f.api.requests(QStringLiteral("member/sale/update/service/employee")).last();
        QCOMPARE(sent.queryValue(QStringLiteral("id")), DemoStaffSales::openVipId);
        QCOMPARE(sent.queryValue(QStringLiteral("employeeId")), chosen.id);
        QCOMPARE(page->serviceEmployeeName(), chosen.name);
        KitWindow::settle();
        QCOMPARE(f.window.find<Button>(QStringLiteral("serviceEmployee"))->accessibleText(), chosen.name);
    }

    void vipPaymentUpdatesTheEbarimtChoice()
    {
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        f.select(page, DemoStaffSales::firstNo + 2);
        // The order type is set to VIP before paying; the e-receipt step then posts id and type 1
        // and leads to the payment page.
        Utils::orderType = OrderType::vip;
        f.tapNamed(QStringLiteral("pay"));
        auto* ebarimt = f.dialog<EbarimtDialog>();
        QVERIFY(ebarimt);
        QCoro::Task<void> next = ebarimt->tapNext();
        finish(next);
        QTRY_COMPARE(f.window.navigator->currentPage()->objectName(), QStringLiteral("PaymentWidget"));
        const std::optional<Json> body = f.api.requests(QStringLiteral("member/sale/update/ebarimt/info")).last().json();
        QVERIFY(body);
        QCOMPARE(QString::fromStdString(body->value("id", std::string())), DemoStaffSales::openVipId);
        QCOMPARE(body->value("type", 0), 1);
        QCOMPARE(DataProvider::instance().memberSale.id, DemoStaffSales::openVipId);
    }

    void vipTableQr_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("error");
        QTest::newRow("own branch") << ownQr << "own" << QString();
        // The first 32 characters are lowered and the last 3 kept, so the length stays 35 and the
        // code still opens the table.
        QTest::newRow("own branch id in lower case") << ownQr.left(32).toLower() + ownQr.right(3) << "own" << QString();
        QTest::newRow("another branch") << otherQr << "other" << "invalid_QR_code";
        QTest::newRow("nameless branch") << ownQr << "nameless" << "invalid_QR_code";
        QTest::newRow("refused") << ownQr << "refused" << "Салбар олдсонгүй";
        // 34 characters: `openTable` ignores it without asking for any branch.
        QTest::newRow("not a table code") << ownQr.left(34) << "own" << QString();
    }

    // Only a table of the staff member's own branch opens the menu; the
    // scan never writes the current branch.
    void vipTableQr()
    {
        QFETCH(QString, code);
        QFETCH(QString, reply);
        QFETCH(QString, error);
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        Json other = ownBranch();
        other["id"] = "5b2f0c1e9a8d4f3b8c7e6d5a4b3c2d1e";
        other["name"] = "Келваро Төв";
        Json nameless = ownBranch();
        nameless["name"] = "";
        // The branch route answers per row with the own branch, another branch, a nameless one, or
        // a failure.
        f.api.replace("GET", QStringLiteral("branch"), reply == "refused" ? FakeResponse::failure(QStringLiteral("Салбар олдсонгүй"))
                : FakeResponse::envelope(reply == "own" ? ownBranch() : reply == "other" ? other : nameless));
        // The globals get sentinel values: `tableNo` must change only on success, and `orderType`
        // must become VIP in every case.
        Utils::tableNo = QStringLiteral("old");
        Utils::orderType = OrderType::none;
        const Branch before = Utils::branch;
        // Codes that are not 35 characters go through `openTable` directly and must send no branch
        // request.
        if (code.size() != 35) {
            QCoro::Task<void> ignored = page->openTable(code);
            finish(ignored);
            QCOMPARE(f.countOf(QStringLiteral("branch")), 0);
            return;
        }
        QCoro::Task<void> scan = page->newOrder();
        QTRY_VERIFY(qobject_cast<QrReadWidget*>(f.window.navigator->currentPage()));
        // Feeds a rendered picture of the code to the scanner, as a camera frame would.
        qobject_cast<QrReadWidget*>(f.window.navigator->currentPage())->scanner()->frame(qrPicture(code, 400, QPoint(40, 40)));
        if (error.isEmpty()) {
            QTRY_COMPARE(f.window.navigator->currentPage()->objectName(), QStringLiteral("RestaurantMenuWidget"));
            // On success the table is V01, the menu title shows it, and closing the menu with
            // "refreshData" reloads the sales once.
            QCOMPARE(Utils::tableNo, QStringLiteral("V01"));
            QVERIFY(texts(f.window.navigator->currentPage(), QString()).contains(Lang::get("restaurant_menu") + QStringLiteral(" - V01")));
            const int loads = f.countOf(QStringLiteral("member/sales"));
            f.window.navigator->closeRouteOf(f.window.navigator->currentPage(), QStringLiteral("refreshData"));
            QTRY_COMPARE(f.countOf(QStringLiteral("member/sales")), loads + 1);
        } else {
            // `invalid_QR_code` is shown through `Lang`, other errors as the backend sent them,
            // and `tableNo` keeps its sentinel.
            QTRY_COMPARE(f.shownNote(), error == "invalid_QR_code" ? Lang::get(error) : error);
            QCOMPARE(Utils::tableNo, QStringLiteral("old"));
            f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        }
        finish(scan);
        // In every 35-character case the order type ends as VIP and the current branch is left
        // untouched.
        QCOMPARE(Utils::orderType, OrderType::vip);
        QCOMPARE(Utils::branch.id, before.id);
        QCOMPARE(Utils::branch.name, before.name);
        const QString asked = code == otherQr ? QStringLiteral("5b2f0c1e-9a8d-4f3b-8c7e-6d5a4b3c2d1e") : QStringLiteral("3f6c2a9e-8b41-4d7a-9e05-c1b2d3e4f5a6");
        // The last branch request must carry the id expected for the scanned code.
        QCOMPARE(f.api.requests(QStringLiteral("branch")).last().queryValue(QStringLiteral("id")), asked);
    }

    void vipAddItemsOpensTheMenuForTheSale()
    {
        SalesFixture f;
        auto* page = f.open<VipOrders>();
        f.select(page, DemoStaffSales::firstNo + 2);
        Utils::tableNo = QStringLiteral("V01");
        Utils::orderType = OrderType::none;
        // Add items sets the order type to VIP and opens the menu for this sale's id. Closing the
        // menu with "refreshData" reloads the sales once.
        f.tapNamed(QStringLiteral("addItems"));
        QTRY_COMPARE(f.window.navigator->currentPage()->objectName(), QStringLiteral("RestaurantMenuWidget"));
        QCOMPARE(Utils::orderType, OrderType::vip);
        auto* menu = static_cast<RestaurantMenuWidget*>(f.window.navigator->currentPage());
        QCOMPARE(menu->memberSaleId(), DemoStaffSales::openVipId);
        const int loads = f.countOf(QStringLiteral("member/sales"));
        f.window.navigator->closeRouteOf(menu, QStringLiteral("refreshData"));
        QTRY_COMPARE(f.countOf(QStringLiteral("member/sales")), loads + 1);
    }

    void hubMakesBothPages()
    {
        // Each code makes its own page type; the `unique_ptr`s delete them at the end.
        std::unique_ptr<QWidget> sales(CrmPages::make(10));
        std::unique_ptr<QWidget> vip(CrmPages::make(14));
        QVERIFY(qobject_cast<ManageMemberSale*>(sales.get()));
        QVERIFY(qobject_cast<VipOrders*>(vip.get()));
    }

    // Shared by the other language-driven `_data` functions.
    void renders_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("mn") << "mn";
        QTest::newRow("en") << "en";
    }

    // Saves shots of the sales list, detail, return dialog and mail dialog, then the VIP list and
    // detail, plus the table QR picture.
    void renders()
    {
        QFETCH(QString, language);
        SalesFixture f;
        Lang::instance().setLanguage(language);
        auto* sales = f.open<ManageMemberSale>();
        folder.save(f.window.navigator.get(), QStringLiteral("sales-list"));
        f.select(sales, DemoStaffSales::firstNo + 1);
        folder.save(f.window.navigator.get(), QStringLiteral("sales-detail"));
        f.window.tap(f.detail(sales)->findChild<QWidget*>(QStringLiteral("saleItem")));
        QVERIFY(f.dialog<MemberSaleItemReturnDialog>());
        folder.save(f.window.navigator.get(), QStringLiteral("sales-return-dialog"));
        // The return dialog is closed before the mail button is tapped, so only one dialog is on
        // screen.
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        f.tapNamed(QStringLiteral("sendEbarimt"));
        QVERIFY(f.dialog<EbarimtMailDialog>());
        f.typeInto(f.dialog<EbarimtMailDialog>()->field()->editor(), QStringLiteral("bold@kelvaro.mn"));
        folder.save(f.window.navigator.get(), QStringLiteral("sales-mail-dialog"));
        f.window.navigator->closeRouteOf(f.window.navigator->topRoute());
        // The sales page is closed before the VIP page opens, so each list shot shows one page.
        f.window.navigator->closeRouteOf(sales);
        auto* vip = f.open<VipOrders>();
        folder.save(f.window.navigator.get(), QStringLiteral("vip-list"));
        f.select(vip, DemoStaffSales::firstNo + 2);
        folder.save(f.window.navigator.get(), QStringLiteral("vip-detail"));
        QVERIFY(qrPicture(ownQr, 400, QPoint(40, 40)).save(folder.out.filePath(QStringLiteral("vip-table-qr.png"))));
    }
};

KELVARO_TEST(TestSalePages)
#include "tst_salePages.moc"
