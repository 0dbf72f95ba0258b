/*
 * Tests the stored QPay card list, adding a card through the registration page, and the card sheet
 * of the payment page, all against the ReceiptFixture's fake API and web servers. init sets the
 * Windows platform, builds a fresh fixture and RecordingWebPages, and empties DataProvider's card
 * cache. cleanup drops the pages before the fixture, empties the cache again and puts the language
 * back to mn. Pages are pushed without awaiting the push, and views are found by object name after
 * KitWindow::settle. Actions that open dialogs or pages run as QCoro tasks: the test starts the
 * task, answers what it opens, then calls finish. Requests are checked through the fake backend's
 * log, by path.
 */
#include "card/cards.h"
#include "card/cardsWidget.h"
#include "card/qpayCardView.h"
#include "components/imageBox.h"
#include "components/kitGallery.h"
#include "components/nextButtonWidget.h"
#include "components/pageAppBar.h"
#include "fakes/recordingWebPage.h"
#include "models/qpayCardPayResponse.h"
#include "models/qpayCardRegisterBody.h"
#include "models/qpayCardRegisterResponse.h"
#include "settings/profile.h"
#include "testRegistry.h"
#include "widgets/login/login.h"
#include "widgets/payment/qpayWeb.h"

#include "widgets/receiptFixture.h"

#include <QFloat16>

// The stored QPay cards: the list with its delete and add buttons, adding a
// card through the registration page, and the card sheet of the payment
// page, against the fake backend.
class TestCards : public QObject
{
    Q_OBJECT

    std::unique_ptr<ReceiptFixture> f;
    // Records the web pages the app opens. last() is the newest page, its loaded list holds the
    // addresses it loaded, and navigate is expected to give false for the success addresses the
    // tests send.
    std::unique_ptr<RecordingWebPages> pages;

    // Pushes a CardsWidget in edit mode, titled by the payment_cards text, and settles once. Tests
    // that need the loaded list still wait for it with QTRY.
    CardsWidget* openPage()
    {
        auto* page = new CardsWidget(Lang::get(QStringLiteral("payment_cards")), ActionType::edit);
        QCoro::Task<Navigator::Result> shown = f->window->navigator->push(page);
        Q_UNUSED(shown);
        KitWindow::settle();
        return page;
    }

    // Settles before each lookup so that views rebuilt after a load or a delete are found. The
    // object name is card_ followed by the card id, and a null result lets tests wait for a card
    // to leave.
    QpayCardView* card(const QString& id) const
    {
        KitWindow::settle();
        return f->window->find<QpayCardView>(QStringLiteral("card_") + id);
    }

    // Signs the member in with no request, by setting the token and DataProvider's member
    // directly; the id is always m1. Whether the mail is empty decides which branch of addCard's
    // rows follows.
    static void signIn(const QString& name, const QString& mail, const QString& phone)
    {
        Utils::token = QStringLiteral("member-token");
        Member& member = DataProvider::instance().member;
        member.id = QStringLiteral("m1");
        member.name = name;
        member.mail = mail;
        member.phone = phone;
    }

private Q_SLOTS:
    void initTestCase() { Lang::instance().setTables(*QCoro::waitFor(initializeI18n())); }

    void init()
    {
        // The platform is set before the fixture is built.
        Platform::set(PlatformKind::windows);
        f = std::make_unique<ReceiptFixture>();
        pages = std::make_unique<RecordingWebPages>();
        // Emptied so that cards cached by an earlier test cannot show before the fake backend
        // answers.
        DataProvider::instance().qpayCards.clear();
    }

    void cleanup()
    {
        // The recorded pages go first, then the fixture, whose destructor clears the routes of
        // both fake servers.
        pages.reset();
        f.reset();
        DataProvider::instance().qpayCards.clear();
        // renders changes the language per row, so it is put back to mn for the next test.
        Lang::instance().setLanguage(QStringLiteral("mn"));
    }

