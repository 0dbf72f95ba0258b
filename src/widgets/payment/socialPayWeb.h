#pragma once

#include "widgets/payment/paymentWebView.h"

// SocialPay's payment page. An address on the API host closes it with
// "success"; a SocialPay app link goes to the system; other web addresses
// load, and no other scheme leaves the view.
class SocialPayWeb : public PaymentWebView
{
    Q_OBJECT
public:
    explicit SocialPayWeb(const QString& url, QWidget* parent = nullptr);

    static WebStep step(const QString& address, const QString& apiHost);
};
