/*
 * A page that hosts a web view for a payment site, under an app bar and a waiting notice. Only one
 * such page is tracked at a time: openPage holds the latest, and a new page closes the earlier
 * one's route. Every navigation goes through navigate, which asks m_rule whether to load, block,
 * hand the address to the system, or close the page with or without "success". The first
 * loadFinished swaps the notice for the view, or shows a failure text.
 */
#include "widgets/payment/paymentWebView.h"

#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "core/styles.h"
#include "platform/urlLauncher.h"

#include <QVBoxLayout>

PaymentWebView::PaymentWebView(const QString& address, const QString& title, const QString& hint, WebPage::Options options, Rule rule,
    QWidget* parent)
    : QWidget(parent)
    , m_page(WebPage::create(options))
    , m_rule(std::move(rule))
    , m_notice(new MyText(QStringLiteral("Түр хүлээнэ үү....."), TextStyle { .size = 16, .color = Styles::dark, .alignment = Qt::AlignCenter }))
{
    setObjectName(QStringLiteral("PaymentWebView"));
    // The earlier page is closed only while a navigator exists.
    if (QPointer<PaymentWebView>& earlier = openPage(); earlier && Utils::navigatorKey())
        Utils::navigatorKey()->closeRouteOf(earlier);
    openPage() = this;
    Styles::setGround(this, QColor(0xFFF5F5F5));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new PageAppBar(title, PageAppBarOptions { .hint = hint }));
    m_notice->setObjectName(QStringLiteral("notice"));
    layout->addWidget(m_notice, 1);
    QWidget* view = m_page->widget();
    // The view stays hidden until the first load succeeds.
    view->hide();
    layout->addWidget(view, 1);
    m_page->setNavigationRule([this](const QString& target) { return navigate(target); });
    connect(m_page.get(), &WebPage::loadFinished, this, &PaymentWebView::firstLoadFinished);
    m_page->load(address);
}

PaymentWebView::~PaymentWebView()
{
    // Set first so that navigations during teardown are refused; clearing the rule stops the web
    // page from calling back into a destroyed object.
    m_closed = true;
    m_page->setNavigationRule(nullptr);
}

QPointer<PaymentWebView>& PaymentWebView::openPage()
{
    // The QPointer turns null by itself once the tracked page is destroyed.
    static QPointer<PaymentWebView> page;
    return page;
}

bool PaymentWebView::navigate(const QString& address)
{
    if (m_closed)
        return false;
    switch (m_rule(address)) {
    case WebStep::load:
        return true;
    case WebStep::block:
        return false;
    case WebStep::launch: {
        // The launch is not awaited, and the page stays open.
        QCoro::Task<bool> launched = Utils::launchURL(address);
        Q_UNUSED(launched);
        return false;
    }
    case WebStep::close:
        finish(std::nullopt);
        return false;
    case WebStep::closeSuccess:
        finish(QStringLiteral("success"));
        return false;
    }
    // Reached only by a WebStep value outside the listed cases.
    return false;
}

void PaymentWebView::firstLoadFinished(bool ok)
{
    // Only the first load counts; later loads, such as redirects, change nothing here.
    if (m_loaded)
        return;
    m_loaded = true;
    if (!ok) {
        // On failure the view stays hidden and the notice shows the error.
        m_notice->setText(QStringLiteral("Хуудас ачаалагдсангүй"));
        return;
    }
    m_notice->hide();
    QWidget* view = m_page->widget();
    view->show();
    // Keys go to the page, so that a key acts on the control a screen reader
    // moved the page's focus to. The window's focus moves along even while
    // the window is not active (no window manager activated it, nothing
    // clicked it yet), for its keys still arrive.
    const bool focused = window()->focusWidget() == this;
    setFocusProxy(view);
    // Focus is handed on to the view only if this page held the window's focus.
    if (focused)
        setFocus();
}

void PaymentWebView::finish(std::optional<QString> value)
{
    // Set first so that navigations arriving while the route closes are refused.
    m_closed = true;
    const bool success = value.has_value();
    if (Navigator* navigator = Utils::navigatorKey())
        navigator->closeRouteOf(this, std::move(value));
    // success was taken before value was moved; only "success" calls onSuccess.
    if (success && onSuccess)
        onSuccess();
}
