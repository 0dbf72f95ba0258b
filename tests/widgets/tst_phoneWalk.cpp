#include "card/cardsWidget.h"
#include "components/button.h"
#include "components/myAlertDialog.h"
#include "components/myText.h"
#include "components/nextButton.h"
#include "components/timeOfDayPicker.h"
#include "components/toOrderButton.h"
#include "fakes/demoWalk.h"
#include "fakes/qrPicture.h"
#include "fakes/recordingImagePicker.h"
#include "fakes/recordingWebPage.h"
#include "localizations/lang.h"
#include "settings/ebarimtEasyRegister.h"
#include "tab1/homeWidget.h"
#include "testRegistry.h"
#include "wallet/promoQrReadWidget.h"
#include "wallet/walletWidget.h"
#include "widgets/demoApp.h"
#include "widgets/login/login.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"
#include "widgets/orders/memberSaleItemWidget.h"
#include "widgets/payment/paymentWidget.h"
#include "widgets/payment/qpayWeb.h"
#include "widgets/receipt/ebarimtDialog.h"
#include "widgets/settings.h"
#include "widgets/start/onBoardWidget.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <memory>

// `scripts/demo.sh phone` walked whole at 390x844, in each language: the
// onboarding and terms, home with the table QR picture's menu and the
// pick-up branches, the settings tab's login, sign-up and forgotten
// password, the signed-out wallet's gift card asking to sign in, then the
// customer's pages (an order's facts, a card added and deleted, the
// e-receipt code, the gift card's picture read into the wallet, a pick-up
// order through its time picker to the payment page) and the cook's tabs
// and payroll.
class TestPhoneWalk : public QObject
{
    Q_OBJECT

    DemoWalk walk;
    // The demo's QR pictures, as the README names them.
    QTemporaryDir pictures;
    static inline const QString giftCardPicture = QStringLiteral("demo-giftcard-qr.png");
    static inline const QString tablePicture = QStringLiteral("demo-table-qr.png");

    // A row of the settings tab (or of the page shown), its page checked
    // and left by the back button.
    void visit(const QString& row, const QString& step)
    {
        QVERIFY2(walk.tap(row), qPrintable(row));
        walk.step(step);
        back();
    }

    void back()
    {
        QWidget* button = walk.shown(QStringLiteral("MyBackButton"), 2000);
        if (!button)
            button = walk.shown(QStringLiteral("login_x"), 0);
        if (!button)
            button = walk.shown(QStringLiteral("close"), 0);
        if (button)
            walk.tap(button, QStringLiteral("back"));
        else
            walk.pressEscape();
    }

    void signIn(const QString& phone)
    {
        walk.signIn(phone);
        QVERIFY(walk.shown(QStringLiteral("memberRow")));
    }

