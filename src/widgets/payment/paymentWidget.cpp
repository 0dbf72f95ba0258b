/*
 * Builds and drives the payment page for DataProvider's current order. The constructor lays out
 * the app bar and a RefreshFrame, then, after the first frame, runs refresh. An order with no
 * number is created from the cart by createSale; an existing one is joined through followSale
 * before the hub reads the sale. Any DataProvider or PaymentHub change calls redraw, which
 * replaces the body: blank with no items, the thank-you view once settled, a spinner while a free
 * order waits, otherwise the method grid with totals. Tile taps pass through tapMethod and
 * listTileTap to PaymentActions, and the back path may cancel the order on the server first.
 */
#include "widgets/payment/paymentWidget.h"

#include "components/button.h"
#include "components/dialogs.h"
#include "components/firstFrame.h"
#include "components/loadingDialog.h"
#include "components/myIconButton.h"
#include "components/myText.h"
#include "components/pageAppBar.h"
#include "components/refreshFrame.h"
#include "components/segmentedSwitch.h"
#include "components/vectorAnimation.h"
#include "core/appValues.h"
#include "core/formats.h"
#include "core/jsonText.h"
#include "core/localService.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "models/newSale.h"
#include "models/voucher.h"
#include "platform/latch.h"
#include "providers/dataProvider.h"
#include "providers/paymentHub.h"
#include "widgets/payment/paymentActions.h"
#include "widgets/payment/paymentFooter.h"
#include "widgets/payment/paymentHintListTile.h"
#include "widgets/payment/paymentInstallmentDialog.h"
#include "widgets/payment/paymentMethodListTile.h"
#include "widgets/receipt/ebarimtLookupDialog.h"
#include "widgets/receipt/receiptBlock.h"

#include <QGridLayout>
#include <algorithm>
#include <QVBoxLayout>

static constexpr Icon refreshIcon = 0xe5d5;
// The widest the payment column gets, in pixels; PaymentColumn puts any wider view's extra width
// into equal side margins.
static constexpr int paymentColumnWidth = 500;

namespace {

// A column at most paymentColumnWidth wide: wider views split the excess into the
// side margins, narrower ones keep flex2 on each side.
class PaymentColumn : public QWidget
{
public:
    PaymentColumn()
    {
        auto* column = new QVBoxLayout(this);
        column->setSpacing(int(flex2));
    }

    // The cast holds because the constructor installs a QVBoxLayout as this widget's layout.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // At a width of exactly paymentColumnWidth + 2 * flex2 both branches give flex2, so the
        // margin has no jump. At 700 wide with flex2 under 100, side is (700 - 500) / 2 = 100 and
        // the column stays 500 wide.
        const int side = width() > paymentColumnWidth + 2 * int(flex2) ? (width() - paymentColumnWidth) / 2 : int(flex2);
        // The bottom margin is flex3 rather than flex2, so the column ends with more space below
        // than above.
        column()->setContentsMargins(side, int(flex2), side, int(flex3));
    }
};

}

