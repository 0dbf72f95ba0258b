#pragma once

#include "fakes/fakeBackend.h"

// The demo customer's wallet: a balance, its movements and one gift-card
// code that the deposit accepts once.
class DemoWallet
{
public:
    static inline const QString giftCardQr = QStringLiteral("KELVARO-GIFT-50000");
    static constexpr double giftCardAmount = 50000;

    explicit DemoWallet(FakeBackend& api);

    double balance = 125430.5;

private:
    FakeResponse deposit(const FakeRequest& request);

    Json m_movements;
    bool m_giftCardUsed = false;
};