    void signOut()
    {
        QVERIFY(walk.tap(QStringLiteral("logout")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QTRY_COMPARE(Utils::token, QString());
    }

    void walkTheStart(RecordingImagePicker& picker)
    {
        auto* onboarding = walk.shown<OnBoardWidget>();
        QVERIFY(onboarding);
        // The last page's button replaces the onboarding by the terms.
        const int pages = onboarding->pageCount();
        for (int page = 1; page <= pages; ++page) {
            walk.step(QStringLiteral("phone-onboarding%1").arg(page));
            QVERIFY(walk.tap(QStringLiteral("next")));
        }
        QVERIFY(walk.shown<TermAndConditionWidget>());
        walk.step(QStringLiteral("phone-terms"));
        QVERIFY(walk.tap(QStringLiteral("approveRow")));
        QVERIFY(walk.tap(QStringLiteral("continue")));
        QVERIFY(walk.shown<HomeWidget>());
        walk.step(QStringLiteral("phone-home"));
        readTheTable(picker);
        visit(QStringLiteral("homeMenu_3"), QStringLiteral("phone-pickup-branches"));
    }

    // The restaurant tile's reader takes a picture of the demo table's code
    // and opens that table's menu.
    void readTheTable(RecordingImagePicker& picker)
    {
        QVERIFY(walk.tap(QStringLiteral("homeMenu_1")));
        QVERIFY(walk.shown(QStringLiteral("choose_picture")));
        walk.step(QStringLiteral("phone-table-reader"));
        picker.picked = pictures.filePath(tablePicture);
        QVERIFY(walk.tap(QStringLiteral("choose_picture")));
        picker.picked.reset();
        auto* menu = walk.shown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->itemTiles().size() > 1, 10000);
        walk.step(QStringLiteral("phone-table-menu"));
        back();
        QVERIFY(walk.shown<HomeWidget>());
    }

    void walkTheLogin()
    {
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        QVERIFY(walk.shown<Settings>());
        walk.step(QStringLiteral("phone-settings"));
        QVERIFY(walk.tap(QStringLiteral("loginButton")));
        QVERIFY(walk.shown<Login>());
        walk.step(QStringLiteral("phone-login"));
        QVERIFY(walk.tap(QStringLiteral("footerButton")));
        walk.step(QStringLiteral("phone-signup"));
        QVERIFY(walk.tap(QStringLiteral("footerButton")));
        QVERIFY(walk.tap(QStringLiteral("forgot_password")));
        walk.step(QStringLiteral("phone-forgotten"));
        back();
        back();
    }

    // My orders; a tap opens an order's facts and lines.
    void walkTheOrders()
    {
        QVERIFY(walk.tap(QStringLiteral("my_orders")));
        QVERIFY(walk.shown<MemberSaleItemWidget>());
        walk.step(QStringLiteral("phone-orders"));
        QVERIFY(walk.tap(walk.shown<MemberSaleItemWidget>(), QStringLiteral("order")));
        QVERIFY(walk.shown(QStringLiteral("lineGrid")));
        walk.step(QStringLiteral("phone-order-facts"));
        back();
        back();
    }

    // What the registration page's button does: it fetches the card's
    // addition, then goes to the card-success address.
    void pressTheRegisterButton(RecordingWebPage* page)
    {
        QVERIFY(page);
        QNetworkAccessManager network;
        const QUrl add(walk.stack().web.baseUrl() + QStringLiteral("qpay/card/add"));
        const std::unique_ptr<QNetworkReply> added(network.get(QNetworkRequest(add)));
        QTRY_VERIFY(added->isFinished());
        QCOMPARE(added->error(), QNetworkReply::NoError);
        QVERIFY(!page->navigate(QStringLiteral("http://") + BuildSettings::instance().cardSuccessHost + QStringLiteral("/cardsuccess")));
    }

    // A card added through the fake's registration page shows in the list;
    // its delete button takes it away again.
    void walkTheCards(const RecordingWebPages& pages)
    {
        QVERIFY(walk.tap(QStringLiteral("payment_cards")));
        QVERIFY(walk.shown(QStringLiteral("card_card-2")));
        walk.step(QStringLiteral("phone-cards"));
        QWidget* add = walk.shown(QStringLiteral("addCard"));
        QVERIFY(add);
        QVERIFY(walk.tap(add->findChild<NextButton*>(), QStringLiteral("addCard")));
        QVERIFY(walk.shown<QpayWeb>());
        walk.step(QStringLiteral("phone-card-register"));
        pressTheRegisterButton(pages.last());
        QVERIFY(walk.shown<CardsWidget>());
        const QString added = QStringLiteral("card_") + QString::fromStdString(walk.stack().world->payments.cards.back().value("card_id", std::string()));
        QVERIFY(walk.shown(added));
        walk.step(QStringLiteral("phone-card-added"));
        QVERIFY(walk.tap(walk.shown(added)->findChild<QWidget*>(QStringLiteral("delete")), QStringLiteral("delete")));
        QTRY_VERIFY_WITH_TIMEOUT(!walk.shown(added, 0) && walk.shown(QStringLiteral("card_card-2"), 0), 8000);
        back();
    }

    // The wallet tab's reader asks for a picture at once; left unpicked, it
    // offers "choose picture" again, which reads the demo gift card's picture.
    void readTheGiftCard(RecordingImagePicker& picker, const QString& step)
    {
        QVERIFY(walk.tap(QStringLiteral("deposit")));
        auto* reader = walk.shown<PromoQrReadWidget>();
        QVERIFY(reader);
        QTRY_VERIFY(reader->pickAgainButton()->isVisible());
        walk.step(step);
        picker.picked = pictures.filePath(giftCardPicture);
        QVERIFY(walk.tap(reader->pickAgainButton(), QStringLiteral("choose_picture")));
        picker.picked.reset();
    }

    // Signed out, the wallet tab shows its bar alone, and the gift card's
    // deposit meets the backend's 401: the sign-in page opens, and once it
    // is closed the loading dialog says why.
    void walkTheSignedOutWallet(RecordingImagePicker& picker)
    {
        QVERIFY(walk.tap(QStringLiteral("tab1")));
        walk.step(QStringLiteral("phone-wallet-signed-out"));
        readTheGiftCard(picker, QStringLiteral("phone-giftcard-reader-signed-out"));
        QVERIFY(walk.shown<Login>());
        walk.step(QStringLiteral("phone-giftcard-sign-in"));
        QVERIFY(walk.tap(QStringLiteral("login_x")));
        walk.refusal(QStringLiteral("phone-giftcard-signed-out"), QStringLiteral("Http status error [401]"));
        QVERIFY(walk.shown<WalletWidget>());
    }

    // The demo gift card's picture deposits it once (read again, it is
    // refused with the server's message).
    void walkTheGiftCardReader(RecordingImagePicker& picker)
    {
        const bool unused = !walk.stack().world->demo.wallet().giftCardUsed();
        readTheGiftCard(picker, QStringLiteral("phone-giftcard-reader"));
        if (!unused) {
            walk.refusal(QStringLiteral("phone-giftcard-refused"), DemoWallet::giftCardRefusal);
            return;
        }
        auto* note = walk.shown<MyAlertDialog>();
        QVERIFY(note);
        walk.step(QStringLiteral("phone-giftcard-deposited"));
        QVERIFY(walk.tap(note->findChild<Button*>(), QStringLiteral("note's button")));
        const auto balance = [this] {
            const auto* shown = qobject_cast<MyText*>(walk.shown(QStringLiteral("balance"), 0));
            return shown ? shown->text() : QString();
        };
        QTRY_COMPARE(balance(), QStringLiteral("175,430.5"));
        walk.step(QStringLiteral("phone-wallet-deposited"));
    }

    // The pick-up tile's sheet opens a branch's menu; checkout asks the
    // e-receipt, the branch's confirmation and the time, then the payment
    // page opens; leaving it cancels the order and shows the cart again.
    void walkThePickUp()
    {
        QVERIFY(walk.tap(QStringLiteral("tab0")));
        QVERIFY(walk.tap(QStringLiteral("homeMenu_3")));
        const QString branch = QString::fromStdString(walk.stack().world->demo.branch().value("id", std::string()));
        QVERIFY(walk.tap(QStringLiteral("branch_") + branch));
        auto* menu = walk.shown<RestaurantMenuWidget>();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->itemTiles().size() > 1, 10000);
        walk.tap(menu->itemTiles().first(), QStringLiteral("burger"));
        walk.step(QStringLiteral("phone-pickup-menu"));
        auto* order = menu->bar()->findChild<ToOrderButton*>();
        QVERIFY(order);
        QVERIFY(walk.tap(order->button(), QStringLiteral("order bar")));
        QVERIFY(walk.shown(QStringLiteral("cartModal")));
        walk.step(QStringLiteral("phone-pickup-cart"));
        QVERIFY(walk.tap(QStringLiteral("cartButton")));
        QVERIFY(walk.shown<EbarimtDialog>());
        walk.step(QStringLiteral("phone-ereceipt"));
        QVERIFY(walk.tap(QStringLiteral("done")));
        QVERIFY(walk.shown(QStringLiteral("yes")));
        walk.step(QStringLiteral("phone-pickup-confirm"));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QVERIFY(walk.shown<TimeOfDayPicker>());
        walk.step(QStringLiteral("phone-pickup-time"));
        QVERIFY(walk.tap(Lang::get(QStringLiteral("done"))));
        QVERIFY(walk.shown<PaymentWidget>());
        QVERIFY(walk.shown(QStringLiteral("paymentMethod15")));
        walk.step(QStringLiteral("phone-pickup-payment"));
        QVERIFY(walk.tap(QStringLiteral("close")));
        QVERIFY(walk.tap(QStringLiteral("yes")));
        QVERIFY(walk.shown(QStringLiteral("cartModal")));
        walk.tapBarrier();
        QVERIFY(walk.shown<RestaurantMenuWidget>());
        back();
        QVERIFY(walk.shown<HomeWidget>());
    }

