/*
 * Builds the wallet tab: an app bar with the deposit action, and a body that redraw swaps between
 * an empty widget when signed out and a RefreshFrame around the balance card and movements when
 * signed in. redraw runs on every DataProvider change and after each load. refresh fetches the
 * history, then the balance, and the counter m_load lets only the newest load apply its replies.
 * deposit pushes the QR reader, awaits the text it pops, pays the gift card in and reloads.
 */
#include "wallet/walletWidget.h"

#include "components/dialogs.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "core/spacing.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "wallet/promoQrReadWidget.h"
#include "wallet/walletHistoryListTile.h"

#include <QTimer>
#include <QVBoxLayout>

static constexpr Icon depositIcon = 0xe8b1;

WalletWidget::WalletWidget(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("WalletWidget"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    auto* depositButton = new MyIconButton(depositIcon, IconButtonLook { .iconColor = Qt::white, .key = QStringLiteral("deposit"), .onTap = [this] { deposit(); } });
    depositButton->setAccessibleName(Lang::get("scan_giftcard_qr_code"));
    m_layout->addWidget(new PageAppBar(QString(),
        PageAppBarOptions { .actions = { depositButton }, .showBackButton = false, .titleKey = QStringLiteral("wallet") }));
    // Redrawing on each provider change lets the body follow sign-in and sign-out.
    connect(&DataProvider::instance(), &DataProvider::changed, this, &WalletWidget::redraw);
    redraw();
}

void WalletWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    scheduleFirstLoad();
}

void WalletWidget::scheduleFirstLoad()
{
    // The exchange runs only after the other checks pass, so a hidden or signed-out tab leaves the
    // flag unset for a later call.
    if (!m_frame || !isVisible() || std::exchange(m_firstLoadScheduled, true))
        return;
    QTimer::singleShot(0, this, [self = QPointer<WalletWidget>(this)] {
        if (self && self->m_frame)
            self->m_frame->refresh();
    });
}

void WalletWidget::redraw()
{
    const bool signedIn = !Utils::tokenIsEmpty();
    // The body is rebuilt only when it is missing, or when the signed-in state no longer matches
    // whether a frame exists; otherwise only the list is refilled.
    if (!m_body || bool(m_frame) != signedIn) {
        // Deleting the old body also clears m_frame when that body was the frame, since m_frame is
        // a QPointer.
        delete m_body;
        if (signedIn) {
            m_list = new QWidget;
            auto* rows = new QVBoxLayout(m_list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            m_frame = new RefreshFrame(m_list, [this] { return refresh(); });
            m_body = m_frame;
        } else {
            // A member signing in later sees only their own wallet.
            m_body = new QWidget;
            // Clearing the data and bumping m_load drops any load still running for the previous
            // member, and lets the next sign-in schedule a first load again.
            m_movements.clear();
            m_balance = 0.0;
            m_firstLoadScheduled = false;
            ++m_load;
        }
        m_layout->addWidget(m_body, 1);
        scheduleFirstLoad();
    }
    if (m_frame)
        fillList();
}

void WalletWidget::fillList()
{
    auto* rows = static_cast<QVBoxLayout*>(m_list->layout());
    // Every item goes, the stretch included; takeAt returns null once the layout is empty.
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("balanceCard"));
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(flex2, flex2, flex2, flex2);
    cardLayout->addWidget(new MyText(Lang::get("balance"), TextStyle { .size = 14, .color = Styles::mutedOnDark, .alignment = Qt::AlignCenter }));
    auto* amount = new MyText(ExtendedDouble::toMoney(m_balance),
        TextStyle { .weight = 700, .size = 32, .color = Qt::white, .alignment = Qt::AlignCenter });
    amount->setObjectName(QStringLiteral("balance"));
    cardLayout->addWidget(amount);
    rows->addWidget(card);
    for (const WalletHistory& movement : m_movements)
        rows->addWidget(new WalletHistoryListTile(movement));
    rows->addStretch(1);
}

QCoro::Task<void> WalletWidget::refresh()
{
    QPointer<WalletWidget> self(this);
    // Each load takes a new number; a reload or sign-out started meanwhile makes this one stale.
    const quint64 load = ++m_load;
    const MyResult history = co_await WalletHistory::requestWalletHistory();
    if (!self)
        co_return;
    const MyResult balance = co_await WalletHistory::requestBalance();
    // The load number is checked only after both requests, so a stale load applies neither reply.
    if (!self || load != m_load)
        co_return;
    if (balance.status) {
        // A missing or non-numeric balance is shown as 0.
        m_balance = balance.data && balance.data->is_number() ? balance.data->get<double>() : 0.0;
        redraw();
    }
    // A failed or unparsable history keeps the movements already shown.
    if (!history.status)
        co_return;
    if (std::optional<QList<WalletHistory>> movements = history.dataToWalletHistory()) {
        m_movements = *movements;
        redraw();
    }
}

QCoro::Task<void> WalletWidget::deposit()
{
    QPointer<WalletWidget> self(this);
    const Navigator::Result scanned = co_await Utils::navigatorKey()->push(new PromoQrReadWidget);
    if (self)
        co_await depositScanned(scanned);
}

QCoro::Task<void> WalletWidget::depositScanned(std::optional<QString> scanned)
{
    if (!scanned || scanned->isEmpty())
        co_return;
    QPointer<WalletWidget> self(this);
    const QString qr = *scanned;
    std::function<QCoro::Task<MyResult>()> request = [qr] { return WalletHistory::requestDepositGiftCard(qr); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(request);
    // Nothing further happens when the request gives no result.
    if (!self || !result)
        co_return;
    co_await showInfoDialog(QString(), Lang::get("wallet_deposit_giftcard_success"));
    if (self)
        co_await self->refresh();
}
