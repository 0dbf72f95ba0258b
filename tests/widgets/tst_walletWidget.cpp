/*
 * Exercises the wallet tab and its gift-card code reader against a FakeBackend served over TLS.
 * `init` points the API host at the fake, sets a token and stubs a two-movement history and a
 * balance before any tab exists, because the first show of the tab sends the requests. Each test
 * builds a fresh Navigator through `showTab`, drives the tab through sign-in changes, refreshes,
 * deposits or the reader, and checks the requests sent, the rendered text and the state kept.
 * `settle` flushes deferred deletes and posted events so that routes and widget teardown have
 * landed before each assertion, and `cleanup` destroys the navigator before clearing the token.
 */
#include "components/accessibleTree.h"
#include "components/loadingDialog.h"
#include "components/myAlertDialog.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/kitFixture.h"
#include "components/kitGallery.h"
#include "components/navigator.h"
#include "components/refreshFrame.h"
#include "core/buildSettings.h"
#include "core/utils.h"
#include "fakes/demoWallet.h"
#include "fakes/fakeBackend.h"
#include "fakes/qrPicture.h"
#include "fakes/recordingCodeScanner.h"
#include "fakes/recordingImagePicker.h"
#include "localizations/lang.h"
#include "platform/codeScanner.h"
#include "providers/dataProvider.h"
#include "testRegistry.h"
#include "wallet/promoQrReadWidget.h"
#include "wallet/walletHistoryListTile.h"
#include "wallet/walletWidget.h"
#include "widgets/accountFixture.h"

#include <QTest>

// Builds one history record as the backend sends it. `att` picks the sign and colour case, and
// `date` defaults to a fixed timestamp. Passing `nullptr` gives a JSON null date, which the second
// default movement uses to check that a missing date renders as an empty label.
static Json movement(double amount, int att, Json date = "2026-12-01T12:30:00")
{
    return Json { { "amount", amount }, { "date", date }, { "typeName", "Бэлгийн карт" }, { "att", att }, { "type", 1 } };
}

class TestWalletWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeBackend> api;
    ShownWindow<Navigator> navigator;

    // Each round first sends pending DeferredDelete events, which `processEvents` alone does not
    // deliver here, and then runs other posted work. Five rounds let chains of `deleteLater` calls
    // and events posted by handlers finish before a test looks at the widget tree.
    static void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    // Assigning a new Navigator destroys any earlier one along with its routes. The pushed
    // WalletWidget belongs to the navigator, so the returned pointer stays valid until the next
    // `showTab` or `cleanup`.
    WalletWidget* showTab()
    {
        navigator = std::make_unique<Navigator>();
        navigator->resize(400, 700);
        auto* tab = new WalletWidget;
        navigator->push(tab);
        navigator->show();
        settle();
        return tab;
    }

    // Looks up the MyText child whose objectName is `name`, searching recursively below `parent`.
    static QString textOf(QWidget* parent, const char* name) { return parent->findChild<MyText*>(QLatin1String(name))->text(); }

    // Deposit flows wait for the user to dismiss an alert. This waits up to 5 s for a
    // MyAlertDialog to be the top route and then pops it, which lets a pending deposit task go on.
    void closeInfoBox()
    {
        QVERIFY(QTest::qWaitFor([&] { return qobject_cast<MyAlertDialog*>(navigator->topRoute()); }, 5000));
        navigator->pop();
    }