    // The e-receipt registration takes the demo's citizen code; its note
    // leads home, and the member read again keeps the code.
    void registerTheEreceipt()
    {
        QVERIFY(walk.tap(QStringLiteral("ebarimt_approve")));
        auto* page = walk.shown<EbarimtEasyRegister>();
        QVERIFY(page);
        auto* editor = page->findChild<QLineEdit*>();
        QVERIFY(editor);
        DemoWalk::clear(editor);
        DemoWalk::type(editor, DemoPayments::demoLogin);
        walk.step(QStringLiteral("phone-ebarimt"));
        QVERIFY(walk.tap(QStringLiteral("register")));
        auto* note = walk.shown<MyAlertDialog>();
        QVERIFY(note);
        walk.step(QStringLiteral("phone-ebarimt-registered"));
        QVERIFY(walk.tap(note->findChild<Button*>(), QStringLiteral("note's button")));
        QVERIFY(walk.shown<HomeWidget>());
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        QVERIFY(walk.tap(QStringLiteral("ebarimt_approve")));
        page = walk.shown<EbarimtEasyRegister>();
        QVERIFY(page);
        QCOMPARE(page->findChild<QLineEdit*>()->text(), DemoPayments::demoLogin);
        back();
    }

    void walkTheCustomer(RecordingImagePicker& picker, const RecordingWebPages& pages)
    {
        signIn(QStringLiteral("99112233"));
        walk.step(QStringLiteral("phone-settings-customer"));
        walk.changeLanguage(QStringLiteral("phone-language"), { QStringLiteral("change_language") });
        QVERIFY(walk.tap(QStringLiteral("memberRow")));
        walk.step(QStringLiteral("phone-profile"));
        QVERIFY(walk.tap(QStringLiteral("name")));
        walk.step(QStringLiteral("phone-profile-name"));
        walk.pressEscape();
        back();
        walkTheOrders();
        visit(QStringLiteral("gift_cards"), QStringLiteral("phone-giftcards"));
        visit(QStringLiteral("vouchers"), QStringLiteral("phone-vouchers"));
        walkTheCards(pages);
        registerTheEreceipt();
        QVERIFY(walk.tap(QStringLiteral("tab1")));
        walk.step(QStringLiteral("phone-wallet"));
        walkTheGiftCardReader(picker);
        walkThePickUp();
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        signOut();
    }