// m_awaitsZeroPayment starts as isFreeOrder, so a free order shows the spinner until createSale
// has read the created order and decided again.
PaymentWidget::PaymentWidget(Branch branch, bool isExistingSale, bool isFreeOrder, QWidget* parent)
    : QWidget(parent)
    , branch(std::move(branch))
    , isExistingSale(isExistingSale)
    , isFreeOrder(isFreeOrder)
    , m_role(Member::getRole())
    , m_awaitsZeroPayment(isFreeOrder)
{
    setObjectName(QStringLiteral("PaymentWidget"));
    Styles::setGround(this, Styles::dark);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The close icon and the back key both end in tapBack, so they follow the same cancel-or-leave
    // path.
    auto* closeButton = new MyIconButton(Icons::close,
        IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::cream, .key = QStringLiteral("close"), .onTap = [this] { tapBack(); } });
    closeButton->setAccessibleName(Lang::get("close"));
    auto* refreshButton = new MyIconButton(refreshIcon, IconButtonLook { .backgroundColor = Qt::transparent, .iconColor = Styles::cream,
        .key = QStringLiteral("refresh"), .onTap = [] { PaymentHub::instance().reqGetSale(true); } });
    refreshButton->setAccessibleName(Lang::get("refresh"));
    m_refreshButton = refreshButton;
    m_printButton = new Button([this] { print(); },
        ButtonOptions { .backgroundColor = Qt::transparent, .fontColor = Styles::cream, .key = QStringLiteral("print"),
            .title = QStringLiteral("Баримт хэвлэх") });
    // The title starts empty and the hint comes from the hub's state; redraw sets both from the
    // sale and the hub.
    m_appBar = new PageAppBar(QString(),
        PageAppBarOptions { .actions = { m_printButton, refreshButton }, .backButton = closeButton, .hint = PaymentHub::instance().stateName() });
    layout->addWidget(m_appBar);
    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    // The frame's refresh action is refresh(), which sets up or reloads the order.
    m_frame = new RefreshFrame(content, [this] { return refresh(); });
    layout->addWidget(m_frame, 1);
    // Both providers' change signals rebuild the whole body, so every view always reflects the
    // current sale and hub state.
    connect(&DataProvider::instance(), &DataProvider::changed, this, &PaymentWidget::redraw);
    connect(&PaymentHub::instance(), &PaymentHub::changed, this, &PaymentWidget::redraw);
    // The first redraw runs before any data is loaded, so the page has a body and a title at once.
    redraw();
    // Deferring the first refresh until after the first frame lets the empty page appear before
    // any request starts.
    afterFirstFrame(this, [this] { m_frame->refresh(); });
}

void PaymentWidget::onBackKey()
{
    // The task from tapBack is not awaited; the coroutine runs on by itself.
    tapBack();
}

QCoro::Task<void> PaymentWidget::refresh()
{
    // A sale number of zero or less means no order exists yet, so a new one is created even when
    // isExistingSale is set; createSale does its own joining and fetching.
    if (DataProvider::instance().memberSale.no <= 0) {
        co_await createSale();
        co_return;
    }
    // The page can close while a request is awaited, so self is checked after each await before
    // this page is used.
    QPointer<PaymentWidget> self(this);
    if (isExistingSale) {
        co_await followSale();
        if (!self)
            co_return;
    }
    // On the existing-order path the sale is read only after the hub has joined.
    co_await PaymentHub::instance().reqGetSale(true);
}

QCoro::Task<void> PaymentWidget::followSale()
{
    PaymentHub& hub = PaymentHub::instance();
    // The hub is disconnected before init, so it starts again from no connection and is joined for
    // this page.
    hub.disconnect();
    co_await hub.init(this);
}

QCoro::Task<void> PaymentWidget::createSale()
{
    QPointer<PaymentWidget> self(this);
    DataProvider& data = DataProvider::instance();
    // The menu and bonus items are kept on the page, and the new order is built from them together
    // with the cart lines and the checkout values.
    m_menu = data.restaurantMenu;
    m_bonusItems = data.bonusItems;
    data.setMemberSale(NewSale::build(data.memberSale, branch.id.value_or(QString()), m_menu, data.saleItems, m_bonusItems, CheckoutValues::current()));
    const MyResult created = co_await data.reqCreateMemberSale(data.memberSale);
    // If the page went away during the request, nothing more is done.
    if (!self)
        co_return;
    // A failed create shows the server's message and then closes the page, provided it is still
    // open once the box goes.
    if (!created.status) {
        co_await showInfoDialog(QString(), created.message);
        if (self)
            close();
        co_return;
    }
    const MemberSale& sale = data.memberSale;
    // Whether a zero payment is due is decided again from the order the server returned, replacing
    // the first guess taken from isFreeOrder.
    m_awaitsZeroPayment = NewSale::paysZero(sale, isFreeOrder);
    // A free order that pays zero gets a zero payment with the freeOrder action. The page does not
    // wait for its reply; the sale read below shows the result.
    if (m_awaitsZeroPayment) {
        QCoro::Task<MyResult> zeroPayment = MemberSale::requestPay(MemberSale::toMapPay(sale.id, branch.id.value_or(QString()), 0.0, PaymentActions::freeOrder));
        Q_UNUSED(zeroPayment);
    }
    // Redrawing before the join swaps in the spinner or the method view for the created order.
    redraw();
    co_await followSale();
    // A payment announced before the join (the free order's zero payment, a
    // tile tapped while the hub connects) still reaches the page.
    if (self)
        co_await PaymentHub::instance().reqGetSale(false);
}