private Q_SLOTS:
    // Loads the translation tables once, synchronously, before any widget renders localized text.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        api = std::make_unique<FakeBackend>();
        // The fake must be listening before `host()` is read on the next line.
        QVERIFY(api->listenTls());
        BuildSettings::instance().apiHost = api->host();
        Utils::token = QStringLiteral("t");
        // Stubs the history with two movements. The second has att -1 and a null date, which
        // `firstShowLoadsHistoryThenBalance` uses to check the empty date label.
        api->replace("GET", "member/wallet/history", FakeResponse::envelope(Json::array({ movement(5000, 1), movement(1200, -1, nullptr) })));
        // This balance tests grouping and rounding together: 1234567.456 is shown as
        // "1,234,567.46".
        api->replace("GET", "member/wallet/balance", FakeResponse::envelope(1234567.456));
    }

    void cleanup()
    {
        // The navigator is reset first so its widgets are queued for deletion, and `settle` then
        // delivers those deletions before the token changes.
        navigator.reset();
        settle();
        Utils::token.clear();
    }

    // Signed out, the tab has no refresh frame, still offers the deposit button, and sends no
    // request. Setting a token and re-announcing the member loads the two movements. Clearing the
    // token and announcing again removes the frame and empties the list.
    void signingInAndOutSwitchesTheBody()
    {
        Utils::token.clear();
        WalletWidget* tab = showTab();
        QVERIFY(!tab->frame());
        QVERIFY(tab->findChild<MyIconButton*>(QStringLiteral("deposit")));
        // Proves that a guest's tab asks nothing.
        QTest::qWait(50);
        // The 50 ms wait gives any stray request time to reach the fake before the count is
        // checked as zero.
        QCOMPARE(api->requests().size(), 0);
        Utils::token = QStringLiteral("t");
        DataProvider::instance().setMember(Member());
        // `setMember` with an empty Member only serves as a state-change signal; the tab reacts to
        // the token now being set.
        QTRY_COMPARE(tab->movements().size(), 2);
        Utils::token.clear();
        DataProvider::instance().setMember(Member());
        QVERIFY(!tab->frame());
        QVERIFY(tab->movements().isEmpty());
    }

    // The first show requests the history before the balance, as the order of `requests()` proves.
    // It then renders the rounded balance and one tile per movement. A later state broadcast does
    // not rebuild or drop the loaded rows.
    void firstShowLoadsHistoryThenBalance()
    {
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        const QList<FakeRequest> sent = api->requests();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].path, QStringLiteral("member/wallet/history"));
        QCOMPARE(sent[1].path, QStringLiteral("member/wallet/balance"));
        QCOMPARE(textOf(tab, "balance"), QStringLiteral("1,234,567.46"));
        const QList<WalletHistoryListTile*> rows = tab->findChildren<WalletHistoryListTile*>();
        QCOMPARE(rows.size(), 2);
        // The date "2026-12-01T12:30:00" is shown as "2026.12.01 12:30:00". The null-dated second
        // row shows an empty string.
        QCOMPARE(textOf(rows[0], "date"), QStringLiteral("2026.12.01 12:30:00"));
        QCOMPARE(textOf(rows[1], "date"), QString());
        // `treeFaults` reports accessibility problems in the widget tree; an empty list means none
        // were found.
        QCOMPARE(treeFaults(tab), QStringList());
        // A redraw of the app state keeps what was loaded.
        DataProvider::instance().setMember(Member());
        settle();
        QCOMPARE(tab->findChildren<WalletHistoryListTile*>().size(), 2);
    }

    // The sign of `att` picks the prefix and colour of a 5000 amount. 1 gives "+5,000" in a fixed
    // ARGB colour, -1 gives "-5,000" in the accent colour, and 0 gives a bare "0" in the accent
    // colour.
    void movementAmounts_data()
    {
        QTest::addColumn<int>("att");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("color");
        QTest::newRow("paid in") << 1 << QStringLiteral("+5,000") << QColor::fromRgba(0xFF81C784);
        QTest::newRow("spent") << -1 << QStringLiteral("-5,000") << Styles::accentOnDark;
        QTest::newRow("zero") << 0 << QStringLiteral("0") << Styles::accentOnDark;
    }

    void movementAmounts()
    {
        QFETCH(int, att);
        QFETCH(QString, shown);
        QFETCH(QColor, color);
        // The movement JSON is well formed, so `fromJson` has a value to dereference.
        const WalletHistory record = *WalletHistory::fromJson(movement(5000, att));
        WalletHistoryListTile tile(record);
        auto* amount = tile.findChild<MyText*>(QStringLiteral("amount"));
        QCOMPARE(amount->text(), shown);
        QCOMPARE(amount->style().color, color);
    }

    // The first refresh returns a history whose amount is text, so it cannot be read, and a failed
    // balance. The second refresh closes the history connection. The loaded movements and balance
    // survive both.
    void failedOrUnreadableRepliesKeepTheTab()
    {
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        api->replace("GET", "member/wallet/history", FakeResponse::envelope(Json::array({ Json { { "amount", "many" } } })));
        api->replace("GET", "member/wallet/balance", FakeResponse::failure(QStringLiteral("Алдаа")));
        QCoro::waitFor(tab->frame()->refresh());
        api->replace("GET", "member/wallet/history", FakeResponse::closed());
        QCoro::waitFor(tab->frame()->refresh());
        QCOMPARE(tab->movements().size(), 2);
        QCOMPARE(tab->balance(), 1234567.456);
        // Balance requests number 3: one from the first show plus one per refresh. So the balance
        // is still requested when the history fails to parse or its connection closes.
        QCOMPARE(api->count(QStringLiteral("member/wallet/balance")), 3);
    }

    void depositReloadsAfterTheSuccessBox()
    {
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        api->replace("GET", "member/wallet/deposit/giftcard", FakeResponse::envelope());
        api->replace("GET", "member/wallet/balance", FakeResponse::envelope(50000));
        // The task is kept and not awaited here, because it is blocked on the success alert that
        // `closeInfoBox` dismisses.
        auto deposit = tab->depositScanned(QStringLiteral("GIFT 1&2"));
        closeInfoBox();
        finish(deposit);
        // The code "GIFT 1&2" comes back whole as the `qr` query value, so its space and ampersand
        // are encoded in the request.
        QCOMPARE(api->requests(QStringLiteral("member/wallet/deposit/giftcard")).first().queryValue("qr"), QStringLiteral("GIFT 1&2"));
        // The balance shows the value stubbed for the reload, 50000, only after the alert is
        // closed and the task has finished.
        QCOMPARE(tab->balance(), 50000.0);
    }

    // An empty code and `nullopt` (a reader closed without a code) send no deposit. A refused
    // deposit is sent once, and the balance count stays at 1, the first show's request only, so
    // nothing is reloaded.
    void refusedOrEmptyDepositReloadsNothing()
    {
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        QCoro::waitFor(tab->depositScanned(QString()));
        QCoro::waitFor(tab->depositScanned(std::nullopt));
        QCOMPARE(api->count(QStringLiteral("member/wallet/deposit/giftcard")), 0);
        api->replace("GET", "member/wallet/deposit/giftcard", FakeResponse::failure(QStringLiteral("Карт хүчингүй")));
        QCoro::waitFor(tab->depositScanned(QStringLiteral("BAD")));
        QCOMPARE(api->count(QStringLiteral("member/wallet/deposit/giftcard")), 1);
        QCOMPARE(api->count(QStringLiteral("member/wallet/balance")), 1);
        // After the refusal at least one LoadingDialog is still listed as open.
        QVERIFY(!LoadingDialog::openDialogs().isEmpty());
    }

    // Orders a race. The pull's balance request is answered 100 after 600 ms, and the deposit's
    // reload is answered 150 at once. Although the pull's reply lands last, the final balance is
    // 150, so the older pull's result is dropped.
    void anOlderPullCannotOverwriteTheDepositsReload()
    {
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        int balances = 0;
        api->replace("GET", "member/wallet/balance", [&balances](const FakeRequest&) {
            return ++balances == 1 ? FakeResponse::envelope(100).after(600) : FakeResponse::envelope(150);
        });
        api->replace("GET", "member/wallet/deposit/giftcard", FakeResponse::envelope());
        auto pull = tab->frame()->refresh();
        // Waiting until the fake has seen the pull's balance request makes the pull the first
        // request, so it gets the delayed reply.
        QTRY_COMPARE(balances, 1);
        auto deposit = tab->depositScanned(QStringLiteral("GIFT"));
        closeInfoBox();
        finish(deposit);
        finish(pull);
        QCOMPARE(tab->balance(), 150.0);
    }

    // The reader ignores empty text and makes no scanner call for it. The first non-empty text
    // pauses the scanner once and becomes the route's result. A later text leaves that result
    // unchanged, and the reader leaves the navigator once the route ends.
    void readerClosesWithTheFirstText()
    {
        RecordingImagePicker picker;
        showTab();
        auto* scanner = new RecordingCodeScanner;
        auto* reader = new PromoQrReadWidget(scanner);
        auto read = navigator->push(reader);
        settle();
        // No camera here: the reader asks for a picture of the code instead.
        QTRY_COMPARE(picker.asked.size(), 1);
        QVERIFY(!reader->isReady());
        QCOMPARE(treeFaults(reader), QStringList());
        scanner->feedText(QString());
        settle();
        QVERIFY(scanner->calls.isEmpty());
        scanner->feedText(QStringLiteral("GIFT-1"));
        QCOMPARE(scanner->calls, QStringList { QStringLiteral("pause") });
        scanner->feedText(QStringLiteral("GIFT-2"));
        QCOMPARE(finish(read), std::optional<QString>(QStringLiteral("GIFT-1")));
        settle();
        QVERIFY(!navigator->findChild<PromoQrReadWidget*>());
    }

    // The wallet signed in and out and the reader over a camera-less view;
    // the gift-card code's picture is left for the demo's file fallback.
    void rendersSignedInAndOutAndTheReader_data() { addEveryLanguage(); }

    // For each language, renders the signed-in tab, the signed-out tab and the reader. It then
    // draws the demo gift-card code as a QR image, checks that CodeScanner decodes it back to the
    // same single text, and saves it next to the renders.
    void rendersSignedInAndOutAndTheReader()
    {
        QFETCH(QString, language);
        AccountFixture::useLanguage(language);
        RecordingImagePicker picker;
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        AccountFixture::render(navigator.get(), QStringLiteral("wallet-signed-in"));
        Utils::token.clear();
        DataProvider::instance().setMember(Member());
        AccountFixture::render(navigator.get(), QStringLiteral("wallet-signed-out"));
        auto* scanner = new RecordingCodeScanner;
        auto read = navigator->push(new PromoQrReadWidget(scanner));
        QTRY_COMPARE(picker.asked.size(), 1);
        AccountFixture::render(navigator.get(), QStringLiteral("giftcard-reader"));
        const QImage code = qrPicture(DemoWallet::giftCardQr, 400, QPoint(40, 40));
        QCOMPARE(CodeScanner::decode(code), QStringList { DemoWallet::giftCardQr });
        QVERIFY(code.save(QCoreApplication::applicationDirPath() + QStringLiteral("/../renders/demo-giftcard-qr.png")));
        scanner->feedText(DemoWallet::giftCardQr);
        QCOMPARE(finish(read), std::optional<QString>(DemoWallet::giftCardQr));
        // Sets the language back to "mn" so that later tests do not inherit the last row's
        // language.
        AccountFixture::useLanguage(QStringLiteral("mn"));
    }

    // `deposit()` opens the reader. Popping the reader ends it without a code, so the deposit task
    // finishes, the reader is deleted and no deposit request is sent.
    void leavingTheReaderReleasesItAndDepositsNothing()
    {
        RecordingImagePicker picker;
        WalletWidget* tab = showTab();
        QTRY_COMPARE(tab->movements().size(), 2);
        auto deposit = tab->deposit();
        settle();
        QVERIFY(navigator->findChild<PromoQrReadWidget*>());
        navigator->pop();
        finish(deposit);
        settle();
        QVERIFY(!navigator->findChild<PromoQrReadWidget*>());
        QCOMPARE(api->count(QStringLiteral("member/wallet/deposit/giftcard")), 0);
    }
};

KELVARO_TEST(TestWalletWidget)
#include "tst_walletWidget.moc"
