#pragma once

#include "fakes/fakeBackend.h"

class DemoSales;

// The payment services around the demo's orders: SocialPay, PassPay and
// Toki invoices, QPay's stored cards with their registration and payment
// pages, and the e-receipt profile routes. The pages are served over plain
// HTTP by web; a page's "pay" button reports the payment as the service's
// callback would, then goes to the service's success address.
class DemoPayments
{
public:
    // The e-receipt account the quick registration finds.
    static inline const QString demoPhone = QStringLiteral("99112233");
    static inline const QString demoLogin = QStringLiteral("12345678");
    static inline const QString demoLoginName = QStringLiteral("УБ99887766");
    static inline const QString demoEmail = QStringLiteral("bolormaa@example.mn");
    // The tax system's refusals of a citizen code that is not 8 digits, and
    // of one it has no profile of.
    static inline const QString citizenCodeRefusal = QStringLiteral("Иргэний код буруу байна");
    static inline const QString profileRefusal = QStringLiteral("И-баримтын бүртгэл олдсонгүй");

    DemoPayments(FakeBackend& api, FakeBackend& web, DemoSales& sales);

    // The member's stored cards, in reply order.
    Json cards;
    // Keeps a citizen code the automatic registration took as the member's, when set.
    std::function<void(const FakeRequest&, const QString& code)> registered;

    static Json card(const QString& id, const QString& number, const QString& issuer, bool issuerShow);
    static FakeResponse page(const QString& html);

private:
    FakeResponse socialPayInvoice(const FakeRequest& request) const;
    FakeResponse passPayInvoice(const FakeRequest& request) const;
    FakeResponse tokiInvoice(const FakeRequest& request) const;
    FakeResponse registerCard() const;
    FakeResponse payByCard(const FakeRequest& request) const;
    FakeResponse deleteCard(const FakeRequest& request);
    FakeResponse profile(const FakeRequest& request) const;
    static FakeResponse profileValue(const FakeRequest& request);
    FakeResponse confirm(const FakeRequest& request, qint64 type);
    FakeResponse addCard();

    FakeBackend& m_api;
    FakeBackend& m_web;
    DemoSales& m_sales;
    int m_next = 0;
};
