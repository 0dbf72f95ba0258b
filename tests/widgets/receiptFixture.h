#pragma once

#include "fakes/demoPayments.h"
#include "widgets/paymentFixture.h"

// The payment page's fixture with the payment services and the e-receipt
// routes; pages are served by web over plain HTTP.
struct ReceiptFixture : PaymentFixture
{
    FakeBackend web;
    std::unique_ptr<DemoPayments> payments;

    explicit ReceiptFixture(int width = 1000, int height = 900)
        : PaymentFixture(width, height)
    {
        if (!web.listenPlain())
            qFatal("the web pages do not listen");
        BuildSettings::instance().webHost = web.host();
        BuildSettings::instance().cardSuccessHost = web.host();
        payments = std::make_unique<DemoPayments>(server.api, web, *sales);
    }

    // The window's last requests must not reach the payment services, which die first.
    ~ReceiptFixture()
    {
        server.api.clearRoutes();
        web.clearRoutes();
    }

    // A new order of two burgers, paid in cash: the thank-you view with the
    // demo's e-receipt for the current bill type.
    PaymentWidget* openPaid()
    {
        PaymentWidget* page = openCreated();
        const Json paid = MemberSale::toMapPay(sale().id, branchId(), sale().pricePay.value_or(0.0), PaymentActions::cash);
        if (!QCoro::waitFor(MemberSale::requestPay(paid)).status)
            qWarning("the order was not paid");
        if (!QTest::qWaitFor([this] { return window->find<QWidget>(QStringLiteral("thankYou")); }, 5000))
            qWarning("no thank-you view");
        KitWindow::settle();
        return page;
    }
};
