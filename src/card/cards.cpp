/*
 * Lists the member's stored QPay cards from DataProvider and drives paying with, deleting and
 * adding them. The RefreshFrame asks DataProvider to reload cards, and DataProvider's changed
 * signal rebuilds the rows. Each request that alters cards therefore ends with a frame refresh
 * instead of touching the rows directly. Every coroutine keeps a QPointer to the widget and checks
 * it after each co_await, because the list may be gone by the time a dialog or pushed page
 * returns. Adding a card first needs a login token and a member with name, mail and phone.
 */
#include "card/cards.h"

#include "card/qpayCardView.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/imageBox.h"
#include "components/navigator.h"
#include "components/nextButtonWidget.h"
#include "components/refreshFrame.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/qpayCardPayResponse.h"
#include "models/qpayCardRegister.h"
#include "models/qpayCardRegisterResponse.h"
#include "platform/platform.h"
#include "providers/dataProvider.h"
#include "settings/profile.h"
#include "widgets/login/login.h"
#include "widgets/payment/qpayWeb.h"

#include <QVBoxLayout>

using Request = std::function<QCoro::Task<MyResult>()>;

// The dialog's task is not awaited, so the caller goes on without waiting for the error dialog to
// close.
static void showError(const QString& text)
{
    QCoro::Task<void> shown = showLoadingDialog(text, LoadingType::error, true);
    Q_UNUSED(shown);
}

