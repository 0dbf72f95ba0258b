/*
 * Carries out the payment page's payment methods. run picks a flow by tap.code, and each flow
 * first settles its amount with amountDue against the current order in DataProvider. Cash,
 * recorded cash and wallet confirm first and then call pay. The card terminal sends headers to
 * LocalService. QPay, SocialPay, PassPay and Toki create an invoice and then open a modal, a QR
 * dialog, a web page or the app's link. Gift cards and vouchers send a typed code. Every request
 * runs under showLoadingWithRequest, and QR dialogs and the SocialPay page are registered as
 * PaymentHub's payment overlay.
 */
#include "widgets/payment/paymentActions.h"

#include "card/cardsModal.h"
#include "components/dialogs.h"
#include "components/navigator.h"
#include "components/textFieldModal.h"
#include "core/jsonText.h"
#include "core/localService.h"
#include "core/styles.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/giftcard.h"
#include "models/member.h"
#include "models/passPayInvoice.h"
#include "models/qpay.h"
#include "models/tokiInvoice.h"
#include "models/voucher.h"
#include "platform/urlLauncher.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/payment/kioskPinVerifyDialog.h"
#include "widgets/payment/qpayModal.h"
#include "widgets/payment/qrDialog.h"
#include "widgets/payment/socialPayWeb.h"
#include "widgets/payment/voucherDialog.h"

#include <QRegularExpressionValidator>
#include <cmath>

