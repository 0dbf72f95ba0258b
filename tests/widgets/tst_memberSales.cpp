/*
 * Tests the member order history list and its detail page against DemoLists, which serves pages of
 * past orders through the fixture's fake api once a customer is signed in. openList pushes a
 * MemberSales page and waits for its first page to load. pagesAsked reads back the page query of
 * every member/sales request in order, and the paging tests compare against that list. Plain
 * helpers (detail rows, status texts, footer texts, line columns) are called directly. The other
 * tests drive the RefreshFrame through refresh, loadMore or a real pointer drag, then compare
 * sales(), page() and the tiles built.
 */
#include "components/iconView.h"
#include "components/myText.h"
#include "components/refreshFrame.h"
#include "core/orderTexts.h"
#include "fakes/demoLists.h"
#include "fakes/pointerDrag.h"
#include "models/memberSaleDetailItem.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"
#include "widgets/orders/memberSaleDetail.h"
#include "widgets/orders/memberSaleItemWidget.h"
#include "widgets/orders/memberSales.h"

#include <QScrollBar>

// The order history against the demo's pages of past orders.
class TestMemberSales : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    // Built on the fixture's fake api, so it is recreated with each fixture.
    std::unique_ptr<DemoLists> lists;

    template <class Page>
    Page* open(Page* page)
    {
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();
        return page;
    }

    MemberSales* openList()
    {
        MemberSales* page = open(new MemberSales);
        // The wait's result is ignored, and a list that never loads is caught by the test's own
        // comparisons.
        const bool loaded = QTest::qWaitFor([page] { return !page->sales().isEmpty() && !page->frame()->isRefreshing(); }, 5000);
        Q_UNUSED(loaded);
        return page;
    }

    // Has one entry per request, so a page that was asked for twice appears twice.
    QStringList pagesAsked() const
    {
        QStringList pages;
        for (const FakeRequest& request : f->api.requests(QStringLiteral("member/sales")))
            pages << request.queryValue(QStringLiteral("page"));
        return pages;
    }

    // Fixes the number, date and price so that detail rows compare against fixed strings; the
    // arrival is a duration, for example 13 * 60 + 5 minutes shows as "13:05".
    static MemberSale sale(OrderType type, OrderStatus status, std::chrono::microseconds arrival)
    {
        MemberSale order;
        order.no = 7000123;
        order.orderType = type;
        order.orderStatus = status;
        order.date = QDateTime(QDate(2026, 12, 14), QTime(19, 5, 7));
        order.pricePaid = 1234567.0;
        order.arrivalTime = arrival;
        return order;
    }

    // The footer's text shows the frame's load state.
    static QString footer(RefreshFrame* frame) { return frame->findChild<MyText*>(QStringLiteral("loadMoreText"))->text(); }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        f = std::make_unique<AccountFixture>();
        lists = std::make_unique<DemoLists>(f->api);
        f->signInCustomer();
        // Requests from the sign-in are cleared, so pagesAsked sees only what the test itself
        // triggers.
        f->api.clearRequests();
    }

    void cleanup()
    {
        f.reset();
        lists.reset();
    }

    void detailRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("arrivalMinutes");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("vip paid") << int(OrderType::vip) << int(OrderStatus::paid) << 0
                                  << QStringList { "VIP захиалга", "Төлбөр төлөгдсөн", "2026-12-14", "1,234,567₮", "00:00" };
        QTest::newRow("returned") << int(OrderType::pickup) << int(OrderStatus::returned) << 13 * 60 + 5
                                  << QStringList { "Авч явах", "Тодорхойгүй", "2026-12-14", "1,234,567₮", "13:05" };
        // One text is shared by the none type and by the returned and under-payment statuses.
        QTest::newRow("under payment") << int(OrderType::none) << int(OrderStatus::underPayment) << 0
                                       << QStringList { "Тодорхойгүй", "Тодорхойгүй", "2026-12-14", "1,234,567₮", "00:00" };
        QTest::newRow("completed") << int(OrderType::restaurant) << int(OrderStatus::completed) << 0
                                   << QStringList { "Ресторанд зочилсон", "Биелэсэн", "2026-12-14", "1,234,567₮", "00:00" };
    }

    void detailRows()
    {
        QFETCH(int, type);
        QFETCH(int, status);
        QFETCH(int, arrivalMinutes);
        QFETCH(QStringList, values);
        const QList<MemberSaleDetailItem> rows = MemberSaleDetailItem::getItems(sale(OrderType(type), OrderStatus(status), std::chrono::minutes(arrivalMinutes)));
        QStringList titles;
        QStringList shown;
        for (const MemberSaleDetailItem& row : rows) {
            titles << row.title;
            shown << row.value;
        }
        // The five titles come in this order, with the arrival row last.
        QCOMPARE(titles, QStringList({ "Захиалгын төрөл", "Төлөв", "Огноо", "Үнийн дүн", "Урьдчилсан захиалгын огноо" }));
        QCOMPARE(shown, values);
        MemberSale noArrival = sale(OrderType(type), OrderStatus(status), {});
        noArrival.arrivalTime.reset();
        // Without an arrival time the arrival row is left out, which leaves four rows.
        QCOMPARE(MemberSaleDetailItem::getItems(noArrival).size(), 4);
    }

    void statusTextsOfEveryStatus()
    {
        QStringList texts;
        // Status indices 0, 2 and 4 show the shared unknown text.
        for (int s = 0; s < orderStatusCount; ++s)
            texts << orderStatusText(OrderStatus(s));
        QCOMPARE(texts, QStringList({ "Тодорхойгүй", "Хүлээгдэж байгаа", "Тодорхойгүй", "Төлбөр төлөгдсөн", "Тодорхойгүй", "Бэлэн болсон",
                            "Хүргэж байна", "Хүргэгдсэн", "Хүлээн авсан", "Биелэсэн", "Цуцалсан" }));
    }

    void tilesShowTheOrder()
    {
        MemberSales* page = openList();
        // Opening the list asks only for page 1, which fills one page of tiles.
        QCOMPARE(pagesAsked(), QStringList { "1" });
        const QList<MemberSaleItemWidget*> tiles = page->findChildren<MemberSaleItemWidget*>();
        QCOMPARE(tiles.size(), DemoLists::pageSize);
        QList<Icon> icons;
        for (int i = 0; i < orderTypeCount; ++i)
            icons << tiles[i]->findChild<IconView*>(QStringLiteral("typeIcon"))->icon();
        // none, restaurant, delivery, pickup, vip: only delivery and pick-up have their own.
        QCOMPARE(icons[0], icons[1]);
        QCOMPARE(icons[4], icons[1]);
        QVERIFY(icons[2] != icons[1] && icons[3] != icons[1] && icons[2] != icons[3]);
        auto* status = tiles[3]->findChild<MyText*>(QStringLiteral("status"));
        QCOMPARE(status->text(), QStringLiteral("Төлбөр төлөгдсөн"));
        // The status text takes its colour from colorOfStatus for that status.
        QCOMPARE(status->style().color, MemberSale::colorOfStatus(OrderStatus::paid));
        QCOMPARE(tiles[0]->findChild<MyText*>(QStringLiteral("date"))->text(), QStringLiteral("2026-12-14 19:30:00"));
        QVERIFY(tiles[0]->findChild<MyText*>(QStringLiteral("price"))->text().endsWith(QStringLiteral("₮")));
        // Tapping the fifth tile opens the detail of the fifth sale.
        f->window->tap(tiles[4]);
        auto* detail = qobject_cast<MemberSaleDetail*>(f->navigator()->currentPage());
        QVERIFY(detail);
        QCOMPARE(detail->sale().id, page->sales()[4].id);
    }

    // Each pull up asks for the next page; an empty page steps back, so the
    // next pull asks for it again; a pull down starts over.
    void loadMorePagesThrough()
    {
        MemberSales* page = openList();
        RefreshFrame* frame = page->frame();
        QCOMPARE(footer(frame), QStringLiteral("pull up load"));
        // Two pulls after page 1 ask for pages 2 and 3 and hold every demo order.
        QCoro::waitFor(frame->loadMore());
        QCoro::waitFor(frame->loadMore());
        QCOMPARE(page->sales().size(), DemoLists::orderCount);
        QCOMPARE(page->page(), 3);
        // Page 4 comes back empty, so page() stays at 3 and the next pull asks for 4 again.
        QCoro::waitFor(frame->loadMore());
        QCoro::waitFor(frame->loadMore());
        QCOMPARE(page->sales().size(), DemoLists::orderCount);
        QCOMPARE(page->page(), 3);
        QCOMPARE(pagesAsked(), QStringList({ "1", "2", "3", "4", "4" }));
        // The footer stays at its idle prompt and never switches to a no-more text.
        QCOMPARE(footer(frame), QStringLiteral("pull up load"));
        QCOMPARE(page->findChildren<MemberSaleItemWidget*>().size(), DemoLists::orderCount);
        // A pull down drops back to one page and resets the page number to 1.
        QCoro::waitFor(frame->refresh());
        QCOMPARE(page->sales().size(), DemoLists::pageSize);
        QCOMPARE(page->page(), 1);
    }

    void failuresKeepTheList()
    {
        MemberSales* page = openList();
        f->api.replace("GET", QStringLiteral("member/sales"), FakeResponse::failure(QStringLiteral("Алдаа")));
        // A failed refresh and a failed load leave the loaded page unchanged.
        QCoro::waitFor(page->frame()->refresh());
        QCoro::waitFor(page->frame()->loadMore());
        // An envelope whose only entry has just an id is not appended to the list.
        f->api.replace("GET", QStringLiteral("member/sales"), FakeResponse::envelope(Json::array({ Json { { "id", 5 } } })));
        QCoro::waitFor(page->frame()->loadMore());
        QCOMPARE(page->sales().size(), DemoLists::pageSize);
        QCOMPARE(page->page(), 1);
        // The sequence reads: page 1 on open, 1 on the failed refresh, then 2 on each of the two
        // loads, because a failed load does not advance the page.
        QCOMPARE(pagesAsked(), QStringList({ "1", "1", "2", "2" }));
    }

    // A page asked for before a pull down is not appended to the new list.
    void aRefreshDropsAnOlderPage()
    {
        MemberSales* page = openList();
        f->api.replace("GET", QStringLiteral("member/sales"), [this](const FakeRequest& r) {
            FakeResponse reply = FakeResponse::envelope(Json::array({ lists->orders()[0] }));
            // Only the page 2 reply is held back by 400 ms, so it returns after the refresh.
            return r.queryValue(QStringLiteral("page")) == QLatin1String("2") ? reply.after(400) : reply;
        });
        QCoro::Task<void> more = page->frame()->loadMore();
        // Waits for two requests, page 1 from opening and page 2 now in flight.
        QTRY_COMPARE(pagesAsked().size(), 2);
        QCoro::waitFor(page->frame()->refresh());
        QCoro::waitFor(std::move(more));
        // The refresh's single order is kept, and the late page 2 reply is not appended to it.
        QCOMPARE(page->sales().size(), 1);
        QCOMPARE(page->page(), 1);
    }

    void pullingUpAtTheEndLoadsMore()
    {
        MemberSales* page = openList();
        RefreshFrame* frame = page->frame();
        QWidget* viewport = frame->scrollArea()->viewport();
        QScrollBar* bar = frame->scrollArea()->verticalScrollBar();
        // The list is scrolled to the bottom so that dragging up pulls past the end.
        bar->setValue(bar->maximum());
        PointerDrag drag(viewport, QPoint(viewport->width() / 2, viewport->height() - 20), PointerDrag::Pointer::mouse);
        // After 40 px up the footer is unchanged; after 90 px in all the frame reaches canLoading.
        drag.moveBy(QPoint(0, -40));
        QCOMPARE(footer(frame), QStringLiteral("pull up load"));
        drag.moveBy(QPoint(0, -50));
        QCOMPARE(frame->loadState(), LoadState::canLoading);
        QCOMPARE(footer(frame), QStringLiteral("release to load more"));
        // Releasing starts the load, which appends a second page and returns the frame to idle.
        drag.release();
        QCOMPARE(frame->loadState(), LoadState::loading);
        QTRY_COMPARE(page->sales().size(), 2 * DemoLists::pageSize);
        QCOMPARE(frame->loadState(), LoadState::idle);
    }

    void footerTexts()
    {
        QCOMPARE(RefreshFrame::footerText(LoadState::failed), QStringLiteral("Load Failed!Click retry!"));
        QCOMPARE(RefreshFrame::footerText(LoadState::noMore), QStringLiteral("No more Data"));
    }

    void detailReloadsTheOrder()
    {
        MemberSales* list = openList();
        // The detail gets a stale copy with a price of 1 and no items.
        MemberSale shown = list->sales()[3];
        shown.pricePaid = 1.0;
        shown.items.clear();
        MemberSaleDetail* detail = open(new MemberSaleDetail(shown));
        QTRY_COMPARE(detail->sale().items.size(), list->sales()[3].items.size());
        // The detail reloads the order by the copy's id and replaces its items with those from the
        // server.
        QCOMPARE(f->api.requests(QStringLiteral("member/sale/get")).first().queryValue(QStringLiteral("id")), shown.id);
        QTRY_COMPARE(detail->findChildren<QWidget*>(QStringLiteral("lineCell")).size(), 4);
        // A failed refresh keeps the items it already has.
        f->api.replace("GET", QStringLiteral("member/sale/get"), FakeResponse::failure(QStringLiteral("Алдаа")));
        QCoro::waitFor(detail->frame()->refresh());
        QCOMPARE(detail->sale().items.size(), 4);
        // Editing the copy leaves the list's own sale at the demo order's price.
        QCOMPARE(list->sales()[3].pricePaid, lists->orders()[3]["pricePaid"].get<double>());
    }

    void lineColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        // A width of 100 gives 1 column, 350 gives 2 and 1000 gives 5.
        QTest::newRow("narrow") << 100 << 1;
        QTest::newRow("phone") << 350 << 2;
        QTest::newRow("desktop") << 1000 << 5;
    }

    void lineColumns()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(MemberSaleDetail::lineColumns(width), columns);
    }

    void rendersReadable_data() { AccountFixture::addLanguageRows(); }

    void rendersReadable()
    {
        QFETCH(QString, language);
        AccountFixture::useLanguage(language);
        MemberSales* list = openList();
        // The list and the detail are rendered once per language row.
        AccountFixture::render(f->navigator(), QStringLiteral("member-sales"));
        f->window->tap(list->findChildren<MemberSaleItemWidget*>()[3]);
        auto* detail = qobject_cast<MemberSaleDetail*>(f->navigator()->currentPage());
        // The detail is rendered only after its reload has finished, so the render shows the
        // loaded order.
        QTRY_VERIFY(!detail->frame()->isRefreshing());
        AccountFixture::render(f->navigator(), QStringLiteral("member-sale-detail"));
    }
};

KELVARO_TEST(TestMemberSales)
#include "tst_memberSales.moc"