void PaymentWidget::close()
{
    // Without a navigator there is no route to close, and nothing happens.
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this);
}

// The server read the call and said no: an envelope with status false, not
// a call that got no answer or one whose answer could not be read.
static bool refusedByServer(const MyResult& reply)
{
    // For example, status false with code 200 counts as refused, while status false with any other
    // code is returned to the caller as it is.
    return !reply.status && reply.code == 200;
}

// The cancel of order id. When the server refuses it, the order is read:
// a read the server refuses too means the backend no longer has the order,
// and gone is set and that refusal given instead.
static QCoro::Task<MyResult> cancelOrRead(QString id, std::shared_ptr<bool> gone)
{
    // A cancel that was not refused (done, or failed with no readable answer) is given back
    // unchanged, and gone stays false.
    const MyResult cancelled = co_await MemberSale::requestCancel(id);
    if (!refusedByServer(cancelled))
        co_return cancelled;
    // The read decides it. If the read is refused too, gone becomes true and the read's refusal is
    // returned. If the order is still found, the cancel's own refusal is returned.
    const MyResult read = co_await MemberSale::requestItem(id);
    *gone = refusedByServer(read);
    co_return *gone ? read : cancelled;
}

// Completes once the newest loading dialog has gone, at once when none is open.
static QCoro::Task<void> loadingDialogClosed()
{
    // Only the last dialog in the list is waited on; any older ones are left alone.
    const QList<LoadingDialog*> open = LoadingDialog::openDialogs();
    if (open.isEmpty())
        co_return;
    Latch closed;
    // The latch is the connection's context object, so the connection ends when the latch does at
    // the end of this coroutine.
    QObject::connect(open.last(), &QObject::destroyed, &closed, &Latch::release);
    co_await qCoro(&closed, &Latch::released);
}

// Cancels order id under the loading dialog; true when the order is let go:
// cancelled, or no longer on the backend once the box saying so is closed.
static QCoro::Task<bool> cancelSale(QString id)
{
    // The flag is shared with the request lambda, so a value set inside cancelOrRead can be read
    // here after the loading dialog has finished.
    auto gone = std::make_shared<bool>(false);
    std::function<QCoro::Task<MyResult>()> cancel = [id, gone] { return cancelOrRead(id, gone); };
    const std::optional<MyResult> cancelled = co_await showLoadingWithRequest(cancel);
    // A result from showLoadingWithRequest counts as a cancelled order. With none, only an order
    // found gone goes on, and only after its refusal box has closed.
    if (cancelled)
        co_return true;
    if (!*gone)
        co_return false;
    co_await loadingDialogClosed();
    co_return true;
}

QCoro::Task<void> PaymentWidget::tapBack()
{
    QPointer<PaymentWidget> self(this);
    const MemberSale& sale = DataProvider::instance().memberSale;
    // An empty or settled order has nothing to cancel: the hub is let go and the app returns home
    // without asking.
    if (sale.items.isEmpty() || sale.isSettled()) {
        PaymentHub::instance().disconnect();
        Utils::routeHome();
        co_return;
    }
    // An existing order is never cancelled from here; the page simply closes and the order stays
    // as it is.
    if (isExistingSale) {
        close();
        co_return;
    }
    const Navigator::Result answer = co_await showYesNoDialog(QString(), Lang::get("cancel_order"));
    // Any answer other than "yes", a dismissed box included, leaves the order alone.
    if (!self || answer != QLatin1String("yes"))
        co_return;
    const QString id = DataProvider::instance().memberSale.id;
    // With no id the server never created the order, so nothing is sent and the local order is
    // still cleared.
    if (!id.isEmpty()) {
        const bool letGo = co_await cancelSale(id);
        if (!self || !letGo)
            co_return;
    }
    // The local order is cleared only after a successful let-go, or when no server order existed.
    MemberSale::clear(true);
    close();
}

