/*
 * Drives the payment page's method taps against a PaymentFixture and checks what reaches the
 * fakes. Each test opens a newly created order with 10,000₮ remaining, taps a method by its
 * payment-type code and answers whatever comes on top: the cash question, the PIN dialog, the
 * split keypad, the wallet sheet or the code dialog. The tap's task is then completed with finish.
 * Results are read from what was recorded: the JSON bodies posted to member/sale/pay, the local
 * service's terminal requests and their headers, and the invoice-creation queries. init builds a
 * fresh fixture and kiosk token for every test, and cleanup tears them down and restores the
 * payment timeout that some tests shorten.
 */
#include "components/inkTile.h"
#include "components/kitGallery.h"
#include "components/loadingDialog.h"
#include "components/myTextField.h"
#include "components/myTextFormField.h"
#include "components/nextButton.h"
#include "components/segmentedSwitch.h"
#include "components/textFieldModal.h"
#include "core/buildSettings.h"
#include "core/localService.h"
#include "fakes/demoMenu.h"
#include "testRegistry.h"
#include "widgets/payment/kioskPinVerifyDialog.h"
#include "widgets/payment/paymentInstallmentDialog.h"
#include "widgets/payment/voucherDialog.h"

#include "widgets/paymentFixture.h"

#include <QLineEdit>

using namespace std::chrono_literals;

// What a tap on each payment method does on the payment page of a new
// 10,000₮ order: the question or PIN before cash, the card terminal, the
// wallet, split amounts and the refusals of amounts above what is due.
class TestPaymentMethods : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentFixture> f;
    // Guarded pointer, so it reads as null once the page widget is destroyed, and comparisons such
    // as f->top() against m_page.data() stay meaningful.
    QPointer<PaymentWidget> m_page;

    // Builds a method with only paymentType set and starts the page's tap. The returned task keeps
    // running while the test answers dialogs, so callers must pass it to finish before checking
    // any request.
    QCoro::Task<void> tap(qint64 type)
    {
        MemberSalePaymentMethod method;
        method.paymentType = type;
        return m_page->tapMethod(method);
    }

    // Collects every member/sale/pay body in the order sent. A body that does not parse becomes an
    // empty Json rather than being dropped, so size checks still count it.
    QList<Json> payBodies() const
    {
        QList<Json> bodies;
        for (const FakeRequest& request : f->requests(QStringLiteral("member/sale/pay")))
            bodies.append(request.json().value_or(Json()));
        return bodies;
    }

    // Builds the exact text JsonText::dump is expected to produce for a pay request, with the same
    // key order and number formatting. For example, payBody(10000.0, 10) writes "price":10000.0
    // and "paymentType":10.
    QString payBody(double price, qint64 type) const
    {
        return QStringLiteral("{\"memberSaleId\":\"%1\",\"branchId\":\"%2\",\"price\":%3,\"paymentType\":%4}")
            .arg(f->sale().id, PaymentFixture::branchId(), JsonText::numberText(price))
            .arg(type);
    }

    // Types digits on the split-amount dialog on top and closes it with done.
    void typeSplit(const QString& digits)
    {
        // A failed QVERIFY here returns only from this helper. The calling test then goes on to
        // finish and its own checks.
        auto* dialog = f->waitForTop<PaymentInstallmentDialog>();
        QVERIFY(dialog);
        // Each character is a separate key tap, so "4000" is four taps. An empty string taps
        // nothing, and done then submits zero, which is the "zero" row of splitAmount.
        for (const QChar digit : digits)
            dialog->tapKey(QString(digit));
        // Blocks until done's task ends, then settles so the dialog is gone before the tap's task
        // reads the amount.
        QCoro::waitFor(dialog->tapDone());
        KitWindow::settle();
    }

    // Types text on the wallet's amount sheet and saves it.
    void typeWalletAmount(const QString& text)
    {
        // Waits up to 5 s because the sheet appears only after the wallet balance is fetched. The
        // wait's result is discarded; the QVERIFY below reports a missing sheet.
        static_cast<void>(QTest::qWaitFor([&] { return f->window->navigator->findChild<TextFieldSheet*>(); }, 5000));
        auto* sheet = f->window->navigator->findChild<TextFieldSheet*>();
        QVERIFY(sheet);
        // Types through the real editor, so any input limits of the field apply, including to the
        // 400-nine row.
        QTest::keyClicks(sheet->field()->editor(), text);
        KitWindow::settle();
        f->window->tap(sheet->saveButton());
    }

    // Pays through the backend as type 16, bypassing the page, then waits until the fixture's sale
    // shows the price paid. Tests use this to lower what is due while a dialog of the page is
    // still open.
    void payElsewhere(double price)
    {
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(f->sale().id, QStringLiteral("b"), price, 16))).status);
        QTRY_COMPARE_WITH_TIMEOUT(f->sale().pricePaid, std::optional<double>(price), 5000);
    }

    // Every test starts from 10,000₮ remaining. open(true) opens at a city-tax branch, where cash
    // asks for a PIN instead of the yes/no question.
    void open(bool cityTax = false)
    {
        m_page = f->openCreated(cityTax);
        QVERIFY(m_page);
        QCOMPARE(PaymentActions::remaining(), 10000.0);
    }

