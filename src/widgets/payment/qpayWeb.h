#pragma once

#include "widgets/payment/paymentWebView.h"

// QPay's card registration and card payment pages. The card-success
// address, exactly, closes it without a value; an address holding the
// payment-success address closes it with "success".
class QpayWeb : public PaymentWebView
{
    Q_OBJECT
public:
    QpayWeb(const QString& url, const QString& title, const QString& hint, QWidget* parent = nullptr);

    static WebStep step(const QString& address, const QString& webHost, const QString& cardSuccessHost);
};
