/*
 * Decides, for each address, what the SocialPay web view does with it; PaymentWebView receives
 * step already bound to the build's API host.
 */
#include "widgets/payment/socialPayWeb.h"

#include "core/buildSettings.h"
#include "platform/urlLauncher.h"

SocialPayWeb::SocialPayWeb(const QString& url, QWidget* parent)
    : PaymentWebView(url, QStringLiteral("SocialPay төлбөр төлөлт"), QString(), WebPage::Options { .zoom = false },
          [](const QString& address) { return step(address, BuildSettings::instance().apiHost); }, parent)
{
    setObjectName(QStringLiteral("SocialPayWeb"));
}

WebStep SocialPayWeb::step(const QString& address, const QString& apiHost)
{
    // This is a substring test, so the prefix counts anywhere in the address; the trailing slash
    // keeps a longer host that starts with apiHost from matching.
    if (address.contains(QStringLiteral("https://") + apiHost + u'/'))
        return WebStep::closeSuccess;
    const QString scheme = Utils::linkScheme(address);
    if (scheme == WebPage::appLinkScheme)
        return WebStep::launch;
    return WebPage::isWebScheme(scheme) ? WebStep::load : WebStep::block;
}
