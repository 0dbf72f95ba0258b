/*
 * Tests the e-receipt parts of the payment page through ReceiptFixture: the block on the paid
 * page, its copy and print buttons, the lookup and validation dialogs, the e-receipt type dialog
 * and the easy registration page. init puts the platform and Utils's posApi bill fields in a known
 * state before the fixture is built. Tests then tap named widgets and read texts, the clipboard,
 * Loading's message and the fixture's recorded requests. Dialogs are reached through waitForTop,
 * and coroutines are run to completion through finish. readingFaults narrows ScreenCheck's
 * findings to one widget, and the render tests save images per language and width.
 */
#include "components/animatedButton.h"
#include "components/kitGallery.h"
#include "components/myTextField.h"
#include "components/nextButton.h"
#include "components/qrCodeView.h"
#include "fakes/screenCheck.h"
#include "components/segmentedSwitch.h"
#include "fakes/fakeTaxLookup.h"
#include "settings/ebarimtEasyRegister.h"
#include "testRegistry.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/receipt/ebarimtLookupDialog.h"
#include "widgets/receipt/ebarimtValidationDialog.h"
#include "widgets/receipt/receiptBlock.h"

#include "widgets/receiptFixture.h"

#include <QClipboard>
#include <QFloat16>
#include <QGuiApplication>
#include <QLineEdit>

// What the screen check finds on part.
static QStringList readingFaults(const QWidget* part)
{
    // Works in window coordinates: it maps part into its top-level window and keeps only faults
    // whose rectangle lies wholly inside part's area. Each fault becomes "text: what", and an
    // empty list means nothing was found.
    QWidget* root = part->window();
    const QRect area(part->mapTo(root, QPoint(0, 0)), part->size());
    QStringList found;
    const ScreenCheck check(root, {part});
    for (const ScreenCheck::Fault& fault : check.faults()) {
        // QRect::contains with a rectangle requires full containment, so a fault that crosses
        // part's edge is not counted.
        if (area.contains(fault.rect))
            found << fault.text + QStringLiteral(": ") + fault.what;
    }
    return found;
}

