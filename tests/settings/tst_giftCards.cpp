/*
 * Drives GiftCardsWidget and MemberVouchersWidget through the navigator and checks the cards,
 * amounts and status labels they draw. init builds a fresh AccountFixture and DemoLists, signs the
 * customer in, and empties the shared DataProvider lists and the request log, so every test starts
 * with zero requests. The open helper pushes a page and waits until its list request is counted
 * and its refresh frame is idle.
 */
#include "components/myText.h"
#include "components/refreshFrame.h"
#include "fakes/demoLists.h"
#include "settings/giftCardsWidget.h"
#include "settings/memberVouchersWidget.h"
#include "settings/statusPictureCard.h"
#include "testRegistry.h"
#include "widgets/accountFixture.h"

// The gift card and voucher pages against the demo customer's lists.
class TestGiftCards : public QObject
{
    Q_OBJECT

    std::unique_ptr<AccountFixture> f;
    std::unique_ptr<DemoLists> lists;

    // Pushes the page and waits for its first load.
    template <class Page>
    Page* open(ActionType mode = ActionType::edit, int number = 0, const QString& text = QString())
    {
        const QString path = std::is_same_v<Page, GiftCardsWidget> ? QStringLiteral("member/giftCards") : QStringLiteral("member/vouchers");
        // The count is taken before the push, so the wait below sees a new request even when
        // earlier ones exist, as when a test reopens the page.
        const int before = f->api.count(path);
        auto* page = new Page(mode, number, text);
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        Q_UNUSED(shown);
        // A new request alone is not enough, because the reply may not be applied yet. The result
        // of the 5000 ms wait is dropped and left to the test's own checks.
        const bool loaded = QTest::qWaitFor([&] { return f->api.count(path) > before && !page->frame()->isRefreshing(); }, 5000);
        Q_UNUSED(loaded);
        KitWindow::settle();
        return page;
    }

    // Reads the MyText named status inside each card, in the order findChildren returns the cards.
    static QStringList statusLabels(QWidget* page)
    {
        QStringList labels;
        for (const StatusPictureCard* card : page->findChildren<StatusPictureCard*>())
            labels << card->findChild<MyText*>(QStringLiteral("status"))->text();
        return labels;
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        f = std::make_unique<AccountFixture>();
        lists = std::make_unique<DemoLists>(f->api);
        f->signInCustomer();
        // The lists live in the DataProvider singleton, so they are emptied before each test;
        // otherwise a page could start from the previous test's cards.
        DataProvider::instance().giftCards.clear();
        DataProvider::instance().vouchers.clear();
        // Sign-in traffic is dropped so the request counts checked below start from zero.
        f->api.clearRequests();
    }

    void cleanup()
    {
        f.reset();
        lists.reset();
        DataProvider::instance().giftCards.clear();
        DataProvider::instance().vouchers.clear();
    }

    void amounts_data()
    {
        // Amounts are shown in thousands with a к suffix: 12500 gives 12.5к, and 1234567 gives
        // 1,234.57к, grouped by thousands and rounded to two decimals.
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 50000.0 << QStringLiteral("50к");
        QTest::newRow("half") << 12500.0 << QStringLiteral("12.5к");
        QTest::newRow("grouped") << 1234567.0 << QStringLiteral("1,234.57к");
    }

    void amounts()
    {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(GiftCardsWidget::amountText(amount), shown);
    }

    void giftCardsLoadOnFirstShow()
    {
        GiftCardsWidget* page = open<GiftCardsWidget>();
        QCOMPARE(f->api.count(QStringLiteral("member/giftCards")), 1);
        // The provider keeps all three loaded cards while the page draws one StatusPictureCard and
        // two amounts.
        QCOMPARE(DataProvider::instance().giftCards.size(), 3);
        QCOMPARE(page->findChildren<StatusPictureCard*>().size(), 1);
        QStringList amounts;
        for (const MyText* amount : page->findChildren<MyText*>(QStringLiteral("amount")))
            amounts << amount->text();
        QCOMPARE(amounts, QStringList({ "50к", "12.5к" }));
        QCOMPARE(statusLabels(page), QStringList { Lang::get("active").toUpper() });
        // A bank card's proportions across the list.
        StatusPictureCard* card = page->findChild<StatusPictureCard*>();
        // The card spans the navigator less 32 pixels. A width of 343 gives 343 * 638 / 1011 = 216
        // in integer arithmetic, checked within one pixel.
        QCOMPARE(card->width(), f->navigator()->width() - 32);
        QVERIFY(qAbs(card->height() - card->width() * 638 / 1011) <= 1);
    }