namespace PaymentActions {

using Request = std::function<QCoro::Task<MyResult>()>;

// A missing price counts as 0. For example, pricePay 50000 and pricePaid 20000 give 30000.
double remaining()
{
    const MemberSale& sale = DataProvider::instance().memberSale;
    return sale.pricePay.value_or(0.0) - sale.pricePaid.value_or(0.0);
}

// The task is not awaited, so the caller carries on while the error box is showing.
static void showError(const QString& text)
{
    QCoro::Task<void> shown = showLoadingDialog(text, LoadingType::error, true);
    Q_UNUSED(shown);
}

std::optional<double> amountDue(std::optional<double> price)
{
    const double due = remaining();
    if (!price)
        return due;
    // With 30000 due, a price of 40000 or NaN shows the error and gives nothing, while 25000 is
    // returned as it is. Zero and negative prices pass this check.
    if (!std::isfinite(*price) || *price > due) {
        showError(Lang::get("more_than_amount_due"));
        return std::nullopt;
    }
    return price;
}

HttpHeaders cardHeaders(double amount, const QString& memberSaleId, const QString& branchId)
{
    // The amount goes in as text from JsonText::numberText. The payment type is fixed at "11", the
    // cardTerminal code.
    return { { "Content-Type", "application/json" }, { "amount", JsonText::numberText(amount).toUtf8() },
        { "memberSaleId", memberSaleId.toUtf8() }, { "branchId", branchId.toUtf8() }, { "paymentType", "11" },
        { "memberToken", Utils::token.toUtf8() } };
}

static QCoro::Task<void> pay(const Tap& tap)
{
    // amountDue runs again here, so the amount is checked against the remaining amount at the
    // moment of sending, even after a confirmation dialog.
    const std::optional<double> amount = amountDue(tap.price);
    if (!amount)
        co_return;
    // tap.code becomes the payment type. A branch without an id sends an empty id.
    const Json body = MemberSale::toMapPay(DataProvider::instance().memberSale.id, tap.branch.id.value_or(QString()), *amount, tap.code);
    Request request = [body] { return MemberSale::requestPay(body); };
    co_await showLoadingWithRequest(request);
}

static QCoro::Task<bool> askCash()
{
    const Navigator::Result answer
        = co_await showYesNoDialog(QString(), Lang::get("are_you_sure_you_want_to_pay_in_cash"), Lang::get("yes"));
    // Only a "yes" answer confirms; closing the dialog or any other answer counts as no.
    co_return answer == QLatin1String("yes");
}

// True once the backend accepts the PIN; the back key closes the dialog
// with nothing, which pays nothing.
static QCoro::Task<bool> verifyPin()
{
    const Navigator::Result answer = co_await Utils::navigatorKey()->showDialog(new KioskPinVerifyDialog(QStringLiteral("ПИН КОД")), false,
        Navigator::BackKey::closes);
    co_return answer == QLatin1String("true");
}

static QCoro::Task<void> payCash(Tap tap)
{
    // Checking first means an oversized split shows its error before any prompt is shown.
    if (!amountDue(tap.price))
        co_return;
    bool confirmed = false;
    // City-tax branches need a staff PIN in place of the yes/no question.
    if (tap.branch.isCityTax.value_or(false))
        confirmed = co_await verifyPin();
    else
        confirmed = co_await askCash();
    if (confirmed)
        co_await pay(tap);
}

static QCoro::Task<void> payRecorded(Tap tap)
{
    // Recorded cash always uses the yes/no question, never the PIN.
    if (!amountDue(tap.price))
        co_return;
    const bool confirmed = co_await askCash();
    if (confirmed)
        co_await pay(tap);
}

static QCoro::Task<void> payByCard(Tap tap)
{
    const std::optional<double> amount = amountDue(tap.price);
    if (!amount)
        co_return;
    const HttpHeaders headers = cardHeaders(*amount, DataProvider::instance().memberSale.id, tap.branch.id.value_or(QString()));
    Request request = [headers] { return LocalService::pay(headers); };
    co_await showLoadingWithRequest(request);
}

static QCoro::Task<std::optional<double>> walletBalance()
{
    Request request = [] { return Member::requestWalletBalance(); };
    const std::optional<MyResult> result = co_await showLoadingWithRequest(request);
    // Nothing came back from the loading dialog, so the flow ends without a message of its own.
    if (!result)
        co_return std::nullopt;
    // The balance must arrive as a bare JSON number.
    if (!result->data || !result->data->is_number()) {
        showError(QStringLiteral("Хэтэвчний үлдэгдэл уншигдсангүй"));
        co_return std::nullopt;
    }
    co_return result->data->get<double>();
}

// The amount sheet of the wallet, over its balance and the remaining amount.
static QCoro::Task<std::optional<QString>> askWalletAmount(double balance)
{
    // Only digits are allowed, with no sign or decimal point. The validator lives until the
    // coroutine ends, so it outlives the awaited modal.
    const auto digits = std::make_unique<QRegularExpressionValidator>(QRegularExpression(QStringLiteral("[0-9]*")));
    TextFieldModalOptions options;
    options.validator = digits.get();
    options.subTitle = Lang::get("pay_amount") + QStringLiteral(": ") + ExtendedDouble::toMoneyWithCurrency(remaining());
    const QString title = Lang::get("balance") + QStringLiteral(": ") + ExtendedDouble::toMoneyWithCurrency(balance);
    const QString hint = Lang::get("amount_to_spend");
    std::optional<QString> typed = co_await textFieldModal(hint, KeyboardType::number, title, options);
    co_return typed;
}

static QCoro::Task<void> payFromWallet(Tap tap)
{
    const std::optional<double> balance = co_await walletBalance();
    if (!balance)
        co_return;
    // An exact zero balance ends the flow before the amount sheet opens.
    if (*balance == 0) {
        showError(Lang::get("your_wallet_is_empty"));
        co_return;
    }
    const std::optional<QString> typed = co_await askWalletAmount(*balance);
    if (!typed)
        co_return;
    // Digits too many to read stay refused by the amount check.
    tap.price = Utils::parseDecimal(*typed).value_or(qQNaN());
    // A zero amount pays nothing. NaN compares unequal to 0, so it reaches pay, where amountDue
    // refuses it.
    if (*tap.price != 0)
        co_await pay(tap);
}

static QCoro::Task<void> payByQpay(Tap tap)
{
    const std::optional<double> amount = amountDue(tap.price);
    if (!amount)
        co_return;
    // The order id and amount are captured by value when the request is built.
    Request request = [id = DataProvider::instance().memberSale.id, due = *amount] { return Qpay::requestCreate(id, due); };
    const std::optional<MyResult> created = co_await showLoadingWithRequest(request);
    if (!created)
        co_return;
    const std::optional<Qpay> invoice = created->dataToQpay();
    if (!invoice) {
        showError(QStringLiteral("QPay нэхэмжлэх уншигдсангүй"));
        co_return;
    }
    // Phones get the QPay modal. Elsewhere a QR dialog opens, and it becomes the overlay only if
    // QrDialog::open returned one.
    if (Utils::isMobile())
        co_await qpayModal(*invoice);
    else if (QrDialog* dialog = QrDialog::open(QStringLiteral("Банкны апп-р уншуулна уу"), invoice->qrText))
        PaymentHub::instance().setPaymentOverlay(dialog);
}

// Creates an invoice of amount under the loading dialog; nothing on a
// failure, and the error box when its reply is unreadable.
template <class Invoice>
static QCoro::Task<std::optional<Invoice>> createInvoice(std::function<QCoro::Task<MyResult>(QString, double)> create,
    std::optional<Invoice> (MyResult::*read)() const, const Tap& tap, QString unreadable)
{
    const std::optional<double> amount = amountDue(tap.price);
    if (!amount)
        co_return std::nullopt;
    // create is called inside the request with the order id and amount captured at that point.
    Request request = [create, id = DataProvider::instance().memberSale.id, due = *amount] { return create(id, due); };
    const std::optional<MyResult> created = co_await showLoadingWithRequest(request);
    if (!created)
        co_return std::nullopt;
    // Calls the given MyResult reader, for example dataToSocialPay, on the reply.
    std::optional<Invoice> invoice = ((*created).*read)();
    if (!invoice)
        showError(unreadable);
    co_return invoice;
}

static void showQr(const QString& title, const QString& text)
{
    if (QrDialog* dialog = QrDialog::open(title, text))
        PaymentHub::instance().setPaymentOverlay(dialog);
}

static QCoro::Task<void> payBySocialPay(Tap tap)
{
    const std::optional<SocialPay> invoice
        = co_await createInvoice<SocialPay>(SocialPay::requestCreate, &MyResult::dataToSocialPay, tap, QStringLiteral("SocialPay нэхэмжлэх уншигдсангүй"));
    if (!invoice)
        co_return;
    // The invoice is handed over before any view opens, on both the QR path and the page path.
    if (tap.keepSocialPay)
        tap.keepSocialPay(*invoice);
    // Invoices that open no page are paid by scanning qrLink.
    if (!invoice->opensPage()) {
        showQr(QStringLiteral("SocialPay апп-р уншуулна уу"), invoice->qrLink);
        co_return;
    }
    if (invoice->redirectUrl.isEmpty()) {
        showError(QStringLiteral("SocialPay нэхэмжлэх уншигдсангүй"));
        co_return;
    }
    // The web page is registered as the overlay before it is pushed.
    auto* page = new SocialPayWeb(invoice->redirectUrl);
    PaymentHub::instance().setPaymentOverlay(page);
    Utils::pushPage(page);
}

// PassPay and Toki: the app's link on phones, the QR code elsewhere.
static QCoro::Task<void> openAppOrQr(const QString& link, const QString& qrText)
{
    if (Utils::isMobile())
        co_await Utils::launchURL(link);
    else
        showQr(QStringLiteral("Банкны апп-р уншуулна уу"), qrText);
}

static QCoro::Task<void> payByPassPay(Tap tap)
{
    const std::optional<PassPayInvoice> invoice = co_await createInvoice<PassPayInvoice>(
        PassPayInvoice::requestCreate, &MyResult::dataToPassPayInvoice, tap, QStringLiteral("PassPay нэхэмжлэх уншигдсангүй"));
    if (!invoice)
        co_return;
    const QString link = invoice->deeplink();
    co_await openAppOrQr(link, invoice->orderUrl);
}

static QCoro::Task<void> payByToki(Tap tap)
{
    const std::optional<TokiInvoice> invoice = co_await createInvoice<TokiInvoice>(
        TokiInvoice::requestCreate, &MyResult::dataToTokiInvoice, tap, QStringLiteral("Toki нэхэмжлэх уншигдсангүй"));
    if (!invoice)
        co_return;
    const QString link = invoice->launch();
    co_await openAppOrQr(link, invoice->qrText);
}

// Gift cards and vouchers: the code from the dialog goes to the order.
static QCoro::Task<void> useCode(Tap tap)
{
    // Gift cards and vouchers share this flow; only the title and the request differ.
    const bool voucherCode = tap.code == voucher;
    const QString title
        = Lang::get(voucherCode ? QStringLiteral("enter_the_PROMO_code_for_the_discount") : QStringLiteral("enter_the_PROMO_code_for_the_gift_card"));
    const Navigator::Result code = co_await Utils::navigatorKey()->showDialog(new VoucherDialog(title), true);
    // No result or "cancel" ends the flow; any other result is the typed code.
    if (!code || *code == QLatin1String("cancel"))
        co_return;
    const QString saleId = DataProvider::instance().memberSale.id;
    Request request = [voucherCode, promo = *code, saleId] {
        return voucherCode ? Voucher::requestUse(promo, saleId) : Giftcard::requestUse(promo, saleId);
    };
    co_await showLoadingWithRequest(request);
}

QCoro::Task<void> run(Tap tap)
{
    // Codes with no case, freeOrder included, fall to default and do nothing.
    switch (tap.code) {
    case cash:
        co_await payCash(std::move(tap));
        break;
    case cardTerminal:
        co_await payByCard(std::move(tap));
        break;
    case qpayInvoice:
        co_await payByQpay(std::move(tap));
        break;
    case giftCard:
    case voucher:
        co_await useCode(std::move(tap));
        break;
    case wallet:
        co_await payFromWallet(std::move(tap));
        break;
    case cashRecorded:
        co_await payRecorded(std::move(tap));
        break;
    case socialPay:
        co_await payBySocialPay(std::move(tap));
        break;
    case qpayCard:
        // The QPay card has no request here; the settled amount goes to cardsModal.
        if (const std::optional<double> amount = amountDue(tap.price))
            co_await cardsModal(*amount);
        break;
    case passPay:
        co_await payByPassPay(std::move(tap));
        break;
    case toki:
        co_await payByToki(std::move(tap));
        break;
    default:
        break;
    }
}

}