// The thank-you view's e-receipt, its quick registration by phone or login
// number, printing it, the e-receipt dialog's name and the automatic
// registration page, against the fake backend and local service.
class TestReceipts : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceiptFixture> f;

    // Settles before the lookup so the window's texts exist and are laid out.
    MyText* text(const QString& name) const
    {
        KitWindow::settle();
        return f->window->find<MyText>(name);
    }

    // Taps the first AnimatedButton named "AnimatedButton", the easy-register button on the
    // receipt block, and returns the lookup dialog once it is on top.
    EbarimtLookupDialog* openLookup()
    {
        f->window->tap(f->window->find<AnimatedButton>(QStringLiteral("AnimatedButton")));
        return f->waitForTop<EbarimtLookupDialog>();
    }

    // Sends each character through tapKey, so the dialog's own key filtering applies. For example,
    // "9.91" ends up as "991".
    static void type(EbarimtLookupDialog* dialog, const QString& keys)
    {
        for (QChar key : keys)
            dialog->tapKey(QString(key));
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    // Globals are reset before the fixture is built. Bill type 1 is the first type, since the type
    // dialog stores segment + 1.
    void init()
    {
        Platform::set(PlatformKind::windows);
        Utils::posApiBillType = 1;
        Utils::posApiCustomerNo.clear();
        Utils::posApiCustomerName.clear();
        f = std::make_unique<ReceiptFixture>();
    }

    void cleanup()
    {
        f.reset();
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    void citizenReceipt_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<bool>("easyRegister");
        QTest::newRow("windows") << PlatformKind::windows << true;
        QTest::newRow("linux") << PlatformKind::linux << false;
    }

    // The receipt QR must hold the record's qrData. The block's texts must include the amount line
    // and the lottery line, and the easy-register button must appear only in the windows row.
    void citizenReceipt()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(bool, easyRegister);
        Platform::set(platform);
        f->openPaid();
        const MemberSalePosApi record = f->sale().firstPosApi();
        QVERIFY(record.success);
        auto* block = f->window->find<ReceiptBlock>(QStringLiteral("ReceiptBlock"));
        QVERIFY(block);
        QCOMPARE(block->findChild<QrCodeView*>(QStringLiteral("receiptQr"))->text(), record.qrData);
        QStringList texts;
        for (const MyText* shown : block->findChildren<MyText*>())
            texts.append(shown->text());
        QVERIFY2(texts.contains(QStringLiteral("Бүртгүүлэх дүн: ") + record.amount + QStringLiteral("₮")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("Сугалааны дугаар: AB 12345678")));
        QCOMPARE(bool(block->findChild<AnimatedButton*>()), easyRegister);
    }

    // The lottery number is copied without its space, while the message shows it with the space.
    // The amount is copied as the record has it. Each time, the route count must fall back to its
    // starting value within 5 s.
    void copyIcons()
    {
        f->openPaid();
        const QString amount = f->sale().firstPosApi().amount;
        const int routes = f->window->navigator->routeCount();
        f->window->tap(f->window->find<Button>(QStringLiteral("copyLottery")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("AB12345678"));
        QCOMPARE(Loading::instance().data().message.value_or(QString()), QStringLiteral("AB 12345678 хуулагдлаа"));
        QTRY_COMPARE_WITH_TIMEOUT(f->window->navigator->routeCount(), routes, 5000);
        f->window->tap(f->window->find<Button>(QStringLiteral("copyAmount")));
        QCOMPARE(QGuiApplication::clipboard()->text(), amount);
        QCOMPARE(Loading::instance().data().message.value_or(QString()), amount + QStringLiteral(" хуулагдлаа"));
        QTRY_COMPARE_WITH_TIMEOUT(f->window->navigator->routeCount(), routes, 5000);
    }

    // Bill type 2 with the demo company's number and name shows the organisation line instead of a
    // QR code. Its amount comes from pricePaid through toMoney; for example, the record amount
    // "12500" is written "12,500".
    void organisationReceipt()
    {
        Utils::posApiBillType = 2;
        Utils::posApiCustomerNo = FakeTaxLookup::demoCompanyNo;
        Utils::posApiCustomerName = FakeTaxLookup::demoCompanyName;
        f->openPaid();
        MyText* line = text(QStringLiteral("organisation"));
        QVERIFY(line);
        const QString amount = ExtendedDouble::toMoney(f->sale().pricePaid.value_or(0.0));
        QCOMPARE(line->text(), QStringLiteral("5317878 дугаартай Келваро Демо ХХК танд\n") + amount + QStringLiteral("₮ и-баримт бүртгэгдлээ"));
        // Wrapped in its 200 px, every line of it shows.
        QVERIFY(line->visibleLines().size() > 2);
        // Nothing the screen check finds may fall inside the line's parent.
        QCOMPARE(readingFaults(line->parentWidget()), QStringList());
        QVERIFY(!f->window->find<QrCodeView>(QStringLiteral("receiptQr")));
        MemberSalePosApi record;
        record.amount = QStringLiteral("12500");
        QVERIFY(ReceiptBlock::organisationText(record).endsWith(QStringLiteral("\n12,500₮ и-баримт бүртгэгдлээ")));
    }

    // A record that has a bill type but was never marked successful builds a block with no child
    // widgets at all.
    void noReceiptWithoutASuccessfulRecord()
    {
        MemberSalePosApi failed;
        failed.billType = QStringLiteral("1");
        ReceiptBlock block(failed, [] {});
        QVERIFY(block.findChildren<QWidget*>().isEmpty());
    }

    void printButton_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<bool>("shown");
        QTest::newRow("desktop") << PlatformKind::windows << true;
        QTest::newRow("phone") << PlatformKind::android << false;
    }

    // Before payment the print button exists but is hidden, and nothing is printed. After payment
    // it is visible only on desktop, the refresh button is visible exactly when print is not, and
    // two taps must give two prints whose Number is the sale number.
    void printButton()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(bool, shown);
        Platform::set(platform);
        PaymentWidget* page = f->openCreated();
        auto* print = f->window->find<Button>(QStringLiteral("print"));
        QVERIFY(print && !print->isVisible());
        QVERIFY(f->localService.printed.isEmpty());
        f->openPaid();
        QCOMPARE(print->isVisibleTo(page), shown);
        // The app bar gives the action the width of its text, read on one line.
        KitWindow::settle();
        if (shown) {
            QCOMPARE(print->titleView()->visibleLines(), QStringList { QStringLiteral("Баримт хэвлэх") });
            QCOMPARE(readingFaults(print), QStringList());
        }
        QCOMPARE(f->window->find<Button>(QStringLiteral("refresh"))->isVisibleTo(page), !shown);
        QVERIFY(f->localService.printed.isEmpty());
        if (!shown)
            return;
        f->window->tap(print);
        f->window->tap(print);
        QTRY_COMPARE_WITH_TIMEOUT(f->localService.printed.size(), 2, 5000);
        QCOMPARE(QString::fromStdString(f->localService.printed[0]["Number"].get<std::string>()), QString::number(f->sale().no));
    }

    void failedPrintShowsNothing()
    {
        f->openPaid();
        // The print call is answered with a failure. The print coroutine is run directly, and it
        // must add no route and leave Loading with no text.
        f->localService.answer("Print", FakeResponse::failure(QStringLiteral("Принтер олдсонгүй")));
        const int routes = f->window->navigator->routeCount();
        QCoro::Task<void> print = f->window->find<PaymentWidget>(QStringLiteral("PaymentWidget"))->print();
        finish(print);
        QCOMPARE(f->window->navigator->routeCount(), routes);
        QVERIFY(Loading::instance().data().textIsEmpty());
    }

    // Backspace on empty input keeps it empty, and the dot in "9.91" is dropped. Changing mode
    // clears the input without sending a lookup. Reopening the dialog keeps mode 1 and starts with
    // empty input.
    void lookupKeys()
    {
        f->openPaid();
        EbarimtLookupDialog* dialog = openLookup();
        QVERIFY(dialog);
        QCOMPARE(dialog->input(), EbarimtLookupDialog::emptyInput);
        dialog->backspace();
        type(dialog, QStringLiteral("9.91"));
        QCOMPARE(dialog->input(), QStringLiteral("991"));
        dialog->backspace();
        dialog->backspace();
        dialog->backspace();
        QCOMPARE(dialog->input(), EbarimtLookupDialog::emptyInput);
        type(dialog, QStringLiteral("123"));
        dialog->selectMode(1);
        QCOMPARE(dialog->input(), EbarimtLookupDialog::emptyInput);
        QVERIFY(f->requests(QStringLiteral("ebarimt/getprofile/value")).isEmpty());
        f->window->navigator->closeRouteOf(dialog);
        KitWindow::settle();
        EbarimtLookupDialog* again = openLookup();
        QCOMPARE(again->mode(), 1);
        QCOMPARE(again->input(), EbarimtLookupDialog::emptyInput);
    }

    void lookupAndApprove_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("query");
        // Mode 0 sends the number as phoneNum and mode 1 sends it as customerNo, each leaving the
        // other parameter empty.
        QTest::newRow("by phone") << 0 << DemoPayments::demoPhone << "customerNo=&phoneNum=99112233";
        QTest::newRow("by login number") << 1 << DemoPayments::demoLogin << "customerNo=12345678&phoneNum=";
    }

    void lookupAndApprove()
    {
        QFETCH(int, mode);
        QFETCH(QString, number);
        QFETCH(QString, query);
        f->openPaid();
        const QString qrData = f->sale().firstPosApi().qrData;
        QPointer<EbarimtLookupDialog> dialog = openLookup();
        dialog->selectMode(mode);
        // Typing the whole number starts the lookup with no extra tap. The validation dialog then
        // takes the top, and the lookup dialog is deleted or closed.
        type(dialog, number);
        auto* validation = f->waitForTop<EbarimtValidationDialog>();
        QVERIFY(validation);
        QCOMPARE(f->requests(QStringLiteral("ebarimt/getprofile/value")).constLast().query, query);
        QCOMPARE(validation->findChild<MyText*>(QStringLiteral("loginName"))->text(), DemoPayments::demoLoginName);
        QCOMPARE(validation->findChild<MyText*>(QStringLiteral("email"))->text(), DemoPayments::demoEmail);
        QVERIFY(!dialog || !f->window->navigator->isOpen(dialog));
        f->window->tap(validation->findChild<Button*>(QStringLiteral("agree")));
        QTRY_COMPARE_WITH_TIMEOUT(f->alertNote(), Lang::get(QStringLiteral("e-barimt-registered")), 5000);
        const QList<FakeRequest> approved = f->requests(QStringLiteral("ebarimt/approveQr"));
        QCOMPARE(approved.size(), 1);
        // The approval body carries the found login name as customerNo together with the receipt's
        // qrData, not the typed number.
        QCOMPARE(*approved[0].json(), (Json { { "customerNo", JsonText::toStd(DemoPayments::demoLoginName) }, { "qrData", JsonText::toStd(qrData) } }));
    }

    void failedLookupKeepsTheDialog()
    {
        f->openPaid();
        EbarimtLookupDialog* dialog = openLookup();
        // An unknown number shows the lookup error, but the dialog stays open with its input kept.
        // One more key must lead to a second lookup request within 5 s.
        type(dialog, QStringLiteral("88887777"));
        QCOMPARE(ReceiptFixture::loadingError(), QStringLiteral("И-баримтын бүртгэл олдсонгүй"));
        QVERIFY(f->window->navigator->isOpen(dialog));
        QCOMPARE(dialog->input(), QStringLiteral("88887777"));
        dialog->tapKey(QStringLiteral("1"));
        QTRY_COMPARE_WITH_TIMEOUT(f->requests(QStringLiteral("ebarimt/getprofile/value")).size(), 2, 5000);
    }

    void failedApprovalKeepsTheDialog()
    {
        f->openPaid();
        // Opened directly with arbitrary values; a failed approval shows its error and the
        // validation dialog stays open.
        auto* validation = EbarimtValidationDialog::open(QStringLiteral("someone"), QStringLiteral("a@b.mn"), QStringLiteral("qr"));
        KitWindow::settle();
        f->window->tap(validation->findChild<Button*>(QStringLiteral("agree")));
        QCOMPARE(ReceiptFixture::loadingError(), QStringLiteral("И-баримт баталгаажсангүй"));
        QVERIFY(f->window->navigator->isOpen(validation));
    }

    void citizenDropsAnEarlierCompanyName_data()
    {
        QTest::addColumn<PlatformKind>("platform");
        QTest::addColumn<int>("segment");
        QTest::newRow("phone citizen") << PlatformKind::android << 0;
        QTest::newRow("desktop foreign") << PlatformKind::windows << 3;
    }

    // Choosing segment 0 on a phone or segment 3 on a desktop stores bill type segment + 1, that
    // is 1 or 4, and clears a company name left from before.
    void citizenDropsAnEarlierCompanyName()
    {
        QFETCH(PlatformKind, platform);
        QFETCH(int, segment);
        Platform::set(platform);
        Utils::posApiCustomerName = FakeTaxLookup::demoCompanyName;
        QCoro::Task<std::optional<QString>> result = EbarimtDialog::open(std::nullopt);
        auto* dialog = f->waitForTop<EbarimtDialog>();
        dialog->selectSegment(segment);
        QCoro::Task<void> next = dialog->tapDone();
        finish(next);
        QCOMPARE(finish(result), std::optional<QString>(QStringLiteral("success")));
        QCOMPARE(Utils::posApiBillType, qint64(segment + 1));
        QCOMPARE(Utils::posApiCustomerName, QString());
    }

    // The page starts with the member's 8-digit code and register disabled. Deleting one digit
    // keeps it disabled. Typing "90" accepts only the "9", which brings the text back to 8 digits
    // and enables register. setText with 10 digits is cut to the first 8.
    void easyRegisterEnablesOnAnEditToEight()
    {
        DataProvider::instance().member.ebarimtCode = QStringLiteral("12345678");
        auto* page = new EbarimtEasyRegister;
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(page);
        KitWindow::settle();
        QLineEdit* editor = page->field()->editor();
        QCOMPARE(editor->text(), QStringLiteral("12345678"));
        QVERIFY(!page->isRegisterEnabled());
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QVERIFY(!page->isRegisterEnabled());
        QTest::keyClicks(editor, QStringLiteral("90"));
        QCOMPARE(editor->text(), QStringLiteral("12345679"));
        QVERIFY(page->isRegisterEnabled());
        editor->setText(QStringLiteral("1234567890"));
        QCOMPARE(editor->text(), QStringLiteral("12345678"));
        f->window->tap(page->findChild<NextButton*>(QStringLiteral("register")));
        // Registering looks up the profile by customerNo, and the home route is taken only after
        // the alert is answered.
        QTRY_VERIFY_WITH_TIMEOUT(f->alertNote().startsWith(QStringLiteral("12345678 хэрэглэгчийг")), 5000);
        QCOMPARE(f->requests(QStringLiteral("ebarimt/getprofile")).constLast().query, QStringLiteral("customerNo=12345678&phoneNum="));
        QCOMPARE(f->routeHomes, 0);
        QVERIFY(f->answer(QStringLiteral("За")));
        QTRY_COMPARE_WITH_TIMEOUT(f->routeHomes, 1, 5000);
    }

    void easyRegisterRefusesAnUnknownCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters among the digits") << QStringLiteral("ab1234x5") << DemoPayments::citizenCodeRefusal;
        QTest::newRow("a code nobody has") << QStringLiteral("87654321") << DemoPayments::profileRefusal;
    }

    // The tax profile lookup finds the demo's citizen code alone; any other
    // typed code is refused with its message and the page stays.
    void easyRegisterRefusesAnUnknownCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        auto* page = new EbarimtEasyRegister;
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(page);
        KitWindow::settle();
        QLineEdit* editor = page->field()->editor();
        editor->setFocus();
        // Any 8 characters, letters included, enable register. Both rows must show the refusal,
        // send the typed code as customerNo, and keep the page and its text.
        QTest::keyClicks(editor, code);
        QVERIFY(page->isRegisterEnabled());
        f->window->tap(page->findChild<NextButton*>(QStringLiteral("register")));
        QCOMPARE(ReceiptFixture::loadingError(), message);
        QCOMPARE(f->requests(QStringLiteral("ebarimt/getprofile")).constLast().queryValue(QStringLiteral("customerNo")), code);
        QCOMPARE(f->routeHomes, 0);
        QVERIFY(f->window->navigator->isOpen(page));
        QCOMPARE(editor->text(), code);
    }

    void easyRegisterFailureStays()
    {
        // The profile lookup fails whatever the code, and tapRegister is run to completion
        // directly rather than through a tap.
        f->server.api.replace("GET", QStringLiteral("ebarimt/getprofile"), FakeResponse::failure(QStringLiteral("Бүртгэлгүй код")));
        auto* page = new EbarimtEasyRegister;
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(page);
        KitWindow::settle();
        QCOMPARE(page->field()->text(), QString());
        page->field()->editor()->setText(QStringLiteral("87654321"));
        QCoro::Task<void> tapped = page->tapRegister();
        finish(tapped);
        QCOMPARE(ReceiptFixture::loadingError(), QStringLiteral("Бүртгэлгүй код"));
        QCOMPARE(f->routeHomes, 0);
        QVERIFY(f->window->navigator->isOpen(page));
    }

    void renders_data() { addGalleryLanguages(); }

    // Saves renders at every kiosk width: the paid citizen page, the lookup with 4 and then 8
    // digits typed, and the validation dialog. The fixture is then rebuilt with the company bill
    // fields set first, so that it shows the organisation block, and the easy-register page is
    // rendered last.
    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        PaymentWidget* page = f->openPaid();
        saveRender(page, QStringLiteral("receipt-citizen"), kioskWidths);
        EbarimtLookupDialog* dialog = openLookup();
        type(dialog, QStringLiteral("9911"));
        saveRender(dialog, QStringLiteral("receipt-lookup"), kioskWidths);
        type(dialog, QStringLiteral("2233"));
        auto* validation = f->waitForTop<EbarimtValidationDialog>();
        saveRender(validation, QStringLiteral("receipt-validation"), kioskWidths);
        f.reset();
        Utils::posApiBillType = 2;
        Utils::posApiCustomerNo = FakeTaxLookup::demoCompanyNo;
        Utils::posApiCustomerName = FakeTaxLookup::demoCompanyName;
        f = std::make_unique<ReceiptFixture>();
        saveRender(f->openPaid(), QStringLiteral("receipt-organisation"), kioskWidths);
        auto* easy = new EbarimtEasyRegister;
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(easy);
        saveRender(easy, QStringLiteral("ebarimt-easy-register"), kioskWidths);
    }

    // Each language is rendered at a desktop width of 1000 and a phone width of 390.
    void ebarimtDialogRenders_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"mn", "en"}) {
            QTest::addRow("%s desktop", language) << QString::fromLatin1(language) << 1000;
            QTest::addRow("%s 390 px", language) << QString::fromLatin1(language) << 390;
        }
    }

    // Each type, tapped, on a desktop and on a 390 px window: the types'
    // titles fit whole, and the dialog takes the height its type needs.
    void ebarimtDialogRenders()
    {
        QFETCH(QString, language);
        QFETCH(int, width);
        // Replaces the fixture made by init with one whose window is the row's width and 900 high.
        f = std::make_unique<ReceiptFixture>(width, 900);
        Lang::instance().setLanguage(language);
        QCoro::Task<std::optional<QString>> result = EbarimtDialog::open(std::nullopt);
        auto* dialog = f->waitForTop<EbarimtDialog>();
        const QStringList names = { QStringLiteral("citizen"), QStringLiteral("company"), QStringLiteral("individual"), QStringLiteral("foreign") };
        // Narrow rows add a suffix such as "-390" to the file names. Only wide rows are saved at
        // the kiosk widths; narrow ones pass an empty width list.
        const QString size = width < 600 ? QStringLiteral("-%1").arg(width) : QString();
        for (int segment = 0; segment < names.size(); ++segment) {
            f->window->tap(dialog->segments()->segment(segment));
            QCOMPARE(dialog->segmentIndex(), segment);
            KitWindow::awaitStill(dialog);
            // Once the segment change has settled, the dialog's height must be exactly what
            // heightForWidth asks for at its current width.
            QCOMPARE(dialog->height(), dialog->heightForWidth(dialog->width()));
            saveRender(dialog, QStringLiteral("ebarimt-dialog-") + names[segment] + size, width < 600 ? QList<int>() : kioskWidths);
        }
        f->window->navigator->closeRouteOf(dialog);
    }
};

// Registers the test class with the test runner.
KELVARO_TEST(TestReceipts)
#include "tst_receipts.moc"