QCoro::Task<void> PaymentWidget::tapMethod(MemberSalePaymentMethod method)
{
    // m_busy blocks a second tap while an earlier one still runs through its dialogs or requests.
    if (m_busy)
        co_return;
    QPointer<PaymentWidget> self(this);
    const qint64 code = method.paymentType.value_or(0);
    m_busy = true;
    // In split mode (1) every method except gift card and voucher first asks for an amount.
    // Outside it, a voucher is skipped once the order already has a voucher percent; every other
    // method is tapped with no price.
    if (m_payMode == 1 && code != PaymentActions::giftCard && code != PaymentActions::voucher)
        co_await showInstallmentFieldModal(method);
    else if (!(code == PaymentActions::voucher && DataProvider::instance().memberSale.voucherPercent.value_or(0.0) > 0))
        co_await listTileTap(code, std::nullopt);
    // m_busy is reset only while the page still exists, since the tap may have closed it.
    if (self)
        m_busy = false;
}

QCoro::Task<void> PaymentWidget::showInstallmentFieldModal(MemberSalePaymentMethod method)
{
    QPointer<PaymentWidget> self(this);
    const Navigator::Result typed = co_await PaymentInstallmentDialog::ask();
    // A dismissed dialog, or a page closed while it was open, ends here.
    if (!self || !typed)
        co_return;
    // Typed "5000" is paid as 5000, typed "0" stops here, and text that cannot be parsed, such as
    // "abc", is passed on as NaN rather than as no price.
    const std::optional<double> amount = Utils::parseDecimal(*typed);
    if (amount && *amount == 0)
        co_return;
    co_await listTileTap(method.paymentType.value_or(0), amount.value_or(qQNaN()));
}

QCoro::Task<void> PaymentWidget::listTileTap(qint64 code, std::optional<double> price)
{
    QPointer<PaymentWidget> self(this);
    // The invoice callback can run after the page has closed, so it writes m_socialPay only
    // through the guarded pointer.
    PaymentActions::Tap tap { code, branch, price, [self](const SocialPay& invoice) {
        if (self)
            self->m_socialPay = invoice;
    } };
    co_await PaymentActions::run(std::move(tap));
}

QCoro::Task<void> PaymentWidget::returnPayment(MemberSalePaymentMethod method)
{
    QPointer<PaymentWidget> self(this);
    // A voucher is undone as a discount on the whole order; any other method undoes one matching
    // payment.
    const bool voucher = method.paymentType == PaymentActions::voucher;
    const Navigator::Result answer
        = co_await showYesNoDialog(method.name, voucher ? QStringLiteral("Хямдралыг цуцлах уу?") : QStringLiteral("Төлбөрийг буцаах уу?"));
    if (!self || answer != QLatin1String("yes"))
        co_return;
    const MemberSale& sale = DataProvider::instance().memberSale;
    std::function<QCoro::Task<MyResult>()> request;
    if (voucher) {
        request = [id = sale.id] { return Voucher::requestReturn(id); };
    } else {
        // The first payment of this method's type with paymentStatus 0 is the one returned.
        const auto payment = std::find_if(sale.payments.begin(), sale.payments.end(), [&](const MemberSalePayment& p) {
            return p.paymentType == method.paymentType && p.paymentStatus == 0;
        });
        if (payment == sale.payments.end()) {
            // With no such payment, a warning box is shown and no request is sent.
            co_await showLoadingDialog(QStringLiteral("Төлбөр олдсонгүй"), LoadingType::warning, true);
            co_return;
        }
        // The ids are captured by value, so the request does not depend on the sale, which can
        // change while the dialog runs.
        request = [id = payment->id, saleId = payment->memberSaleId] { return MemberSalePayment::requestReturn(id, saleId); };
    }
    co_await showLoadingWithRequest(request);
}

