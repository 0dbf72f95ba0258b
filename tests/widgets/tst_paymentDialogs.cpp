/*
 * Tests the payment page's dialogs and the QPay sheet in a PaymentFixture: the installment and
 * voucher key pads, the kiosk PIN dialog and its verify request, and the QR dialog's layout and
 * code. It also covers the sheet's height, its toggle between bank links and QR, and closing these
 * once the order is settled. Each test starts with a fresh fixture, the Windows platform and sale
 * s1 under payment. show puts a dialog on the navigator and can hand back its result task for
 * finish. The page tests open the created payment page, keep it in m_page and tap a method by
 * payment type through pageTap.
 */
#include "components/kitGallery.h"
#include "components/qrCodeView.h"
#include "fakes/recordingUrlLauncher.h"
#include "models/qpay.h"
#include "platform/codeScanner.h"
#include "testRegistry.h"
#include "widgets/payment/kioskPinVerifyDialog.h"
#include "widgets/payment/modalHeaderQpay.h"
#include "widgets/payment/paymentInstallmentDialog.h"
#include "widgets/payment/qpayModal.h"
#include "widgets/payment/qpayUrlListTile.h"
#include "widgets/payment/qrDialog.h"
#include "widgets/payment/voucherDialog.h"

#include "components/myTextFormField.h"
#include "widgets/paymentFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>

// An invoice lacking its date field, used to show that an invoice that cannot be read opens
// neither the QR dialog nor the sheet.
static const char* const invoiceWithoutDate = "{\"qr_text\":\"x\",\"urls\":[]}";
// The same check with the amount given as a JSON string rather than a number.
static const char* const invoiceAmountAsText = "{\"date\":\"2026-12-15T10:00:00.000\",\"amount\":\"12500\",\"qr_text\":\"x\"}";