private Q_SLOTS:
    // Loads the translation tables once, so Lang::get returns the texts the tests compare against.
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Each test starts as the Windows kiosk, with a new fixture and a member token the card
        // headers carry.
        Platform::set(PlatformKind::windows);
        f = std::make_unique<PaymentFixture>();
        Utils::token = QStringLiteral("kiosk-token");
    }

    void cleanup()
    {
        f.reset();
        Utils::token.clear();
        // Puts back the payment timeout that the terminal tests cut to 700 ms, so the shorter
        // value does not carry into the next test.
        LocalService::paymentTimeout = 180000ms;
    }

    // The question before cash covers the page: readers no longer reach the
    // page, and an accessible press on another method pays nothing; the
    // full/split switch says which is chosen (its turns: the kit's tests).
    void questionCoversThePaymentPage()
    {
        // The kiosk role is what puts the full/split switch in the footer.
        DataProvider::instance().member.role = MemberRole::kiosk;
        open();
        const auto nodeOf = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
        // The InkTile inside a method tile is the widget that carries the accessible press action.
        const auto pressOf = [](PaymentMethodListTile* tile) { return tile->findChild<InkTile*>(); };
        // The footer is drawn again as the switch turns: the switch is found anew.
        const auto modes = [this] { return f->window->find<SegmentedSwitch>(QStringLiteral("SegmentedSwitch")); };
        QVERIFY(modes());
        // At open, segment 0 (full payment) is checked and segment 1 is not.
        QVERIFY(nodeOf(modes()->segment(0))->state().checked && !nodeOf(modes()->segment(1))->state().checked);

        // An accessible press on the cash tile opens the question exactly as a tap would.
        QVERIFY(accessibleAction(pressOf(f->tile(10)), QAccessibleActionInterface::pressAction()));
        QCOMPARE(f->alertNote(), Lang::get("are_you_sure_you_want_to_pay_in_cash"));
        // The navigator now exposes a single accessible child, so only the question is reachable,
        // and the accessibility tree reports no faults.
        QCOMPARE(nodeOf(f->window->navigator.get())->childCount(), 1);
        QCOMPARE(treeFaults(f->window->navigator.get()), QStringList());
        // With the question open, presses on the card tile and on the split segment are both
        // refused.
        QVERIFY(!accessibleAction(pressOf(f->tile(11)), QAccessibleActionInterface::pressAction()));
        QVERIFY(!accessibleAction(modes()->segment(1), QAccessibleActionInterface::pressAction()));
        KitWindow::settle();
        // Nothing reached the terminal, no loading box opened and the mode is still full.
        QVERIFY(f->localService.payments.isEmpty());
        QVERIFY(LoadingDialog::openDialogs().isEmpty());
        QCOMPARE(modes()->selected(), 0);
        QVERIFY(f->answer(QStringLiteral("no")));
        KitWindow::settle();
        QVERIFY(payBodies().isEmpty());
        QCOMPARE(f->top(), m_page.data());
        // After "no" the card tile's press action is offered again.
        QVERIFY(nodeOf(pressOf(f->tile(11)))->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    void cashIsConfirmedFirst_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<bool>("cityTax");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("pays");
        // Rows pair a method code and branch with the answer given. At a city-tax branch cash (10)
        // asks for the PIN, but recorded cash (16) still asks the yes/no question.
        QTest::newRow("cash, yes") << qint64(10) << false << "yes" << true;
        QTest::newRow("cash, no") << qint64(10) << false << "no" << false;
        QTest::newRow("cash at a city-tax branch, PIN") << qint64(10) << true << "pin" << true;
        QTest::newRow("cash at a city-tax branch, PIN closed") << qint64(10) << true << "close" << false;
        QTest::newRow("recorded cash never asks the PIN") << qint64(16) << true << "yes" << true;
    }

    void cashIsConfirmedFirst()
    {
        QFETCH(qint64, type);
        QFETCH(bool, cityTax);
        QFETCH(QString, answer);
        QFETCH(bool, pays);
        open(cityTax);
        QCoro::Task<void> tapped = tap(type);
        // The "pin" and "close" rows go through the PIN dialog; the others answer the cash
        // question.
        if (answer == QLatin1String("pin") || answer == QLatin1String("close")) {
            auto* pin = f->waitForTop<KioskPinVerifyDialog>();
            QVERIFY(pin);
            if (answer == QLatin1String("close")) {
                pin->tapClose();
            } else {
                // Writes the staff PIN straight into the line edit and saves, which sends one PIN
                // verify request.
                pin->field()->lineEdit()->setText(DemoSales::staffPin);
                QCoro::waitFor(pin->tapSave());
            }
        } else {
            QCOMPARE(f->alertNote(), Lang::get("are_you_sure_you_want_to_pay_in_cash"));
            QVERIFY(f->answer(answer));
        }
        // The tap's task must complete before the requests are counted, since the pay request is
        // sent from inside it.
        finish(tapped);
        // Only the row that saves a PIN verifies it; a closed PIN dialog sends nothing.
        QCOMPARE(f->requests(QStringLiteral("branch/member/pin/verify")).size(), answer == QLatin1String("pin") ? 1 : 0);
        const QList<Json> bodies = payBodies();
        QCOMPARE(bodies.size(), pays ? 1 : 0);
        if (!pays)
            return;
        // The single body must match byte for byte, with the whole 10,000₮ and the tapped type.
        QCOMPARE(QString::fromUtf8(JsonText::dump(bodies[0])), payBody(10000.0, type));
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
    }

    void cardTerminalPaysTheRemainingAmount()
    {
        open();
        // Code 11 goes to the card terminal through the local service, not to member/sale/pay.
        QCoro::Task<void> tapped = tap(11);
        finish(tapped);
        QCOMPARE(f->localService.payments.size(), 1);
        HttpHeaders sent;
        // Drops the headers the HTTP transport adds on its own. What remains is what the page
        // sets, compared in order.
        for (const auto& header : f->localService.payments[0].headers) {
            if (header.first != "Host" && header.first != "Content-Length" && header.first != "Connection"
                && header.first != "Accept-Encoding" && header.first != "Accept-Language" && header.first != "User-Agent")
                sent.append(header);
        }
        // The amount header is the remaining 10,000 written as "10000.0", next to the sale,
        // branch, type and the token set in init.
        const HttpHeaders expected { { "Content-Type", "application/json" }, { "amount", "10000.0" },
            { "memberSaleId", f->sale().id.toUtf8() }, { "branchId", PaymentFixture::branchId().toUtf8() }, { "paymentType", "11" },
            { "memberToken", "kiosk-token" } };
        QCOMPARE(sent, expected);
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
        // The fixture's sale now lists exactly one payment, of type 11.
        QCOMPARE(f->sale().payments.size(), 1);
        QCOMPARE(f->sale().payments[0].paymentType, std::optional<qint64>(11));
    }

    void cardTerminalFailures_data()
    {
        // Each row names how the terminal fails and the text the loading box must show. A hung
        // terminal and an unreachable service show the same text.
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused" << "Карт уншигдсангүй";
        QTest::newRow("absent") << "absent" << "Сервистэй холбогдож чадсангүй!";
        QTest::newRow("hung") << "hung" << "Сервистэй холбогдож чадсангүй!";
    }

    void cardTerminalFailures()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        open();
        // 700 ms lets the hung terminal time out well inside loadingError's 3000 ms wait.
        LocalService::paymentTimeout = 700ms;
        if (failure == QLatin1String("refused"))
            f->localService.answer("pay", FakeResponse::failure(message));
        else if (failure == QLatin1String("hung"))
            f->localService.answer("pay", FakeResponse::hung());
        else
            BuildSettings::instance().localServiceUrl = QStringLiteral("http://127.0.0.1:1/");
        QCoro::Task<void> tapped = tap(11);
        QCOMPARE(PaymentFixture::loadingError(3000), message);
        finish(tapped);
        // After any failure nothing is paid and the page is no longer busy, so another tap can
        // run.
        QCOMPARE(f->sale().pricePaid, std::optional<double>(0.0));
        QVERIFY(!m_page->isBusy());
    }

    void wallet_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::addColumn<double>("paid");
        // Rows give the wallet balance, what is typed, the expected error and the amount paid. The
        // second row expects 3000 to be sent with a 2000 balance. "0" sends nothing and shows no
        // error. An empty wallet shows its error before any sheet opens.
        QTest::newRow("pays the typed amount") << 80000.0 << "3000" << "" << 3000.0;
        QTest::newRow("pays more than the balance") << 2000.0 << "3000" << "" << 3000.0;
        QTest::newRow("above the remaining amount") << 80000.0 << "10001" << Lang::get("more_than_amount_due") << 0.0;
        QTest::newRow("too many digits") << 80000.0 << QString(400, u'9') << Lang::get("more_than_amount_due") << 0.0;
        QTest::newRow("nothing typed pays nothing") << 80000.0 << "0" << "" << 0.0;
        QTest::newRow("empty wallet") << 0.0 << "" << Lang::get("your_wallet_is_empty") << 0.0;
    }

    void wallet()
    {
        QFETCH(double, balance);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        QFETCH(double, paid);
        f->wallet->balance = balance;
        open();
        QCoro::Task<void> tapped = tap(15);
        // An empty typed value means no sheet is expected, as in the empty-wallet row.
        if (!typed.isEmpty())
            typeWalletAmount(typed);
        if (!error.isEmpty())
            QCOMPARE(PaymentFixture::loadingError(), error);
        finish(tapped);
        // Every row, refused or not, reads the balance exactly once.
        QCOMPARE(f->requests(QStringLiteral("member/wallet/balance")).size(), 1);
        const QList<Json> bodies = payBodies();
        // A request is expected only when something is paid, and then its body and the sale's
        // pricePaid both carry the typed amount.
        QCOMPARE(bodies.size(), paid > 0 ? 1 : 0);
        if (paid > 0) {
            QCOMPARE(QString::fromUtf8(JsonText::dump(bodies[0])), payBody(paid, 15));
            QTRY_COMPARE_WITH_TIMEOUT(f->sale().pricePaid, std::optional<double>(paid), 5000);
        }
    }

    void unreadableBalanceStops()
    {
        // Answers the balance read with FakeResponse::envelope("80000"), which the page must
        // report as unreadable.
        f->server.api.replace("GET", QStringLiteral("member/wallet/balance"), FakeResponse::envelope("80000"));
        open();
        QCoro::Task<void> tapped = tap(15);
        QCOMPARE(PaymentFixture::loadingError(), QStringLiteral("Хэтэвчний үлдэгдэл уншигдсангүй"));
        finish(tapped);
        // The page stops at the error: no amount sheet opens and nothing is paid.
        QVERIFY(!f->window->navigator->findChild<TextFieldSheet*>());
        QVERIFY(payBodies().isEmpty());
    }

    void splitAmount_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("sent");
        // Rows give the method, the keypad digits and the amount text expected on the wire, where
        // empty means nothing is sent. Any digits above 10,000, including 400 nines, are refused.
        // No digits at all send nothing without an error.
        QTest::newRow("card part") << qint64(11) << "4000" << "4000.0";
        QTest::newRow("QPay part") << qint64(12) << "3000" << "3000.0";
        QTest::newRow("cash part") << qint64(10) << "2500" << "2500.0";
        QTest::newRow("whole remaining amount") << qint64(11) << "10000" << "10000.0";
        QTest::newRow("card above the remaining amount") << qint64(11) << "10001" << "";
        QTest::newRow("QPay above the remaining amount") << qint64(12) << "20000" << "";
        QTest::newRow("cash above the remaining amount") << qint64(10) << "10001" << "";
        QTest::newRow("card, too many digits") << qint64(11) << QString(400, u'9') << "";
        QTest::newRow("zero") << qint64(11) << "" << "";
    }

    void splitAmount()
    {
        QFETCH(qint64, type);
        QFETCH(QString, digits);
        QFETCH(QString, sent);
        open();
        // Split mode makes the tap open the keypad before the method's own step.
        m_page->setPayMode(1);
        QCoro::Task<void> tapped = tap(type);
        typeSplit(digits);
        // A row is refused when digits were typed yet nothing is expected to go out; the zero row
        // is not refused.
        const bool refused = sent.isEmpty() && !digits.isEmpty();
        // The amount is checked before cash asks; once more when the request would go.
        if (type == 10 && !refused && !digits.isEmpty())
            QVERIFY(f->answer(QStringLiteral("yes")));
        if (refused)
            QCOMPARE(PaymentFixture::loadingError(), Lang::get("more_than_amount_due"));
        finish(tapped);
        // Gathers amounts from all three channels: the terminal's amount header, the invoice query
        // and the pay body. Accepted rows must produce exactly one entry, so a part never goes out
        // twice or by two routes.
        QStringList amounts;
        for (const FakeRequest& request : f->localService.payments)
            amounts.append(QString::fromUtf8(request.header("amount")));
        for (const FakeRequest& request : f->requests(QStringLiteral("qpay/invoice/create/membersale")))
            amounts.append(request.queryValue(QStringLiteral("amount")));
        for (const Json& body : payBodies())
            amounts.append(JsonText::numberText(body["price"].get<double>()));
        QCOMPARE(amounts, sent.isEmpty() ? QStringList() : QStringList { sent });
        // Accepted rows, and the zero row, leave no error in the loading state.
        if (!refused)
            QCOMPARE(Loading::instance().data().type == LoadingType::error, false);
        // Paying a part keeps the page in split mode.
        QCOMPARE(m_page->payMode(), 1);
    }

    void splitModeOpensCodeDialogsAtOnce_data()
    {
        QTest::addColumn<qint64>("type");
        // Gift card (14) and voucher (17) rows, the two codes that open the code dialog.
        QTest::newRow("gift card") << qint64(14);
        QTest::newRow("voucher") << qint64(17);
    }

    void splitModeOpensCodeDialogsAtOnce()
    {
        QFETCH(qint64, type);
        open();
        m_page->setPayMode(1);
        // In split mode these codes open VoucherDialog at once, with no keypad first.
        QCoro::Task<void> tapped = tap(type);
        auto* dialog = f->waitForTop<VoucherDialog>();
        QVERIFY(dialog);
        QVERIFY(!f->window->navigator->findChild<PaymentInstallmentDialog*>());
        // A tap at the window's corner, outside the dialog, closes it, and no use request is sent
        // for either code.
        f->window->tapAt(QPoint(5, 5));
        finish(tapped);
        QVERIFY(f->requests(QStringLiteral("member/sale/voucher/use")).isEmpty());
        QVERIFY(f->requests(QStringLiteral("member/sale/giftcard/use")).isEmpty());
    }

    void amountIsReadWhenSent_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("sent");
        // 4000 is paid elsewhere while the cash question is open. In full mode the tap then sends
        // 10,000 − 4,000 = 6,000. A split part of 8,000 is above that 6,000 and is refused.
        QTest::newRow("whole: what is left then") << "" << "6000.0";
        QTest::newRow("split part above what is left then") << "8000" << "";
    }

    // A payment that arrives while the cash question is open lowers what the tap pays.
    void amountIsReadWhenSent()
    {
        QFETCH(QString, digits);
        QFETCH(QString, sent);
        open();
        if (!digits.isEmpty())
            m_page->setPayMode(1);
        QCoro::Task<void> tapped = tap(10);
        if (!digits.isEmpty())
            typeSplit(digits);
        QCOMPARE(f->alertNote(), Lang::get("are_you_sure_you_want_to_pay_in_cash"));
        payElsewhere(4000.0);
        QVERIFY(f->answer(QStringLiteral("yes")));
        if (sent.isEmpty())
            QCOMPARE(PaymentFixture::loadingError(), Lang::get("more_than_amount_due"));
        finish(tapped);
        QList<Json> bodies = payBodies();
        // payBodies also holds the payment made elsewhere, so it counts 2 when the tap pays and 1
        // when it is refused. The tap's own body is bodies[1].
        QCOMPARE(bodies.size(), sent.isEmpty() ? 1 : 2);
        if (!sent.isEmpty())
            QCOMPARE(JsonText::numberText(bodies[1]["price"].get<double>()), sent);
    }

    void secondTapIsIgnored_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::newRow("cash") << qint64(10);
        QTest::newRow("card terminal") << qint64(11);
    }

    void secondTapIsIgnored()
    {
        QFETCH(qint64, type);
        open();
        // A hung terminal keeps a card tap busy; a cash tap stays busy on its open question.
        f->localService.answer("pay", FakeResponse::hung());
        LocalService::paymentTimeout = 700ms;
        QCoro::Task<void> first = tap(type);
        QVERIFY(m_page->isBusy());
        QCoro::Task<void> second = tap(type);
        // The second tap's task is ready at once, because the page ignores it while the first is
        // running.
        QVERIFY(second.isReady());
        if (type == 10) {
            QVERIFY(f->answer(QStringLiteral("yes")));
            finish(first);
            QCOMPARE(payBodies().size(), 1);
        } else {
            finish(first);
            QCOMPARE(f->localService.payments.size(), 1);
        }
        // Once the first tap has finished, the page is free again.
        QVERIFY(!m_page->isBusy());
    }

    void unknownCodesDoNothing_data()
    {
        QTest::addColumn<qint64>("type");
        // Codes 21 and 99, which the tap is expected to ignore.
        for (qint64 type : { 21, 99 })
            QTest::newRow(qPrintable(QString::number(type))) << type;
    }

    void unknownCodesDoNothing()
    {
        QFETCH(qint64, type);
        open();
        // The methods' pictures may still be on their way.
        const auto asked = [this] {
            const QList<FakeRequest> seen = f->server.api.requests();
            return std::count_if(seen.cbegin(), seen.cend(), [](const FakeRequest& r) { return r.path != DemoMenu::picturePath; });
        };
        const auto seen = asked();
        QCoro::Task<void> tapped = tap(type);
        // The tap completes at once, opens nothing, sends nothing and reaches no terminal.
        QVERIFY(tapped.isReady());
        KitWindow::settle();
        QCOMPARE(f->top(), m_page.data());
        QCOMPARE(asked(), seen);
        QVERIFY(f->localService.payments.isEmpty());
    }

    void tilesRunTheirActions()
    {
        open();
        // Taps the tile widget itself rather than calling tapMethod, so the wiring from tile to
        // action is what is tested.
        f->window->tap(f->tile(10)->tile());
        QCOMPARE(f->alertNote(), Lang::get("are_you_sure_you_want_to_pay_in_cash"));
        QVERIFY(f->answer(QStringLiteral("no")));
        // Answering "no" must clear the busy state, and nothing is paid.
        QTRY_VERIFY(!m_page->isBusy());
        QVERIFY(payBodies().isEmpty());
    }

    void renders_data() { addEveryLanguage(); }

    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        open();
        QCoro::Task<void> cash = tap(10);
        // Renders the cash question at the kiosk widths in every language.
        saveRender(f->waitForTop<MyAlertDialog>(), QStringLiteral("cash-question"), kioskWidths);
        QVERIFY(f->answer(QStringLiteral("no")));
        finish(cash);
        QCoro::Task<void> wallet = tap(15);
        QTRY_VERIFY_WITH_TIMEOUT(f->window->navigator->findChild<TextFieldSheet*>(), 5000);
        KitWindow::settle();
        saveRender(f->window->navigator->findChild<TextFieldSheet*>(), QStringLiteral("wallet-sheet"), kioskWidths);
        // A tap outside the wallet sheet closes it, so the wallet tap ends without paying.
        f->window->tapAt(QPoint(5, 5));
        finish(wallet);
        QVERIFY(payBodies().isEmpty());
    }
};

KELVARO_TEST(TestPaymentMethods)
#include "tst_paymentMethods.moc"
