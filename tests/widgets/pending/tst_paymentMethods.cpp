/*
 * Tests how each payment code behaves on the payment page: what it asks, what it checks and what
 * it sends to the fake API, local service or QPay invoice path. Every test gets a fresh
 * PaymentFixture on the windows platform with a kiosk member and token, usually opens a freshly
 * created order, then taps a method through tapMethod and answers the dialogs that come up. The
 * tap tasks are kept in a list for the class's lifetime. Data-driven tests take their payment
 * code, typed digits and expected outcome from rows. cleanup() drops the fixture and restores the
 * local service timeout one test shortens.
 */
#include "components/myTextField.h"
#include "components/nextButton.h"
#include "components/textFieldModal.h"
#include "core/localService.h"
#include "testRegistry.h"
#include "widgets/kioskPinVerifyDialog.h"
#include "widgets/paymentInstallmentDialog.h"
#include "widgets/qrDialog.h"
#include "widgets/voucherDialog.h"

#include "components/myTextFormField.h"
#include "widgets/paymentFixture.h"

#include <QLineEdit>
#include <list>

using namespace std::chrono_literals;

// The actions of the payment methods: what each code asks, checks and
// sends, and the order paid through the hub.
class TestPaymentMethods : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentFixture> f;
    // A QPointer, so it turns null rather than dangling once the fixture's window deletes the
    // page.
    QPointer<PaymentWidget> page;

    // Kept until the class ends: an action may still wait for its loading
    // dialog to close when a test is over.
    std::list<QCoro::Task<void>> taps;

    // The method carries only its payment type. std::list keeps earlier references valid when
    // later taps are appended, so a test may hold two at once.
    QCoro::Task<void>& tap(qint64 type)
    {
        MemberSalePaymentMethod method;
        method.paymentType = type;
        taps.push_back(page->tapMethod(method));
        return taps.back();
    }

    QList<FakeRequest> pays() const { return f->requests(QStringLiteral("member/sale/pay")); }

    // An index past the end gives a default request from value(); json() is dereferenced, so the
    // body must parse.
    Json payBody(int index = 0) const { return *pays().value(index).json(); }

    // The order counts as fully paid once a widget named thankYou appears within five seconds.
    bool paidInFull() { return QTest::qWaitFor([&] { return f->window->find<QWidget>(QStringLiteral("thankYou")); }, 5000); }

    // Types digits into the split-amount dialog on top and presses done.
    void splitAmount(const QString& digits)
    {
        auto* dialog = f->waitForTop<PaymentInstallmentDialog>();
        QVERIFY(dialog);
        // Each character is a separate key tap, as on the dialog's own keypad.
        for (QChar digit : digits)
            dialog->tapKey(QString(digit));
        f->window->tap(dialog->doneButton());
    }

    void typePin(const QString& pin)
    {
        auto* dialog = f->waitForTop<KioskPinVerifyDialog>();
        QVERIFY(dialog);
        KitWindow::settle();
        // The PIN is set directly on the editor, and the save task is not awaited; later waits see
        // its outcome.
        dialog->field()->lineEdit()->setText(pin);
        QCoro::Task<void> saved = dialog->tapSave();
        Q_UNUSED(saved);
    }