// The payment page's dialogs and the QPay sheet: key pads, the PIN, the QR
// codes and closing once the order is settled.
class TestPaymentDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<PaymentFixture> f;

    // When result is null the task stays local to show; callers that need the dialog's answer pass
    // one in. dismissible lets a tap outside close the dialog, which voucherResults relies on.
    template <class Dialog>
    Dialog* show(Dialog* dialog, QCoro::Task<Navigator::Result>* result = nullptr, bool dismissible = false)
    {
        QCoro::Task<Navigator::Result> shown = f->window->navigator->showDialog(dialog, dismissible);
        if (result)
            *result = std::move(shown);
        KitWindow::settle();
        return dialog;
    }

    static void typeKeys(KeypadDialog* dialog, const QString& keys)
    {
        // Keys are separated by spaces, so "backspace" counts as one key and an empty string types
        // nothing.
        for (const QString& key : keys.split(u' ', Qt::SkipEmptyParts))
            key == QLatin1String("backspace") ? dialog->backspace() : dialog->tapKey(key);
    }

    static QString shown(const QWidget* dialog) { return dialog->findChild<MyText*>(QStringLiteral("number"))->text(); }

    // Builds an invoice with the given number of bank links, each with its own bankN scheme so a
    // launched URL can be matched to its row.
    static Qpay invoice(int banks)
    {
        Qpay qpay;
        qpay.qrText = QStringLiteral("qpay:demo:12500.0");
        for (int i = 0; i < banks; ++i)
            qpay.urls.append(QpayUrl { QStringLiteral("Банк %1").arg(i), QString(), QStringLiteral("bank%1://pay?x=1").arg(i) });
        return qpay;
    }

    // Copies the fixture's sale with a new status and stores it back in DataProvider; the overlay
    // tests rely on this update to close the dialogs and the sheet.
    void settle(OrderStatus status)
    {
        MemberSale sale = f->sale();
        sale.orderStatus = status;
        DataProvider::instance().setMemberSale(sale);
        KitWindow::settle();
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // Windows is the default here, so desktopQpayShowsTheQrDialog takes the QR dialog path,
        // while the phone tests set android or ios themselves.
        Platform::set(PlatformKind::windows);
        f = std::make_unique<PaymentFixture>();
        MemberSale sale;
        sale.id = QStringLiteral("s1");
        sale.orderStatus = OrderStatus::underPayment;
        DataProvider::instance().setMemberSale(sale);
    }

    void cleanup()
    {
        f.reset();
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    void installmentKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("result");
        // The display drops leading zeros and groups thousands, but the result keeps every typed
        // digit after a leading 0; e.g. "1 2 5 0 0" shows 12,500 and returns 012500.
        QTest::newRow("leading zeros stay in the text") << "0 0 5" << "5" << "0005";
        QTest::newRow("point ignored") << "1 . 5" << "15" << "015";
        QTest::newRow("backspace to nothing") << "7 backspace backspace" << "0" << "0";
        QTest::newRow("grouped") << "1 2 5 0 0" << "12,500" << "012500";
        QTest::newRow("done at once") << "" << "0" << "0";
    }

    void installmentKeys()
    {
        QFETCH(QString, keys);
        QCoro::Task<Navigator::Result> closed;
        auto* dialog = show(new PaymentInstallmentDialog, &closed);
        // Done is enabled from the start, so an empty entry returns "0".
        QVERIFY(dialog->isDoneEnabled());
        typeKeys(dialog, keys);
        QTEST(shown(dialog), "display");
        f->window->tap(dialog->doneButton());
        QFETCH(QString, result);
        QCOMPARE(finish(closed), std::optional<QString>(result));
    }

    void voucherKeys_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("display");
        QTest::addColumn<bool>("done");
        // The voucher takes five characters: the mask shows until the first key, letters show
        // upper case, a sixth key is ignored, and done is enabled only at five.
        QTest::newRow("mask at start") << "" << "- - - - -" << false;
        QTest::newRow("first key replaces the mask") << "a" << "A" << false;
        QTest::newRow("five keys") << "1 a b 2 k" << "1AB2K" << true;
        QTest::newRow("sixth key changes nothing") << "1 a b 2 k 9" << "1AB2K" << true;
        QTest::newRow("backspace on the mask") << "backspace" << "- - - - -" << false;
        QTest::newRow("backspace brings the mask back") << "c backspace" << "- - - - -" << false;
        QTest::newRow("backspace after five") << "1 2 3 4 5 backspace" << "1234" << false;
    }

    void voucherKeys()
    {
        QFETCH(QString, keys);
        auto* dialog = show(new VoucherDialog(Lang::get("enter_the_PROMO_code_for_the_discount")));
        typeKeys(dialog, keys);
        QTEST(shown(dialog), "display");
        QTEST(dialog->isDoneEnabled(), "done");
        // The voucher pad is laid out in four columns.
        QCOMPARE(dialog->keys()->columns(), 4);
    }

    void voucherResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("result");
        // Done returns the typed code in lower case, cancel returns the word cancel, and a tap
        // outside the dismissible dialog returns no value.
        QTest::newRow("done, lower case") << "done" << std::optional<QString>(QStringLiteral("ab12k"));
        QTest::newRow("cancel") << "cancel" << std::optional<QString>(QStringLiteral("cancel"));
        QTest::newRow("tap outside") << "" << std::optional<QString>();
    }

    void voucherResults()
    {
        QFETCH(QString, button);
        QCoro::Task<Navigator::Result> result;
        auto* dialog = show(new VoucherDialog(QStringLiteral("x")), &result, true);
        typeKeys(dialog, QStringLiteral("a b 1 2 k"));
        if (button.isEmpty())
            f->window->tapAt(QPoint(5, 5));
        else
            f->window->tap(dialog->findChild<QWidget*>(button));
        QTEST(finish(result), "result");
    }

    void pinDialogStartsEmptyAndSendsTheTypedPin()
    {
        QCoro::Task<Navigator::Result> result;
        auto* dialog = new KioskPinVerifyDialog(QStringLiteral("ПИН КОД"));
        // Text set before showing must be cleared when the dialog opens.
        dialog->field()->lineEdit()->setText(QStringLiteral("stale"));
        show(dialog, &result);
        QCOMPARE(dialog->field()->lineEdit()->text(), QString());
        QCOMPARE(dialog->field()->lineEdit()->echoMode(), QLineEdit::Password);
        // Saving an empty PIN still sends one verify request whose query is pin= with nothing
        // after it, and it raises the alert; once that is answered, the dialog is still on top.
        QCoro::Task<void> saving = dialog->tapSave();
        QCOMPARE(f->alertNote(), QStringLiteral("ПИН код буруу байна"));
        QCOMPARE(f->requests(QStringLiteral("branch/member/pin/verify")).size(), 1);
        QCOMPARE(f->requests(QStringLiteral("branch/member/pin/verify"))[0].query, QStringLiteral("pin="));
        QVERIFY(f->answer(QString()));
        QCOMPARE(f->top(), dialog);
    }

    // Under the app's dark theme the empty field reads its hint "Нууц код"
    // on the dialog's white.
    void pinHintShowsOnTheDarkTheme()
    {
        const QPalette before = QApplication::palette();
        // The scope guard puts the original palette back even when a check fails and the test
        // returns early.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        QPalette theme = before;
        theme.setColor(QPalette::Base, Styles::dark);
        theme.setColor(QPalette::PlaceholderText, QColor::fromRgba(0xFF858585));
        QApplication::setPalette(theme);
        auto* dialog = show(new KioskPinVerifyDialog(QStringLiteral("ПИН КОД")));
        QLineEdit* edit = dialog->field()->lineEdit();
        QCOMPARE(edit->placeholderText(), QStringLiteral("Нууц код"));
        KitWindow::settle();
        // Grabs only the field's area of the dialog; the pixel 6 in from the left at mid height
        // must be white, so the field keeps a white ground under the dark theme.
        const QImage shown = dialog->grab(QRect(edit->mapTo(dialog, QPoint()), edit->size())).toImage();
        const QColor ground = shown.pixelColor(6, shown.height() / 2);
        QCOMPARE(ground.rgb(), QColor(Qt::white).rgb());
        // The largest lightness gap across the left half of the middle row must exceed 80 for the
        // hint to count as legible.
        int contrast = 0;
        for (int x = 0; x < shown.width() / 2; ++x) {
            const QColor ink = shown.pixelColor(x, shown.height() / 2);
            contrast = qMax(contrast, qAbs(ink.lightness() - ground.lightness()));
        }
        QVERIFY2(contrast > 80, qPrintable(QString::number(contrast)));
    }

    void pinQueryKeepsItsSigns()
    {
        QCoro::Task<Navigator::Result> result;
        auto* dialog = show(new KioskPinVerifyDialog(QStringLiteral("ПИН КОД")), &result);
        // The PIN holds +, &, = and #, which must reach the server as one value rather than split
        // the query.
        dialog->field()->lineEdit()->setText(QStringLiteral("1+2&3=4#5"));
        QCoro::Task<void> saving = dialog->tapSave();
        QVERIFY(f->answer(QString()));
        QCOMPARE(f->requests(QStringLiteral("branch/member/pin/verify"))[0].queryValue(QStringLiteral("pin")), QStringLiteral("1+2&3=4#5"));
        // The staff PIN verifies, so the dialog closes with the result "true".
        dialog->field()->lineEdit()->setText(DemoSales::staffPin);
        QCoro::waitFor(dialog->tapSave());
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("true")));
    }

    void qrCodeReadsBack()
    {
        const QString text = QStringLiteral("qpay:demo-sale-1:12500.0 Банк");
        QrCodeView view(text, 200);
        // Decoding the rendered view must return the exact text, including its non-Latin word.
        QCOMPARE(CodeScanner::decode(view.grab().toImage()), QStringList { text });
    }

    void qrDialogLayout_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("codeTop");
        QTest::newRow("titled") << "Банкны апп-р уншуулна уу" << -1;
        // Without a title the code sits 48 pixels from the top; -1 skips that check for the titled
        // dialog, which checks only the bottom margin.
        QTest::newRow("no title") << "" << 48;
    }

    void qrDialogLayout()
    {
        QFETCH(QString, title);
        QFETCH(int, codeTop);
        auto* dialog = show(new QrDialog(title, QStringLiteral("code")));
        auto* code = dialog->findChild<QrCodeView*>();
        QCOMPARE(code->size(), QSize(200, 200));
        QCOMPARE(bool(dialog->findChild<MyText*>(QStringLiteral("title"))), !title.isEmpty());
        if (codeTop > 0)
            QCOMPARE(code->y(), codeTop);
        // geometry().bottom() is the last row inside the code, hence the -1: exactly 48 rows lie
        // below it.
        QCOMPARE(dialog->height() - code->geometry().bottom() - 1, 48);
    }

    void overlaysCloseOnceSettled_data()
    {
        QTest::addColumn<OrderStatus>("status");
        QTest::addColumn<bool>("closes");
        QTest::newRow("paid") << OrderStatus::paid << true;
        QTest::newRow("ready") << OrderStatus::orderIsReady << true;
        QTest::newRow("completed") << OrderStatus::completed << true;
        QTest::newRow("under payment") << OrderStatus::underPayment << false;
    }

    void overlaysCloseOnceSettled()
    {
        QFETCH(OrderStatus, status);
        QFETCH(bool, closes);
        // Android makes the QPay modal a sheet; both it and the QR dialog must close only for
        // paid, ready or completed.
        Platform::set(PlatformKind::android);
        QPointer<QWidget> qr = QrDialog::open(QString(), QStringLiteral("x"));
        QCoro::Task<void> sheetClosed = qpayModal(invoice(2));
        KitWindow::settle();
        QPointer<QpaySheet> sheet = f->window->navigator->findChild<QpaySheet*>();
        QVERIFY(qr && sheet);
        settle(status);
        // A QPointer becomes null once its widget is deleted, so !qr is true exactly when the
        // dialog has closed.
        QCOMPARE(!qr, closes);
        QCOMPARE(!sheet, closes);
    }

    void qrDialogOpenedOnASettledOrderCloses()
    {
        settle(OrderStatus::paid);
        QPointer<QWidget> qr = QrDialog::open(QString(), QStringLiteral("x"));
        // A QR dialog opened on an order already paid closes by itself, though not necessarily at
        // once, hence the retrying check.
        QTRY_VERIFY(!qr);
    }

    void qpaySheetHeight_data()
    {
        QTest::addColumn<int>("links");
        QTest::addColumn<double>("share");
        // The share is 5 % of the height plus 56 per row, with one row beyond the links: for 3
        // links on 800, (40 + 224) / 800 = 0.33; 40 links would exceed the 0.95 cap.
        QTest::newRow("no links") << 0 << (0.05 * 800 + 56) / 800;
        QTest::newRow("three links") << 3 << (0.05 * 800 + 56 * 4) / 800;
        QTest::newRow("capped") << 40 << 0.95;
    }

    void qpaySheetHeight()
    {
        QFETCH(int, links);
        QFETCH(double, share);
        QCOMPARE(QpaySheet::initialSize(links, 800), share);
    }

    void qpaySheetTogglesOnPhones_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<bool>("qrFirst");
        QTest::newRow("phone") << PlatformKind::ios << false;
        QTest::newRow("desktop") << PlatformKind::linux << true;
    }

    void qpaySheetTogglesOnPhones()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(bool, qrFirst);
        Platform::set(platform);
        // Records URLs instead of opening them, so the link of a pressed bank row can be checked.
        RecordingUrlLauncher launcher;
        QpaySheet sheet(invoice(2));
        // On the desktop the sheet starts on the QR and toggling keeps it there; on a phone it
        // starts on the bank links, toggles to the QR and back again.
        QCOMPARE(sheet.showsQr(), qrFirst);
        QCOMPARE(sheet.header()->toggle()->title(), qrFirst ? QStringLiteral("Интернэт банк") : QStringLiteral("Qr-р уншуулах"));
        QCOMPARE(bool(sheet.findChild<QrCodeView*>()), qrFirst);
        sheet.toggle();
        QVERIFY(sheet.showsQr());
        if (qrFirst)
            return;
        sheet.toggle();
        KitWindow::settle();
        QList<QpayUrlListTile*> rows = sheet.findChildren<QpayUrlListTile*>();
        QCOMPARE(rows.size(), 2);
        // Pressing the second row must launch the second invoice link.
        rows[1]->press();
        QTRY_COMPARE(launcher.opened, QList<QUrl> { QUrl(QStringLiteral("bank1://pay?x=1")) });
    }

    void partialQpayPaymentClosesTheSheet()
    {
        Platform::set(PlatformKind::android);
        // Tapping payment type 12 sends an invoice request with amount 10000.0, which Android
        // shows as the sheet.
        page(f->openCreated());
        QCoro::Task<void> tapped = pageTap(12);
        QPointer<QpaySheet> sheet = [&] {
            // Waits up to five seconds for the sheet; the wait's own result is ignored because the
            // sheet is looked up again and QVERIFY decides.
            static_cast<void>(QTest::qWaitFor([&] { return f->window->navigator->findChild<QpaySheet*>(); }, 5000));
            return f->window->navigator->findChild<QpaySheet*>();
        }();
        QVERIFY(sheet);
        const FakeRequest created = f->requests(QStringLiteral("qpay/invoice/create/membersale"))[0];
        QCOMPARE(created.query, QStringLiteral("memberSaleId=%1&amount=10000.0").arg(f->sale().id));
        // A partial payment of 4000 closes the sheet, while the order stays under payment and the
        // payment view remains.
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(f->sale().id, QStringLiteral("b"), 4000.0, 12))).status);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet, 5000);
        QCOMPARE(f->sale().orderStatus, OrderStatus::underPayment);
        QVERIFY(f->window->find<QWidget>(QStringLiteral("paymentView")));
    }

    void desktopQpayShowsTheQrDialog()
    {
        page(f->openCreated());
        QCoro::waitFor(pageTap(12));
        QPointer<QrDialog> dialog = f->waitForTop<QrDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QrCodeView*>()->text(), QStringLiteral("qpay:%1:10000.0").arg(f->sale().id));
        QVERIFY(!f->window->navigator->findChild<QpaySheet*>());
        // Paying the full 10000 closes the QR dialog and leads to the thank-you view.
        QVERIFY(QCoro::waitFor(MemberSale::requestPay(MemberSale::toMapPay(f->sale().id, QStringLiteral("b"), 10000.0, 12))).status);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 5000);
        QVERIFY(f->window->find<QWidget>(QStringLiteral("thankYou")));
    }

    void unreadableInvoiceOpensNothing_data()
    {
        QTest::addColumn<QByteArray>("invoice");
        QTest::newRow("no date") << QByteArray(invoiceWithoutDate);
        QTest::newRow("amount as text") << QByteArray(invoiceAmountAsText);
    }

    void unreadableInvoiceOpensNothing()
    {
        QFETCH(QByteArray, invoice);
        // Replaces the fake server's answer to the invoice request with the given body wrapped in
        // the usual envelope.
        f->server.api.replace("GET", QStringLiteral("qpay/invoice/create/membersale"), FakeResponse::envelope(*JsonText::parse(invoice)));
        page(f->openCreated());
        QCoro::waitFor(pageTap(12));
        // The page reports a loading error and opens neither the QR dialog nor the sheet.
        QVERIFY(!PaymentFixture::loadingError().isEmpty());
        QVERIFY(!f->window->navigator->findChild<QrDialog*>());
        QVERIFY(!f->window->navigator->findChild<QpaySheet*>());
    }

    void codes_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("error");
        // In these rows type 17 sends to voucher/use and type 14 to giftcard/use, whose query also
        // carries an empty qr; the code goes out in lower case and %1 becomes the sale id.
        QTest::newRow("voucher") << qint64(17) << "a b 1 2 k" << "member/sale/voucher/use" << "promoCode=ab12k&memberSaleId=%1" << "";
        QTest::newRow("gift card") << qint64(14) << "g 5 a 7 h" << "member/sale/giftcard/use" << "promoCode=g5a7h&memberSaleId=%1&qr="
                                   << "";
        // The fake server refuses this code, so the page shows the given error and the test stops
        // there.
        QTest::newRow("refused code") << qint64(17) << "1 1 1 1 1" << "member/sale/voucher/use" << "promoCode=11111&memberSaleId=%1"
                                      << "Хөнгөлөлтийн код буруу байна";
    }

    void codes()
    {
        QFETCH(qint64, type);
        QFETCH(QString, keys);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QString, error);
        page(f->openCreated());
        QCoro::Task<void> tapped = pageTap(type);
        auto* dialog = f->waitForTop<VoucherDialog>();
        QVERIFY(dialog);
        typeKeys(dialog, keys);
        f->window->tap(dialog->doneButton());
        // The request goes out asynchronously after done, so the count is polled for up to five
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(path).size(), 1, 5000);
        QCOMPARE(f->requests(path)[0].query, query.arg(f->sale().id));
        if (!error.isEmpty()) {
            QCOMPARE(PaymentFixture::loadingError(), error);
            return;
        }
        // An accepted voucher sets 10 percent and gives tile 17 a return button, and tapping it
        // again must not reopen the voucher dialog; a gift card instead raises the paid price by
        // its amount.
        if (type == 17) {
            QTRY_COMPARE_WITH_TIMEOUT(f->sale().voucherPercent, 10.0, 5000);
            QTRY_VERIFY(f->tile(17) && f->tile(17)->returnButton());
            QCoro::waitFor(pageTap(17));
            QVERIFY(!f->window->navigator->findChild<VoucherDialog*>());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(f->sale().pricePaid, DemoSales::giftCardAmount, 5000);
        }
    }

    // One row per supported language, filled in by addEveryLanguage.
    void renders_data() { addEveryLanguage(); }

    // Saves renders of each dialog and of the QPay sheet in both views at the kiosk widths, with
    // some keys typed so the displays are not empty.
    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        auto* pin = show(new KioskPinVerifyDialog(QStringLiteral("ПИН КОД")));
        saveRender(pin, QStringLiteral("pin-dialog"), kioskWidths);
        auto* amount = show(new PaymentInstallmentDialog);
        typeKeys(amount, QStringLiteral("3 0 0 0"));
        saveRender(amount, QStringLiteral("installment-dialog"), kioskWidths);
        auto* voucher = show(new VoucherDialog(Lang::get("enter_the_PROMO_code_for_the_discount")));
        typeKeys(voucher, QStringLiteral("a b 1"));
        saveRender(voucher, QStringLiteral("voucher-dialog"), kioskWidths);
        saveRender(show(new QrDialog(QStringLiteral("Банкны апп-р уншуулна уу"), QStringLiteral("qpay:demo"))), QStringLiteral("qr-dialog"), kioskWidths);
        Platform::set(PlatformKind::android);
        QCoro::Task<void> sheetShown = qpayModal(invoice(3));
        KitWindow::settle();
        auto* sheet = f->window->navigator->findChild<QpaySheet*>();
        saveRender(sheet, QStringLiteral("qpay-sheet"), kioskWidths);
        sheet->toggle();
        saveRender(sheet, QStringLiteral("qpay-sheet-qr"), kioskWidths);
    }

private:
    // Guarded pointer to the payment page the fixture opened; pageTap taps a method of the given
    // payment type on it and returns that tap's task.
    QPointer<PaymentWidget> m_page;
    void page(PaymentWidget* opened) { m_page = opened; }
    QCoro::Task<void> pageTap(qint64 type)
    {
        MemberSalePaymentMethod method;
        method.paymentType = type;
        return m_page->tapMethod(method);
    }
};

KELVARO_TEST(TestPaymentDialogs)
#include "tst_paymentDialogs.moc"