    void walkTheCook()
    {
        signIn(QStringLiteral("88112233"));
        visit(QStringLiteral("employee_salary_information"), QStringLiteral("phone-payroll"));
        for (int tab = 0; tab < 3; ++tab) {
            QVERIFY(walk.tap(QStringLiteral("tab%1").arg(tab)));
            walk.step(QStringLiteral("phone-cook-tab%1").arg(tab));
        }
        QVERIFY(walk.tap(QStringLiteral("tab3")));
        signOut();
    }

private Q_SLOTS:
    // The fake backend as `demo.sh phone` starts it, with the kiosk's key.
    void initTestCase()
    {
        QVERIFY(walk.start("kiosk"));
        const QString table = QString::fromStdString(walk.stack().world->demo.branch().value("id", std::string())).toUpper() + QStringLiteral("A7x");
        QVERIFY(qrPicture(DemoWallet::giftCardQr, 400, QPoint(40, 40)).save(pictures.filePath(giftCardPicture)));
        QVERIFY(qrPicture(table, 400, QPoint(40, 40)).save(pictures.filePath(tablePicture)));
    }

    void walksThePhone_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("mn") << QStringLiteral("mn");
        QTest::newRow("en") << QStringLiteral("en");
    }

    void walksThePhone()
    {
        QFETCH(QString, language);
        RecordingImagePicker picker;
        RecordingWebPages webPages;
        DemoApp demo;
        demo.start(PlatformKind::android, QSize(390, 844), language, true);
        walk.begin(demo.app.get(), demo.navigator());
        walkTheStart(picker);
        if (!QTest::currentTestFailed())
            walkTheLogin();
        if (!QTest::currentTestFailed())
            walkTheSignedOutWallet(picker);
        if (!QTest::currentTestFailed())
            walkTheCustomer(picker, webPages);
        if (!QTest::currentTestFailed())
            walkTheCook();
        qInfo("walked in %lld ms", demo.timer.elapsed());
        walk.expectNoFaults();
    }
};

KELVARO_TEST(TestPhoneWalk)
#include "tst_phoneWalk.moc"