QCoro::Task<void> PaymentWidget::print()
{
    // The print result is dropped, so neither a success nor a failure shows anything.
    const MyResult printed = co_await LocalService::print(DataProvider::instance().memberSale.toPrintSale());
    Q_UNUSED(printed);
}

void PaymentWidget::openEbarimtLookup(const QString& qrData)
{
    QPointer<PaymentWidget> self(this);
    // The dialog reports a mode change back to the page, which remembers it for the next lookup;
    // the guarded pointer covers a page that has closed.
    auto* dialog = new EbarimtLookupDialog(m_lookupMode, qrData, [self](int mode) {
        if (self)
            self->m_lookupMode = mode;
    });
    QCoro::Task<Navigator::Result> shown = Utils::navigatorKey()->showDialog(dialog, true);
    Q_UNUSED(shown);
}

void PaymentWidget::redraw()
{
    const MemberSale& sale = DataProvider::instance().memberSale;
    // Until the order has a number of 1 or more the title reads "payment"; after that it reads,
    // for example, "#123".
    m_appBar->titleView()->setText(sale.no < 1 ? Lang::get("payment") : u'#' + QString::number(sale.no));
    m_appBar->setHint(PaymentHub::instance().stateName());
    // The print and refresh buttons are mutually exclusive: exactly one shows, depending on
    // whether the order can be printed.
    m_printButton->setVisible(sale.isCanPrint());
    m_refreshButton->setVisible(!sale.isCanPrint());
    // The old body is hidden at once and deleted only when control returns to the event loop, so
    // the new body takes its place on screen right away.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = buildBody(sale);
    m_content->addWidget(m_body);
}

QWidget* PaymentWidget::buildBody(const MemberSale& sale)
{
    // The order of these checks matters: no items comes before settled, and settled comes before
    // the zero-payment spinner.
    if (sale.items.isEmpty())
        return new QWidget;
    if (sale.isSettled())
        return buildThankYou();
    if (m_awaitsZeroPayment) {
        auto* spinner = new VectorAnimation(QStringLiteral(":/assets/images/kelvaro_logo.svg"), QSize(48, 48));
        spinner->setObjectName(QStringLiteral("progress"));
        spinner->setAccessibleName(Lang::get("payment"));
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->addStretch(1);
        column->addWidget(spinner, 0, Qt::AlignCenter);
        column->addStretch(1);
        return box;
    }
    return buildPaymentView(sale);
}

QWidget* PaymentWidget::buildPaymentView(const MemberSale& sale)
{
    auto* view = new PaymentColumn;
    view->setObjectName(QStringLiteral("paymentView"));
    view->column()->addWidget(new MyText(Lang::get("payment_options"), TextStyle { .weight = 700, .size = 18, .color = Qt::white }));
    view->column()->addWidget(buildMethods(sale));
    // Only the kiosk role gets the whole-or-split switch; for every other role m_payMode stays at
    // its current value, 0 unless set from outside.
    if (m_role == MemberRole::kiosk) {
        view->column()->addWidget(new SegmentedSwitch(QStringLiteral("Бүтэн төлөх"), QStringLiteral("Хувааж төлөх"), m_payMode,
            [this](int mode) { m_payMode = mode; }));
    }
    view->column()->addWidget(buildTotals(sale));
    view->column()->addStretch(1);
    return view;
}

QWidget* PaymentWidget::buildMethods(const MemberSale& sale)
{
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("paymentMethods"));
    auto* cells = new QGridLayout(grid);
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(int(flex));
    // Tiles fill three per row: index 4, for example, goes to row 1, column 1.
    for (int i = 0; i < sale.paymentMethods.size(); ++i) {
        const MemberSalePaymentMethod& method = sale.paymentMethods[i];
        // The method is captured by value, so each tile keeps its own copy even after sale is
        // rebuilt.
        cells->addWidget(new PaymentMethodListTile(method, sale, [this, method] { tapMethod(method); },
                             [this, method] { returnPayment(method); }),
            i / 3, i % 3);
    }
    // Equal stretch gives the three columns the same width, even when the last row is not full.
    for (int c = 0; c < 3; ++c)
        cells->setColumnStretch(c, 1);
    return grid;
}