    // The register body keeps its key order (first_name, last_name, register_no, email, phone) and
    // keeps an empty register_no. A field of the wrong JSON type (a number for redirect_url or for
    // object_type) makes the reader give no response. A success with no data at all still gives a
    // register response, whose redirect address is empty.
    void readers()
    {
        QCOMPARE(QString::fromUtf8(JsonText::dump(QpayCardRegisterBody { "Бат", "Kelvaro", "", "b@k.mn", "99112233" }.toMap())),
            QStringLiteral("{\"first_name\":\"Бат\",\"last_name\":\"Kelvaro\",\"register_no\":\"\",\"email\":\"b@k.mn\",\"phone\":\"99112233\"}"));
        QCOMPARE(MyResult::success(Json { { "request_id", "r" }, { "redirect_url", "https://q/r" } }).dataToQpayCardRegisterResponse()->redirectUrl,
            QStringLiteral("https://q/r"));
        QVERIFY(!MyResult::success(Json { { "redirect_url", 5 } }).dataToQpayCardRegisterResponse());
        QCOMPARE(MyResult::success().dataToQpayCardRegisterResponse()->redirectUrl, QString());
        const auto pay = MyResult::success(Json { { "object_id", "s" }, { "redirect_url", "https://q/p" }, { "message", "ok" } }).dataToQpayCardPayResponse();
        // The redirect address and the message are joined so that one comparison checks both
        // fields.
        QCOMPARE(pay->redirectUrl + pay->message, QStringLiteral("https://q/pok"));
        QVERIFY(!MyResult::success(Json { { "object_type", 1 } }).dataToQpayCardPayResponse());
    }

    void listAndDelete()
    {
        openPage();
        QTRY_VERIFY_WITH_TIMEOUT(card(QStringLiteral("card-1")), 5000);
        // In the fake's data, card-1 comes with an issuer logo and card-2 without one; the number
        // is shown masked, exactly as the backend gives it.
        QVERIFY(card(QStringLiteral("card-1"))->findChild<ImageBox*>(QStringLiteral("issuerLogo")));
        QVERIFY(!card(QStringLiteral("card-2"))->findChild<ImageBox*>(QStringLiteral("issuerLogo")));
        QCOMPARE(card(QStringLiteral("card-1"))->findChild<MyText*>(QStringLiteral("cardNumber"))->text(), QStringLiteral("4111 11** **** 1111"));
        // The load count is taken before the delete, so the check below proves the list was loaded
        // exactly once more after it.
        const int loads = f->server.api.count(QStringLiteral("qpay/cards"));
        f->window->tap(card(QStringLiteral("card-1"))->findChild<Button*>(QStringLiteral("delete")));
        QTRY_VERIFY_WITH_TIMEOUT(!card(QStringLiteral("card-1")), 5000);
        // The delete names its card by the cardId query parameter.
        QCOMPARE(f->requests(QStringLiteral("qpay/card/delete")).constFirst().query, QStringLiteral("cardId=card-1"));
        QCOMPARE(f->server.api.count(QStringLiteral("qpay/cards")), loads + 1);
        QVERIFY(card(QStringLiteral("card-2")));
        // On the edit-mode list, a tap on a card must start no wallet payment.
        f->window->tap(card(QStringLiteral("card-2")));
        QVERIFY(f->requests(QStringLiteral("qpay/wallet/payment")).isEmpty());
    }

    void emptyListShowsThePicture()
    {
        // The fake's card list is emptied before the page opens, so that its first load returns
        // nothing.
        f->payments->cards = Json::array();
        openPage();
        // Waits for exactly one load, then settles so that the empty state is built before its
        // picture and button are looked up.
        QTRY_COMPARE_WITH_TIMEOUT(f->server.api.count(QStringLiteral("qpay/cards")), 1, 5000);
        KitWindow::settle();
        QVERIFY(f->window->find<ImageBox>(QStringLiteral("noCards")));
        QVERIFY(f->window->find<NextButtonWidget>(QStringLiteral("addCard")));
    }

    void addCard_data()
    {
        QTest::addColumn<QString>("mail");
        QTest::addColumn<bool>("registers");
        // A member with a mail goes straight to registration; with no mail, the app first asks for
        // the personal information.
        QTest::newRow("complete member") << "bolor@example.mn" << true;
        QTest::newRow("no mail") << "" << false;
    }

