/*
 * Connects QpayWeb's address rule to the build settings. The rule reads the web host and the
 * card-success host at each call and hands them to step, so each address is checked against the
 * current values.
 */
#include "widgets/payment/qpayWeb.h"

#include "core/buildSettings.h"

QpayWeb::QpayWeb(const QString& url, const QString& title, const QString& hint, QWidget* parent)
    : PaymentWebView(url, title, hint, WebPage::Options { .zoom = true },
          [](const QString& address) {
              const BuildSettings& settings = BuildSettings::instance();
              return step(address, settings.webHost, settings.cardSuccessHost);
          },
          parent)
{
    setObjectName(QStringLiteral("QpayWeb"));
}

WebStep QpayWeb::step(const QString& address, const QString& webHost, const QString& cardSuccessHost)
{
    // The card-success check is an exact match, so that address with anything added loads as
    // usual. The payment-success check is a substring match, so a query after it still closes with
    // success.
    if (address == QStringLiteral("http://") + cardSuccessHost + QStringLiteral("/cardsuccess"))
        return WebStep::close;
    if (address.contains(QStringLiteral("http://") + webHost + QStringLiteral("/qpay/paymentSuccess")))
        return WebStep::closeSuccess;
    return WebStep::load;
}
