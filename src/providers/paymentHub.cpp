/*
 * Keeps one process-wide payment hub that follows a single order. init records the page and the
 * current order id from DataProvider, registers the OnPaymentChanged callback and starts and
 * joins. After that, each pushed change or reconnect reload fetches the order again through
 * reqGetSale. Fetches are numbered by m_latestFetch, so only the newest reply for the order still
 * followed reaches DataProvider; disconnect raises that number so a late reply is dropped. When
 * the newest payment is a partial invoice payment, the overlay a page registered is closed once.
 */
#include "providers/paymentHub.h"

#include "models/memberSale.h"
#include "platform/haptics.h"
#include "providers/dataProvider.h"

#include <algorithm>

// Payment type codes compared with the newest payment's paymentType to spot an invoice payment.
static constexpr qint64 qpayInvoice = 12;
static constexpr qint64 socialPayInvoice = 13;

PaymentHub& PaymentHub::instance()
{
    // Built on the first call and never deleted; the lambda also gives MemberSale a way to call
    // disconnect on this instance.
    static PaymentHub* hub = [] {
        auto* made = new PaymentHub;
        MemberSale::disconnectPaymentHub = [made] { made->disconnect(); };
        return made;
    }();
    return *hub;
}

PaymentHub::PaymentHub()
    : LiveHub(QStringLiteral("/paymentHub"))
{
}

void PaymentHub::connect()
{
    build();
}

QCoro::Task<void> PaymentHub::init(QWidget* pageContext)
{
    context = pageContext;
    // A connection left from an earlier init is reused; only a missing one is built.
    if (!connection())
        connect();
    connection()->on(QStringLiteral("OnPaymentChanged"), this, [this](const Json&) { onOrderChanged(); });
    memberSaleId = DataProvider::instance().memberSale.id;
    // Cleared so the first fetch for this order compares its newest payment against no id, and an
    // invoice payment already present can close the overlay.
    m_newestPaymentId.clear();
    co_await startAndJoin();
}

QCoro::Task<void> PaymentHub::join()
{
    // The followed order's id is the single argument of JoinPayment, so memberSaleId must be set
    // before startAndJoin runs.
    return invokeAndWait(QStringLiteral("JoinPayment"), Json::array({ JsonText::toStd(memberSaleId) }));
}

// With the loading wrapper installed it decides the result; without it a failed status becomes
// nullopt, so callers only see successful replies.
static QCoro::Task<std::optional<MyResult>> runRequest(PaymentHub::Request request, bool showLoading)
{
    if (PaymentHub::requestWithLoading)
        co_return co_await PaymentHub::requestWithLoading(std::move(request), showLoading);
    MyResult result = co_await request();
    if (!result.status)
        co_return std::nullopt;
    co_return result;
}

static void sortNewestFirst(QList<MemberSalePayment>& payments)
{
    // A payment without a date counts as a null QDateTime, which orders before valid ones, so it
    // sorts last; stable_sort keeps the server's order among equal dates.
    std::stable_sort(payments.begin(), payments.end(), [](const MemberSalePayment& a, const MemberSalePayment& b) {
        return a.date.value_or(QDateTime()) > b.date.value_or(QDateTime());
    });
}

// Only the newest fetch is applied, and only while its order is followed.
QCoro::Task<void> PaymentHub::reqGetSale(bool showLoading)
{
    if (memberSaleId.isEmpty())
        co_return;
    QPointer<PaymentHub> self(this);
    const QString id = memberSaleId;
    // Example: fetches 1 and 2 overlap and 1 answers last; 1 != m_latestFetch 2, so its reply is
    // dropped, as is one for an id no longer followed.
    const quint64 fetch = ++m_latestFetch;
    const Request request = [id] { return MemberSale::requestItem(id); };
    const std::optional<MyResult> result = co_await runRequest(request, showLoading);
    if (!self || !result || fetch != m_latestFetch || id != memberSaleId)
        co_return;
    std::optional<MemberSale> sale = result->dataToMemberSale();
    if (!sale)
        co_return;
    sortNewestFirst(sale->payments);
    const QString newestPaymentId = sale->payments.isEmpty() ? QString() : sale->payments.first().id;
    // Worked out before the sale is moved away: true only while the order is under payment and its
    // newest payment is one of the two invoice types.
    const bool partlyPaidByInvoice = sale->orderStatus == OrderStatus::underPayment && !sale->payments.isEmpty()
        && (sale->payments.first().paymentType == qpayInvoice || sale->payments.first().paymentType == socialPayInvoice);
    DataProvider::instance().setMemberSale(std::move(*sale));
    // self is checked again after the sale is handed to DataProvider, before this hub's members
    // are touched.
    if (!self)
        co_return;
    if (partlyPaidByInvoice)
        closePaymentOverlay(newestPaymentId);
    // Stored after closePaymentOverlay so its comparison sees the previously newest id.
    m_newestPaymentId = newestPaymentId;
    Q_EMIT changed();
}

void PaymentHub::closePaymentOverlay(const QString& newestPaymentId)
{
    // Nothing is closed for a payment already seen, or without a page context, a registered
    // overlay or an installed closer.
    if (newestPaymentId == m_newestPaymentId || !context || !m_paymentOverlay || !closeOverlay)
        return;
    closeOverlay(m_paymentOverlay);
    // Forgotten after closing so a later payment cannot close it twice.
    m_paymentOverlay = nullptr;
}

void PaymentHub::disconnect()
{
    connectionId.clear();
    memberSaleId.clear();
    // A fetch still on its way belongs to the order let go.
    ++m_latestFetch;
    drop();
    Q_EMIT changed();
}

void PaymentHub::setPaymentOverlay(QWidget* overlay)
{
    m_paymentOverlay = overlay;
}

void PaymentHub::reload()
{
    reqGetSale(true);
}

void PaymentHub::onOrderChanged()
{
    Haptics::instance().feedback(Haptics::Kind::heavyImpact);
    // Fetches without the loading dialog; changed fires now and again once the fetch is applied.
    reqGetSale(false);
    Q_EMIT changed();
}