Cards::Cards(ActionType mode, double amount, QString memberSaleId, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_amount(amount)
    , m_memberSaleId(std::move(memberSaleId))
{
    setObjectName(QStringLiteral("Cards"));
    auto* content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(16, 16, 16, 64);
    m_rows->setSpacing(16);
    // A pull on the frame runs refresh(), which only reloads the data; the rows follow through the
    // changed signal.
    m_frame = new RefreshFrame(content, [this] { return refresh(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_frame, 1);
    auto* add = new NextButtonWidget(Lang::get(QStringLiteral("add_new_payment_card")).toUpper(), [this] { canAddCard(); });
    add->setObjectName(QStringLiteral("addCard"));
    layout->addWidget(add);
    // Any DataProvider change rebuilds the rows, not only a card reload.
    connect(&DataProvider::instance(), &DataProvider::changed, this, &Cards::redraw);
    // Draws whatever cards DataProvider already holds before the first reload comes back.
    redraw();
    // The network reload starts only after the widget has been painted once.
    afterFirstFrame(this, [this] { m_frame->refresh(); });
}

QCoro::Task<void> Cards::refresh()
{
    co_await DataProvider::instance().reqQpayCards();
}

void Cards::redraw()
{
    // deleteLater keeps each old row alive until control returns to the event loop, so a row whose
    // own tap led here is not destroyed under itself; spacings and stretches only have their
    // layout items deleted.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QList<QpayCard>& cards = DataProvider::instance().qpayCards;
    for (const QpayCard& card : cards)
        m_rows->addWidget(cardView(card));
    // With no cards an illustration stands in, two thirds of the screen width wide and two thirds
    // of that high: a screen 360 wide gives 240 by 160.
    if (cards.isEmpty()) {
        auto* picture = new ImageBox;
        picture->setObjectName(QStringLiteral("noCards"));
        picture->setAccessibleName(Lang::get(QStringLiteral("payment_cards")));
        picture->setAsset(QStringLiteral(":/assets/images/credit_card.svg"));
        const int side = getScreenWidth(Utils::navigatorKey()) * 2 / 3;
        picture->setFixedSize(side, side * 2 / 3);
        m_rows->addSpacing(100);
        m_rows->addWidget(picture, 0, Qt::AlignHCenter);
    }
    // The trailing stretch keeps the rows packed at the top.
    m_rows->addStretch(1);
}

QWidget* Cards::cardView(const QpayCard& card)
{
    std::function<void()> onTap;
    // Only select mode makes a card tappable; otherwise onTap stays empty, while delete works in
    // every mode.
    if (m_mode == ActionType::select)
        onTap = [this, card] { payOrder(card); };
    return new QpayCardView(card, DataProvider::instance().member.name, std::move(onTap), [this, card] { deleteCard(card); });
}

QCoro::Task<void> Cards::payOrder(QpayCard card)
{
    // m_paying blocks a second payment while one is in flight, for example from a double tap.
    if (m_paying)
        co_return;
    QPointer<Cards> self(this);
    m_paying = true;
    // The sale id, card id and amount are captured by value, so the request itself holds no
    // pointer to this widget.
    Request request = [id = m_memberSaleId, cardId = card.cardId, amount = m_amount] { return QpayCard::pay(id, cardId, amount); };
    const std::optional<MyResult> paid = co_await showLoadingWithRequest(request);
    // The widget can be deleted while the loading dialog runs; nothing below may touch members
    // then.
    if (!self)
        co_return;
    const std::optional<QpayCardPayResponse> reply = paid ? paid->dataToQpayCardPayResponse() : std::nullopt;
    // A request that came back without a redirect URL is reported here; when paid is empty nothing
    // is shown at this point.
    if (paid && (!reply || reply->redirectUrl.isEmpty()))
        showError(QStringLiteral("Картын төлбөрийн хуудас ирсэнгүй"));
    if (reply && !reply->redirectUrl.isEmpty()) {
        auto* page = new QpayWeb(reply->redirectUrl, card.cardIssuer, card.cardNumber);
        // On Android a successful web page closes the whole sheet with the result "success"; sheet
        // is copied as a QPointer, so a sheet already gone is skipped.
        if (Platform::current() == PlatformKind::android) {
            page->onSuccess = [sheet = sheet] {
                if (sheet && Utils::navigatorKey())
                    Utils::navigatorKey()->closeRouteOf(sheet, QStringLiteral("success"));
            };
        }
        // Waits until the payment page is popped before the lock is released.
        co_await Utils::navigatorKey()->push(page);
    }
    // The widget may be gone after the page, so the flag is reset only through a live self.
    if (self)
        m_paying = false;
}

QCoro::Task<void> Cards::deleteCard(QpayCard card)
{
    QPointer<Cards> self(this);
    Request request = [cardId = card.cardId] { return QpayCard::requestDelete(cardId); };
    // The result is not inspected: the list is reloaded either way, so the rows show what the
    // server now holds.
    co_await showLoadingWithRequest(request);
    if (self)
        co_await m_frame->refresh();
}

QCoro::Task<void> Cards::canAddCard()
{
    QPointer<Cards> self(this);
    // Without a token the login page comes first; if it closes with still no token, or the widget
    // is gone, adding stops.
    if (Utils::token.isEmpty()) {
        co_await Utils::navigatorKey()->push(new Login);
        if (!self || Utils::token.isEmpty())
            co_return;
    }
    // A copy, so DataProvider changes during the awaits below do not alter what is checked or
    // sent.
    const Member member = DataProvider::instance().member;
    // Any missing field leads to a note whose continue button opens the profile; no card is added
    // in this run.
    if (member.name.isEmpty() || member.mail.isEmpty() || member.phone.isEmpty()) {
        // Named: a lambda made into a std::function inside co_await is destroyed twice by GCC 12.
        const std::function<void()> goOn = [self] {
            if (self)
                self->changeNavigatorPersonalInfo();
        };
        co_await showInfoDialog(QString(), Lang::get(QStringLiteral("empty_personal_information_note")), Lang::get(QStringLiteral("continue")),
            goOn);
        co_return;
    }
    co_await addCard(member);
}

QCoro::Task<void> Cards::changeNavigatorPersonalInfo()
{
    Navigator* navigator = Utils::navigatorKey();
    // The route on top before the profile page is pushed (the note, when called from canAddCard's
    // continue button) is closed once the profile page returns, and only if it still exists.
    QPointer<QWidget> note = navigator->topRoute();
    co_await navigator->push(new Profile);
    if (note)
        navigator->closeRouteOf(note);
}

QCoro::Task<void> Cards::addCard(Member member)
{
    QPointer<Cards> self(this);
    // Name, mail and phone come from the member that canAddCard checked as complete.
    const QpayCardRegisterBody body { member.name, QStringLiteral("Kelvaro"), QString(), member.mail, member.phone };
    Request request = [body] { return QpayCardRegister::request(body); };
    const std::optional<MyResult> registered = co_await showLoadingWithRequest(request);
    // A failed or abandoned registration ends without a message from this function.
    if (!self || !registered)
        co_return;
    const std::optional<QpayCardRegisterResponse> reply = registered->dataToQpayCardRegisterResponse();
    if (!reply || reply->redirectUrl.isEmpty()) {
        showError(QStringLiteral("Карт бүртгэх хуудас ирсэнгүй"));
        co_return;
    }
    // Registration finishes on the QPay web page; once that page is closed the list is reloaded to
    // show any card added there.
    co_await Utils::navigatorKey()->push(new QpayWeb(reply->redirectUrl, Lang::get(QStringLiteral("connect_a_payment_card")), QString()));
    if (self)
        co_await m_frame->refresh();
}