    void addCard()
    {
        QFETCH(QString, mail);
        QFETCH(bool, registers);
        signIn(QStringLiteral("Болор"), mail, QStringLiteral("99112233"));
        CardsWidget* page = openPage();
        QCoro::Task<void> adding = page->cards()->canAddCard();
        // The no-mail branch: an alert with the note, continue leads to Profile, and no register
        // request is sent. Popping Profile leaves no alert on top, and only then can the adding
        // task end.
        if (!registers) {
            QCOMPARE(f->alertNote(), Lang::get(QStringLiteral("empty_personal_information_note")));
            QVERIFY(f->answer(Lang::get(QStringLiteral("continue"))));
            QVERIFY(f->waitForTop<Profile>());
            QVERIFY(f->requests(QStringLiteral("qpay/card/register")).isEmpty());
            f->window->navigator->pop();
            KitWindow::settle();
            QVERIFY(!qobject_cast<MyAlertDialog*>(f->top()));
            finish(adding);
            return;
        }
        auto* web = f->waitForTop<QpayWeb>();
        QVERIFY(web);
        // The body carries the member's name, mail and phone, with a fixed last name and an empty
        // register_no, in the same shape that readers checks.
        QCOMPARE(*f->requests(QStringLiteral("qpay/card/register")).constFirst().json(),
            (Json { { "first_name", "Болор" }, { "last_name", "Kelvaro" }, { "register_no", "" }, { "email", "bolor@example.mn" }, { "phone", "99112233" } }));
        // The web page loads exactly one address: the register path on the fake web server, which
        // the fake's redirect_url points to.
        QCOMPARE(pages->last()->loaded, QStringList { f->web.baseUrl() + QStringLiteral("qpay/card/register") });
        const int loads = f->server.api.count(QStringLiteral("qpay/cards"));
        // The success address on the fake web host is handed to the page. The task then ends, the
        // card list is loaded once more, and the list page stays open.
        QVERIFY(!pages->last()->navigate(QStringLiteral("http://") + f->web.host() + QStringLiteral("/cardsuccess")));
        finish(adding);
        QCOMPARE(f->server.api.count(QStringLiteral("qpay/cards")), loads + 1);
        QVERIFY(f->window->navigator->isOpen(page));
    }

    // With no token, canAddCard opens Login first; popping it ends the task with no register
    // request and no alert left behind.
    void signedOutMemberSignsInFirst()
    {
        CardsWidget* page = openPage();
        QCoro::Task<void> adding = page->cards()->canAddCard();
        QVERIFY(f->waitForTop<Login>());
        f->window->navigator->pop();
        finish(adding);
        QVERIFY(f->requests(QStringLiteral("qpay/card/register")).isEmpty());
        QVERIFY(!qobject_cast<MyAlertDialog*>(f->top()));
    }

    void registrationWithoutAddressOpensNoPage()
    {
        signIn(QStringLiteral("Болор"), QStringLiteral("b@example.mn"), QStringLiteral("99112233"));
        // The register answer has a request id but no redirect_url, so the task ends with the
        // loading error and no web page is recorded.
        f->server.api.replace("POST", QStringLiteral("qpay/card/register"), FakeResponse::envelope(Json { { "request_id", "r1" } }));
        CardsWidget* page = openPage();
        QCoro::Task<void> adding = page->cards()->canAddCard();
        finish(adding);
        QCOMPARE(ReceiptFixture::loadingError(), QStringLiteral("Карт бүртгэх хуудас ирсэнгүй"));
        QVERIFY(pages->pages.isEmpty());
    }