// The price of the lines the bonuses made free, shown on phones only.
static double bonusSum(const MemberSale& sale)
{
    double sum = 0.0;
    for (const MemberSaleItem& line : sale.items) {
        // Only lines at exactly 100 percent discount count, each as price times quantity, with a
        // missing value taken as 0.
        if (line.discountPercent == 100.0)
            sum += line.price.value_or(0.0) * line.qty.value_or(0.0);
    }
    return sum;
}

QWidget* PaymentWidget::buildTotals(const MemberSale& sale)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("totals"));
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(int(flex2), 0, int(flex2), 0);
    rows->setSpacing(0);
    // Off phones bonus is 0, so the first row shows sale.price alone and the bonus row is left
    // out.
    const double bonus = Utils::isMobile() ? bonusSum(sale) : 0.0;
    const double price = sale.price.value_or(0.0);
    const double pricePay = sale.pricePay.value_or(0.0);
    const double pricePaid = sale.pricePaid.value_or(0.0);
    auto money = [](double value) { return ExtendedDouble::toMoneyWithCurrency(value); };
    // With price 20000 and bonus 5000, the total row reads 25000 and the bonus row then reads
    // -5000.
    rows->addWidget(new PaymentHintListTile(QStringLiteral("total_order_amount"), money(price + bonus), true));
    if (bonus > 0)
        rows->addWidget(new PaymentHintListTile(QStringLiteral("bonus"), u'-' + JsonText::numberText(bonus) + QStringLiteral("₮"), true, Styles::readableOn(Qt::red, Styles::dark)));
    rows->addWidget(
        new PaymentHintListTile(QStringLiteral("percentage_discount"), ExtendedDouble::toMoney(sale.voucherPercent.value_or(0.0)) + u'%', true));
    rows->addWidget(new PaymentHintListTile(QStringLiteral("total_payment"), money(pricePay), true));
    rows->addWidget(new PaymentHintListTile(QStringLiteral("paid"), money(pricePaid), true));
    // The amount still to pay is pricePay minus pricePaid: 20000 - 15000 gives 5000.
    rows->addWidget(new PaymentHintListTile(QStringLiteral("pay_amount"), money(pricePay - pricePaid), false));
    return box;
}

QWidget* PaymentWidget::buildThankYou()
{
    // These resets run on every rebuild of the thank-you view, not only the first, because redraw
    // calls buildThankYou each time a change arrives.
    Utils::repeatPurchaseChecked = false;
    DataProvider::instance().bonusItems.clear();
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("thankYou"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* column = new PaymentColumn;
    column->column()->addWidget(new MyText(QStringLiteral("Төлбөр амжилттай төлөгдлөө"),
        TextStyle { .weight = 700, .size = 24, .color = Qt::white, .alignment = Qt::AlignCenter }));
    column->column()->addWidget(new MyText(QStringLiteral("Биднийг сонгон үйлчлүүлсэн харилцагч танд баярлалаа"),
        TextStyle { .size = 16, .color = Styles::cream, .alignment = Qt::AlignCenter }));
    // The receipt block shows only the order's first POS record, and its QR data opens the lookup
    // dialog.
    const MemberSalePosApi record = DataProvider::instance().memberSale.firstPosApi();
    column->column()->addWidget(new ReceiptBlock(record, [this, qrData = record.qrData] { openEbarimtLookup(qrData); }));
    column->column()->addStretch(1);
    layout->addWidget(column, 1);
    // The footer repeats the same resets before going home, so they hold whichever way the page is
    // left.
    layout->addWidget(new PaymentFooter([] {
        Utils::repeatPurchaseChecked = false;
        DataProvider::instance().bonusItems.clear();
        Utils::routeHome();
    }));
    return view;
}