    // The last list shows at once; a failed or unreadable reload keeps it.
    void reopeningShowsTheLastListWhileReloading()
    {
        open<GiftCardsWidget>();
        f->navigator()->pop();
        KitWindow::settle();
        // The next reply is a one-item list held back 300 ms whose entry carries only a date, and
        // the test expects it to be rejected.
        f->api.replace("GET", QStringLiteral("member/giftCards"), FakeResponse::envelope(Json::array({ Json { { "date", "2026-12-01T10:00:00" } } })).after(300));
        auto* page = new GiftCardsWidget(ActionType::select, 7, QStringLiteral("x"));
        QCoro::Task<Navigator::Result> shown = f->navigator()->push(page);
        KitWindow::settle();
        // The cached list's two amounts are drawn at once, before the delayed reply arrives.
        QCOMPARE(page->findChildren<MyText*>(QStringLiteral("amount")).size(), 2);
        QTRY_COMPARE(f->api.count(QStringLiteral("member/giftCards")), 2);
        QTRY_VERIFY(!page->frame()->isRefreshing());
        QCOMPARE(DataProvider::instance().giftCards.size(), 3);
        // A closed connection makes the awaited refresh fail, and the two amounts stay.
        f->api.replace("GET", QStringLiteral("member/giftCards"), FakeResponse::closed());
        QCoro::waitFor(page->frame()->refresh());
        QCOMPARE(page->findChildren<MyText*>(QStringLiteral("amount")).size(), 2);
    }

    void vouchersFillOneColumn()
    {
        MemberVouchersWidget* page = open<MemberVouchersWidget>();
        const QList<StatusPictureCard*> cards = page->findChildren<StatusPictureCard*>();
        QCOMPARE(cards.size(), 3);
        QCOMPARE(statusLabels(page), QStringList({ Lang::get("active").toUpper(), Lang::get("locked").toUpper(), Lang::get("expired").toUpper() }));
        QCOMPARE(cards[0]->width(), f->navigator()->width());
        // Vouchers fill the navigator's width at a 1.75 aspect ratio, below a 16-pixel top margin.
        QVERIFY(qAbs(cards[0]->height() - cards[0]->width() / 1.75) <= 1);
        QCOMPARE(cards[0]->y(), 16);
        // geometry().bottom() is the last pixel row, hence the extra 1 when measuring the 16-pixel
        // gap.
        QCOMPARE(cards[1]->y() - cards[0]->geometry().bottom() - 1, 16);
        f->window->tap(cards[0]);
        QCOMPARE(f->navigator()->currentPage(), page);
    }

    void emptyListsCanStillBePulled()
    {
        f->api.replace("GET", QStringLiteral("member/vouchers"), FakeResponse::envelope(Json::array()));
        MemberVouchersWidget* page = open<MemberVouchersWidget>();
        QVERIFY(page->findChildren<StatusPictureCard*>().isEmpty());
        // The empty page still refreshes, so the list endpoint is hit a second time.
        QCoro::waitFor(page->frame()->refresh());
        QCOMPARE(f->api.count(QStringLiteral("member/vouchers")), 2);
    }

    void statusKeys_data()
    {
        QTest::addColumn<qint64>("status");
        QTest::addColumn<QString>("key");
        QTest::newRow("active") << qint64(0) << "active";
        QTest::newRow("locked") << qint64(1) << "locked";
        QTest::newRow("used") << qint64(2) << "used";
        QTest::newRow("expired") << qint64(3) << "expired";
        // Codes outside 0 to 3, such as 4 or -1, map to the none key.
        QTest::newRow("beyond") << qint64(4) << "none";
        QTest::newRow("below") << qint64(-1) << "none";
    }

    void statusKeys()
    {
        QFETCH(qint64, status);
        QFETCH(QString, key);
        QCOMPARE(Voucher::statusKey(status), key);
    }

    void rendersReadable_data() { AccountFixture::addLanguageRows(); }

    void rendersReadable()
    {
        QFETCH(QString, language);
        AccountFixture::useLanguage(language);
        for (int i = 0; i < 2; ++i) {
            QWidget* page = i == 0 ? static_cast<QWidget*>(open<GiftCardsWidget>()) : open<MemberVouchersWidget>();
            AccountFixture::render(page, page->objectName());
        }
    }
};

KELVARO_TEST(TestGiftCards)
#include "tst_giftCards.moc"