    // Picking the QPay card method opens the cardsModal sheet with the stored cards. Two payOrder
    // calls with the same card start back to back, and the second finishes first. Only one wallet
    // payment may be sent: the sale id, the amount written by numberText, and the card id.
    void sheetPaysOnceAndClosesWhenPaid()
    {
        signIn(QStringLiteral("Болор"), QStringLiteral("b@example.mn"), QStringLiteral("99112233"));
        PaymentWidget* page = f->openCreated();
        MemberSalePaymentMethod method;
        method.paymentType = PaymentActions::qpayCard;
        QCoro::Task<void> tapped = page->tapMethod(method);
        QTRY_VERIFY_WITH_TIMEOUT(card(QStringLiteral("card-1")), 5000);
        QWidget* sheet = f->window->find<QWidget>(QStringLiteral("cardsModal"));
        QVERIFY(sheet);
        auto* cards = sheet->findChild<Cards*>();
        QCoro::Task<void> first = cards->payOrder(*QpayCard::fromJson(f->payments->cards[0]));
        QCoro::Task<void> second = cards->payOrder(*QpayCard::fromJson(f->payments->cards[0]));
        finish(second);
        auto* web = f->waitForTop<QpayWeb>();
        QVERIFY(web);
        const QList<FakeRequest> paid = f->requests(QStringLiteral("qpay/wallet/payment"));
        QCOMPARE(paid.size(), 1);
        QCOMPARE(paid[0].query, QStringLiteral("memberSaleId=%1&amount=%2&cardId=card-1").arg(f->sale().id, JsonText::numberText(f->sale().pricePay.value())));
        // The web page's title is the bank name of the chosen card, as the fake's data gives it.
        QCOMPARE(web->findChild<PageAppBar*>()->titleView()->text(), QStringLiteral("Хаан банк"));
        // The sale is marked paid in the fake sales before the success address is reached, so it
        // is already paid when the app learns of the return.
        f->sales->payByService(f->sale().id, f->sale().pricePay.value(), PaymentActions::qpayCard);
        // The success path carries a query string. After it, the first payment ends, the sheet
        // closes, the method tap finishes and the thank-you view shows.
        QVERIFY(!pages->last()->navigate(QStringLiteral("http://") + f->web.host() + QStringLiteral("/qpay/paymentSuccess?x=1")));
        finish(first);
        QTRY_VERIFY_WITH_TIMEOUT(!f->window->find<QWidget>(QStringLiteral("cardsModal")), 5000);
        finish(tapped);
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<QWidget>(QStringLiteral("thankYou")), 5000);
    }

    void renders_data() { addGalleryLanguages(); }

    // Three pictures per language: the full list, the empty list, and the payment page's card
    // sheet with one card.
    void renders()
    {
        QFETCH(QString, language);
        Lang::instance().setLanguage(language);
        signIn(QStringLiteral("Болор"), QStringLiteral("b@example.mn"), QStringLiteral("99112233"));
        CardsWidget* list = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(card(QStringLiteral("card-2")), 5000);
        saveRender(list, QStringLiteral("cards-full"));
        f->window->navigator->pop();
        // Both the fake's list and the cache are emptied, so the second page shows the noCards
        // picture rather than the cards cached by the first page.
        f->payments->cards = Json::array();
        DataProvider::instance().qpayCards.clear();
        CardsWidget* empty = openPage();
        QTRY_VERIFY_WITH_TIMEOUT(f->window->find<ImageBox>(QStringLiteral("noCards")), 5000);
        saveRender(empty, QStringLiteral("cards-empty"));
        f->window->navigator->pop();
        // The sheet's picture uses a list of exactly one card.
        f->payments->cards = Json::array({ DemoPayments::card(QStringLiteral("card-1"), QStringLiteral("4111 11** **** 1111"), QStringLiteral("Хаан банк"), true) });
        PaymentWidget* page = f->openCreated();
        MemberSalePaymentMethod method;
        method.paymentType = PaymentActions::qpayCard;
        QCoro::Task<void> tapped = page->tapMethod(method);
        QTRY_VERIFY_WITH_TIMEOUT(card(QStringLiteral("card-1")), 5000);
        saveRender(f->window->find<QWidget>(QStringLiteral("cardsModal")), QStringLiteral("cards-sheet"));
    }
};

KELVARO_TEST(TestCards)
#include "tst_cards.moc"