private Q_SLOTS:
    // Loads the translation tables once, so Lang::get gives the texts compared below.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // The platform is set before the fixture is built; token and kiosk role come after,
        // because the fixture's constructor clears both.
        Platform::set(PlatformKind::windows);
        f = std::make_unique<PaymentFixture>();
        Utils::token = QStringLiteral("kiosk-token");
        DataProvider::instance().member.role = MemberRole::kiosk;
    }

    void cleanup()
    {
        f.reset();
        // Put back after localServiceFailures sets 300 ms.
        LocalService::paymentTimeout = 180000ms;
    }

    void cashAsksAndPaysTheRemainingAmount_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::newRow("cash") << qint64(10);
        // Both codes must ask the same question first and send their own code in the pay body.
        QTest::newRow("recorded after the question") << qint64(16);
    }

    void cashAsksAndPaysTheRemainingAmount()
    {
        QFETCH(qint64, type);
        page = f->openCreated(false);
        QCoro::Task<void>& tapped = tap(type);
        QCOMPARE(f->alertNote(), Lang::get("are_you_sure_you_want_to_pay_in_cash"));
        QVERIFY(f->answer(QStringLiteral("yes")));
        QVERIFY(paidInFull());
        QCOMPARE(pays().size(), 1);
        // The body is compared as dumped text, so key order and "10000.0" formatting matter;
        // without split mode the price is the order's whole total.
        QCOMPARE(QString::fromUtf8(JsonText::dump(payBody())), QStringLiteral("{\"memberSaleId\":\"%1\",\"branchId\":\"%2\",\"price\":10000.0,\"paymentType\":%3}")
                                                    .arg(f->sale().id, PaymentFixture::branchId())
                                                    .arg(type));
    }

    void cashAnsweredNoPaysNothing()
    {
        page = f->openCreated(false);
        QCoro::Task<void>& tapped = tap(10);
        QVERIFY(f->answer(QStringLiteral("no")));
        // Answering no must end the tap task with no pay request and leave the page no longer
        // busy.
        QCoro::waitFor(tapped);
        QCOMPARE(pays().size(), 0);
        QVERIFY(!page->isBusy());
    }

    void cityTaxCashAsksForThePin()
    {
        // With city tax on the branch, cash asks for a staff PIN before paying.
        page = f->openCreated(true);
        QCoro::Task<void>& tapped = tap(10);
        typePin(QStringLiteral("0000"));
        QCOMPARE(f->alertNote(), QStringLiteral("ПИН код буруу байна"));
        // An empty name taps the alert's first button, after which the PIN dialog must return and
        // nothing is paid.
        QVERIFY(f->answer(QString()));
        QVERIFY(f->waitForTop<KioskPinVerifyDialog>());
        QCOMPARE(pays().size(), 0);
        typePin(DemoSales::staffPin);
        QVERIFY(paidInFull());
        const QList<FakeRequest> checks = f->requests(QStringLiteral("branch/member/pin/verify"));
        // Both PIN attempts reach the verify endpoint; only the second, correct one leads to the
        // pay.
        QCOMPARE(checks.size(), 2);
        QCOMPARE(checks[1].queryValue(QStringLiteral("pin")), DemoSales::staffPin);
        QCOMPARE(payBody()["paymentType"], Json(10));
    }

    void closedPinDialogPaysNothing()
    {
        page = f->openCreated(true);
        QCoro::Task<void>& tapped = tap(10);
        auto* dialog = f->waitForTop<KioskPinVerifyDialog>();
        QVERIFY(dialog);
        // Closing the PIN dialog must end the tap without checking any PIN or paying.
        dialog->tapClose();
        QCoro::waitFor(tapped);
        QCOMPARE(pays().size(), 0);
        QCOMPARE(f->requests(QStringLiteral("branch/member/pin/verify")).size(), 0);
    }

    void cardTerminalSendsTheHeadersInOrder()
    {
        page = f->openCreated();
        // Code 11 is awaited to its end, after which the local service must have one payment.
        QCoro::waitFor(tap(11));
        QVERIFY(paidInFull());
        QCOMPARE(f->localService.payments.size(), 1);
        const HttpHeaders sent = PaymentActions::cardHeaders(10000.0, f->sale().id, PaymentFixture::branchId());
        QStringList names;
        for (const auto& [name, value] : sent)
            names << QString::fromUtf8(name);
        // cardHeaders' own order is compared, so these headers go out in exactly this order.
        QCOMPARE(names, QStringList({ "Content-Type", "amount", "memberSaleId", "branchId", "paymentType", "memberToken" }));
        const FakeRequest seen = f->localService.payments[0];
        // The amount is sent with one decimal, 10000 becoming "10000.0"; memberToken is the token
        // set in init().
        QCOMPARE(seen.header("amount"), QByteArray("10000.0"));
        QCOMPARE(QString::fromUtf8(seen.header("memberSaleId")), f->sale().id);
        QCOMPARE(QString::fromUtf8(seen.header("branchId")), PaymentFixture::branchId());
        QCOMPARE(seen.header("paymentType"), QByteArray("11"));
        QCOMPARE(seen.header("memberToken"), QByteArray("kiosk-token"));
    }

    void localServiceFailures_data()
    {
        QTest::addColumn<bool>("hung");
        QTest::newRow("refused") << false;
        QTest::newRow("hung") << true;
    }

    void localServiceFailures()
    {
        QFETCH(bool, hung);
        // A short timeout lets the hung row fail within the 3000 ms that loadingError waits.
        LocalService::paymentTimeout = 300ms;
        f->localService.answer("pay", hung ? FakeResponse::hung() : FakeResponse::failure(QStringLiteral("Терминал холбогдсонгүй")));
        page = f->openCreated();
        QCoro::Task<void>& tapped = tap(11);
        const QString message = PaymentFixture::loadingError(3000);
        QVERIFY(!message.isEmpty());
        // A hung terminal gives the app's own timeout text, so only the refused row's message is
        // compared.
        if (!hung)
            QCOMPARE(message, QStringLiteral("Терминал холбогдсонгүй"));
        // A failed terminal payment leaves the order pending.
        QCOMPARE(f->sale().orderStatus, OrderStatus::pending);
    }

    void splitAmountIsCheckedForEveryCode_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("sent");
        // Against the 10000 total, 3000 is within and 10001 one above; the last row types 400
        // nines.
        QTest::newRow("card within") << qint64(11) << QStringLiteral("3000") << true;
        QTest::newRow("card above") << qint64(11) << QStringLiteral("10001") << false;
        QTest::newRow("qpay above") << qint64(12) << QStringLiteral("20000") << false;
        QTest::newRow("cash above") << qint64(16) << QStringLiteral("99999999") << false;
        QTest::newRow("no digit limit") << qint64(11) << QString(400, u'9') << false;
    }

    void splitAmountIsCheckedForEveryCode()
    {
        QFETCH(qint64, type);
        QFETCH(QString, digits);
        QFETCH(bool, sent);
        page = f->openCreated();
        // Pay mode 1 makes each tap ask for an amount first.
        page->setPayMode(1);
        QCoro::Task<void>& tapped = tap(type);
        splitAmount(digits);
        // Code 16 puts its yes/no question up before the amount is rejected.
        if (type == 16 && !sent)
            QVERIFY(f->answer(QStringLiteral("yes")));
        if (!sent) {
            QCOMPARE(PaymentFixture::loadingError(), Lang::get("more_than_amount_due"));
            // The sum is zero only if nothing reached the terminal, the pay endpoint or the QPay
            // invoice endpoint.
            QCOMPARE(f->localService.payments.size() + pays().size() + f->requests(QStringLiteral("qpay/invoice/create/membersale")).size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(f->localService.payments.size(), 1, 5000);
        QCOMPARE(f->localService.payments[0].header("amount"), QByteArray("3000.0"));
        // A part payment of 3000 is recorded and moves the order to underPayment.
        QTRY_COMPARE_WITH_TIMEOUT(f->sale().pricePaid, 3000.0, 5000);
        QCOMPARE(f->sale().orderStatus, OrderStatus::underPayment);
    }

    void splitOfZeroOrCancelSendsNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("zero") << false;
        QTest::newRow("cancel") << true;
    }

    void splitOfZeroOrCancelSendsNothing()
    {
        QFETCH(bool, cancel);
        page = f->openCreated();
        page->setPayMode(1);
        QCoro::Task<void>& tapped = tap(11);
        auto* dialog = f->waitForTop<PaymentInstallmentDialog>();
        QVERIFY(dialog);
        // The zero row taps done with nothing typed; the cancel row taps the widget named cancel.
        f->window->tap(cancel ? dialog->findChild<QWidget*>(QStringLiteral("cancel")) : static_cast<QWidget*>(dialog->doneButton()));
        QCoro::waitFor(tapped);
        QCOMPARE(f->localService.payments.size(), 0);
    }

    void splitSkipsTheAmountForCodes()
    {
        page = f->openCreated();
        page->setPayMode(1);
        // Code 14 goes straight to its voucher dialog with no amount dialog, even in pay mode 1.
        QCoro::Task<void>& tapped = tap(14);
        QVERIFY(f->waitForTop<VoucherDialog>());
        QVERIFY(!f->window->find<PaymentInstallmentDialog>(QStringLiteral("PaymentInstallmentDialog")));
    }

    void secondTapWhileBusyIsIgnored()
    {
        page = f->openCreated();
        QCoro::Task<void>& first = tap(16);
        QVERIFY(f->waitForTop<MyAlertDialog>());
        // A second tap while the first waits on its question must push no route, and only one pay
        // goes out.
        const int routes = f->window->navigator->routeCount();
        QCoro::Task<void>& second = tap(16);
        KitWindow::settle();
        QCOMPARE(f->window->navigator->routeCount(), routes);
        QVERIFY(f->answer(QStringLiteral("yes")));
        QVERIFY(paidInFull());
        QCOMPARE(pays().size(), 1);
    }

    void wallet_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("pays the typed amount") << 80000.0 << QStringLiteral("4000") << QString();
        QTest::newRow("above the remaining amount") << 80000.0 << QStringLiteral("10001") << Lang::get("more_than_amount_due");
        // With an empty wallet the error comes before any amount sheet, so no amount is typed.
        QTest::newRow("empty wallet") << 0.0 << QString() << Lang::get("your_wallet_is_empty");
    }

    void wallet()
    {
        QFETCH(double, balance);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        f->sales->walletBalance = balance;
        page = f->openCreated();
        QCoro::Task<void>& tapped = tap(15);
        if (typed.isEmpty()) {
            QCOMPARE(PaymentFixture::loadingError(), error);
            return;
        }
        auto* sheet = [&] {
            // find() with an empty name matches any TextFieldSheet; findChild then fetches it from
            // the navigator.
            static_cast<void>(QTest::qWaitFor([&] { return f->window->find<TextFieldSheet>(QString()) != nullptr; }, 5000));
            return f->window->navigator->findChild<TextFieldSheet*>();
        }();
        QVERIFY(sheet);
        sheet->field()->editor()->setText(typed);
        f->window->tap(sheet->saveButton());
        if (!error.isEmpty()) {
            QCOMPARE(PaymentFixture::loadingError(), error);
            QCOMPARE(pays().size(), 0);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(pays().size(), 1, 5000);
        // The pay carries the typed amount, 4000, not the wallet balance.
        QCOMPARE(payBody()["price"], Json(4000.0));
        QCOMPARE(payBody()["paymentType"], Json(15));
    }

    void walletBalanceThatIsNoNumber()
    {
        // The balance arrives as the text "lots", so no number can be read; an error must show and
        // no amount sheet open.
        f->server.api.on("GET", QStringLiteral("member/wallet/balance"), FakeResponse::envelope("lots"));
        page = f->openCreated();
        QCoro::Task<void>& tapped = tap(15);
        QVERIFY(!PaymentFixture::loadingError().isEmpty());
        QVERIFY(!f->window->navigator->findChild<TextFieldSheet*>());
    }
};

KELVARO_TEST(TestPaymentMethods)
#include "tst_paymentMethods.moc"
